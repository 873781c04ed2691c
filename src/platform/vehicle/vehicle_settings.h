#pragma once
// The vehicle package's settings for one scene, authored as a component anywhere in it.
//
//   {"name": "VehicleSettings", "components": [{"type": "VehicleSettings",
//                                               "loadStoredCustomization": true}]}

#include "platform/data/registry.h"

namespace kerbside {

class VehicleSettings : public Component {
public:
    // When a car becomes the scene's player vehicle, put its stored customisation (the wheel
    // stance keys) on it. On in the driving scenes, so a paid stance reaches the road, and in
    // the garage, so the car on show is the car the player paid for.
    bool loadStoredCustomization = false;

    static void describe(TypeBuilder<VehicleSettings>& t);
};

} // namespace kerbside
