/*
 * Gives the ten stance values of a car, five for each axle, one common way to be read, set, saved
 * and loaded by StanceValue. saveStance and loadStance walk the values by index, build a key for
 * each from the object's name and a suffix, and pass the numbers between the Store and the
 * vehicle's own getters and setters.
 */
#include "platform/vehicle/stance_store.h"

#include "platform/scene/object.h"
#include "platform/store/store.h"
#include "platform/vehicle/vehicle.h"

#include <string>

namespace kerbside {

namespace {

// Indexed by the number of the StanceValue, so the order here must match the enum. The texts are
// part of the stored keys: after changing one, values saved under the old key are no longer found.
constexpr std::string_view suffixes[stanceValueCount] = {
    "_FrontCamber",
    "_RearCamber",
    "_FrontOffset",
    "_RearOffset",
    "_FrontSuspensionsDistance",
    "_RearSuspensionsDistance",
    "_FrontSuspensionsSpring",
    "_RearSuspensionsSpring",
    "_FrontSuspensionsDamper",
    "_RearSuspensionsDamper",
};

// A car object named "Coupe" gets "Coupe_FrontCamber". Cars with the same name therefore share
// their entries, and a renamed car no longer finds its old ones.
std::string keyOf(const Vehicle& vehicle, StanceValue value) {
    return vehicle.object().name() + std::string(stanceSuffix(value));
}

} // namespace

std::string_view stanceSuffix(StanceValue value) {
    // A number outside the table yields an empty view instead of reading past the end.
    int i = static_cast<int>(value);
    return i >= 0 && i < stanceValueCount ? suffixes[i] : std::string_view{};
}

// Read from the car's wheels and set through the axle setters, so a change reaches the
// wheels and the physics at once.
float stanceValue(const Vehicle& vehicle, StanceValue value) {
    switch (value) {
    case StanceValue::FrontCamber:
        return vehicle.frontCamber();
    case StanceValue::RearCamber:
        return vehicle.rearCamber();
    case StanceValue::FrontOffset:
        return vehicle.frontOffset();
    case StanceValue::RearOffset:
        return vehicle.rearOffset();
    case StanceValue::FrontSuspensionsDistance:
        return vehicle.frontSuspensionDistance();
    case StanceValue::RearSuspensionsDistance:
        return vehicle.rearSuspensionDistance();
    case StanceValue::FrontSuspensionsSpring:
        return vehicle.frontSpring();
    case StanceValue::RearSuspensionsSpring:
        return vehicle.rearSpring();
    case StanceValue::FrontSuspensionsDamper:
        return vehicle.frontDamper();
    case StanceValue::RearSuspensionsDamper:
        return vehicle.rearDamper();
    }
    return 0.0f;
}

// Picks the axle by parity, which relies on the enum alternating front and rear: RearOffset is 3,
// and 3 % 2 = 1 selects the rear. A new value must keep that pattern.
float stanceValue(const AxleStance& front, const AxleStance& rear, StanceValue value) {
    const AxleStance& axle = static_cast<int>(value) % 2 == 0 ? front : rear;
    switch (value) {
    case StanceValue::FrontCamber:
    case StanceValue::RearCamber:
        return axle.camber;
    case StanceValue::FrontOffset:
    case StanceValue::RearOffset:
        return axle.offset;
    case StanceValue::FrontSuspensionsDistance:
    case StanceValue::RearSuspensionsDistance:
        return axle.suspensionDistance;
    case StanceValue::FrontSuspensionsSpring:
    case StanceValue::RearSuspensionsSpring:
        return axle.spring;
    case StanceValue::FrontSuspensionsDamper:
    case StanceValue::RearSuspensionsDamper:
        return axle.damper;
    }
    return 0.0f;
}

// A value outside the enum matches no case and changes nothing.
void setStanceValue(Vehicle& vehicle, StanceValue value, float v) {
    switch (value) {
    case StanceValue::FrontCamber:
        return vehicle.setFrontCamber(v);
    case StanceValue::RearCamber:
        return vehicle.setRearCamber(v);
    case StanceValue::FrontOffset:
        return vehicle.setFrontOffset(v);
    case StanceValue::RearOffset:
        return vehicle.setRearOffset(v);
    case StanceValue::FrontSuspensionsDistance:
        return vehicle.setFrontSuspensionDistance(v);
    case StanceValue::RearSuspensionsDistance:
        return vehicle.setRearSuspensionDistance(v);
    case StanceValue::FrontSuspensionsSpring:
        return vehicle.setFrontSpring(v);
    case StanceValue::RearSuspensionsSpring:
        return vehicle.setRearSpring(v);
    case StanceValue::FrontSuspensionsDamper:
        return vehicle.setFrontDamper(v);
    case StanceValue::RearSuspensionsDamper:
        return vehicle.setRearDamper(v);
    }
}

void saveStance(const Vehicle& vehicle, Store& store) {
    for (int i = 0; i < stanceValueCount; ++i) {
        auto value = static_cast<StanceValue>(i);
        store.setFloat(keyOf(vehicle, value), stanceValue(vehicle, value));
    }
}

// The fallback for each key is the car's current value, so a missing entry sets what the car
// already has, and a partly stored stance changes only the values it holds.
void loadStance(Vehicle& vehicle, const Store& store) {
    for (int i = 0; i < stanceValueCount; ++i) {
        auto value = static_cast<StanceValue>(i);
        setStanceValue(vehicle, value,
                       store.getFloat(keyOf(vehicle, value), stanceValue(vehicle, value)));
    }
}

} // namespace kerbside
