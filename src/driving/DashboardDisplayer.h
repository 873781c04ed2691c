#pragma once
// Fills the driving scenes' dashboard once per frame, after everything else: engine and road
// speed, gear, fuel, and the lamps (ABS, ESP, park, headlights, engine heat, low fuel, rev
// limit, indicators). It reads the vehicle package's DashboardInputs on its own object and a
// few values of the active player vehicle; every label and lamp is optional. The dials (radial
// images) and the fuel gauge are this game's own additions to the readout.
//
//   {"type": "DashboardDisplayer", "RPMLabel": "@Canvas/Dashboard/Rpm",
//    "KMHLabel": "@Canvas/Dashboard/Speed", "ABS": "@Canvas/Dashboard/Lamps/ABS", ...}

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

#include <glm/glm.hpp>
#include <string>

namespace kerbside {

class DashboardInputs;
class Image;
class Text;
class Vehicle;

class DashboardDisplayer : public Component {
public:
    static constexpr glm::vec4 white{1, 1, 1, 1};
    static constexpr glm::vec4 yellow{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
    static constexpr glm::vec4 red{1, 0, 0, 1};
    static constexpr glm::vec4 green{0, 1, 0, 1};
    static constexpr glm::vec4 dimRed{0.1f, 0, 0, 1};
    static constexpr glm::vec4 dimAmber{0.5f, 0.25f, 0, 1};
    static constexpr glm::vec4 amber{1, 0.5f, 0, 1};

    Ref<DashboardInputs> inputs;
    Ref<Text> RPMLabel;
    Ref<Text> KMHLabel;
    Ref<Text> GearLabel;
    Ref<Text> fueltext;
    Ref<Image> ABS;
    Ref<Image> ESP;
    Ref<Image> Park;
    Ref<Image> Headlights;
    Ref<Image> leftIndicator;
    Ref<Image> rightIndicator;
    Ref<Image> heatIndicator;
    Ref<Image> fuelIndicator;
    Ref<Image> rpmIndicator;
    // Dials and gauge, filled 0..1: rpm of the maximum, speed of `dialTopSpeed` (km/h, so the
    // needle stands in the same place in either unit), and the tank.
    Ref<Image> rpmDial;
    Ref<Image> speedDial;
    Ref<Image> fuelGauge;
    float dialTopSpeed = 260.0f;

    // A number formatted "0": whole, halves away from zero, no grouping.
    static std::string wholeNumber(float value);
    // The gear text: "N" in neutral or mid-change, "R" backwards, else the gear from 1.
    static std::string gearText(bool neutral, bool changing, int direction, float gear);

    void onCreate() override;
    void onLateFrame() override;

    static void describe(TypeBuilder<DashboardDisplayer>& t);

private:
    void showFuel(const Vehicle& car);
    void showLamps(const Vehicle& car);

    Ref<Vehicle> warnedCar_;
};

} // namespace kerbside
