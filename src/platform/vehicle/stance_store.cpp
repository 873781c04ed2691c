#include "platform/vehicle/stance_store.h"

#include "platform/scene/object.h"
#include "platform/store/store.h"
#include "platform/vehicle/vehicle.h"

#include <string>

namespace kerbside {

namespace {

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

// Read from the car's wheels and set through the axle setters, so a change reaches the
// wheels and the physics at once.
using Getter = float (Vehicle::*)() const;
using Setter = void (Vehicle::*)(float);
struct Access {
    Getter get;
    Setter set;
};
constexpr Access access[stanceValueCount] = {
    {&Vehicle::frontCamber, &Vehicle::setFrontCamber},
    {&Vehicle::rearCamber, &Vehicle::setRearCamber},
    {&Vehicle::frontOffset, &Vehicle::setFrontOffset},
    {&Vehicle::rearOffset, &Vehicle::setRearOffset},
    {&Vehicle::frontSuspensionDistance, &Vehicle::setFrontSuspensionDistance},
    {&Vehicle::rearSuspensionDistance, &Vehicle::setRearSuspensionDistance},
    {&Vehicle::frontSpring, &Vehicle::setFrontSpring},
    {&Vehicle::rearSpring, &Vehicle::setRearSpring},
    {&Vehicle::frontDamper, &Vehicle::setFrontDamper},
    {&Vehicle::rearDamper, &Vehicle::setRearDamper},
};

bool known(StanceValue value) {
    int i = static_cast<int>(value);
    return i >= 0 && i < stanceValueCount;
}

std::string keyOf(const Vehicle& vehicle, StanceValue value) {
    return vehicle.object().name() + std::string(stanceSuffix(value));
}

} // namespace

std::string_view stanceSuffix(StanceValue value) {
    int i = static_cast<int>(value);
    return i >= 0 && i < stanceValueCount ? suffixes[i] : std::string_view{};
}

float stanceValue(const Vehicle& vehicle, StanceValue value) {
    return known(value) ? (vehicle.*access[static_cast<int>(value)].get)() : 0.0f;
}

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

void setStanceValue(Vehicle& vehicle, StanceValue value, float v) {
    if (known(value)) (vehicle.*access[static_cast<int>(value)].set)(v);
}

void saveStance(const Vehicle& vehicle, Store& store) {
    for (int i = 0; i < stanceValueCount; ++i) {
        auto value = static_cast<StanceValue>(i);
        store.setFloat(keyOf(vehicle, value), stanceValue(vehicle, value));
    }
}

void loadStance(Vehicle& vehicle, const Store& store) {
    for (int i = 0; i < stanceValueCount; ++i) {
        auto value = static_cast<StanceValue>(i);
        setStanceValue(vehicle, value,
                       store.getFloat(keyOf(vehicle, value), stanceValue(vehicle, value)));
    }
}

} // namespace kerbside
