#pragma once
// The vehicle package's settings for one scene, authored as a component anywhere in it.
//
//   {"name": "VehicleSettings", "components": [{"type": "VehicleSettings",
//                                               "loadStoredCustomization": true,
//                                               "speedUnit": 0}]}

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"

namespace kerbside {

// The unit the dashboard shows road speed in.
enum class SpeedUnit { KilometersPerHour = 0, MilesPerHour = 1 };

class VehicleSettings : public Component {
public:
    // When a car becomes the scene's player vehicle, put its stored customisation (the wheel
    // stance keys) on it. On in the driving scenes, so a paid stance reaches the road, and in
    // the garage, so the car on show is the car the player paid for.
    bool loadStoredCustomization = false;
    SpeedUnit speedUnit = SpeedUnit::KilometersPerHour;

    static void describe(TypeBuilder<VehicleSettings>& t);
};

} // namespace kerbside
