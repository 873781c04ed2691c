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

bool isFront(StanceValue v) {
    return static_cast<int>(v) % 2 == 0;
}

template <class V> auto& field(V& vehicle, StanceValue value) {
    auto& axle = isFront(value) ? vehicle.front : vehicle.rear;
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
    default:
        return axle.damper;
    }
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
    return field(vehicle, value);
}

void setStanceValue(Vehicle& vehicle, StanceValue value, float v) {
    field(vehicle, value) = v;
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
