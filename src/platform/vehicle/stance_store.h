#pragma once
// Saving and loading a car's wheel stance in the saved-state store: ten floats under the car
// object's name followed by a suffix ("Car_Coupe_FrontCamber"). The garage and the driving
// scenes create a car from the same template, so the name, and with it the keys, match.

#include <string_view>

namespace kerbside {

class Store;
class Vehicle;
struct AxleStance;

// The ten stance values, in the order they are saved and loaded: camber, offset, suspension
// distance, spring, damper; front before rear within each pair.
enum class StanceValue {
    FrontCamber,
    RearCamber,
    FrontOffset,
    RearOffset,
    FrontSuspensionsDistance,
    RearSuspensionsDistance,
    FrontSuspensionsSpring,
    RearSuspensionsSpring,
    FrontSuspensionsDamper,
    RearSuspensionsDamper,
};
inline constexpr int stanceValueCount = 10;

// "_FrontCamber", "_RearCamber", ... (empty outside the list).
std::string_view stanceSuffix(StanceValue value);

// A car's value, read from its front-left or rear-left wheel; set through the axle setters,
// which put it on both wheels of the axle at once.
float stanceValue(const Vehicle& vehicle, StanceValue value);
void setStanceValue(Vehicle& vehicle, StanceValue value, float v);
// The same value from a pair of axle stances (a template's, with no car built).
float stanceValue(const AxleStance& front, const AxleStance& rear, StanceValue value);

// Stores the vehicle's ten stance values under its object's name.
void saveStance(const Vehicle& vehicle, Store& store);
// Reads the ten keys, each with the vehicle's current value as the default, and sets them.
// A car with no stored stance keeps the one it has.
void loadStance(Vehicle& vehicle, const Store& store);

} // namespace kerbside
