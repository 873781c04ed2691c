#pragma once
// The vehicle package's dashboard inputs: what the player's car shows on its dashboard,
// gathered once per frame from the active player vehicle into plain values a display reads.
// Put it on the dashboard panel, beside the component that draws it.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"

namespace kerbside {

class DashboardInputs : public Component {
public:
    float RPM = 0.0f;
    float KMH = 0.0f;  // road speed, a magnitude
    int direction = 1; // 1 forward, -1 reverse
    float Gear = 0.0f; // zero-based: the first forward gear (and reverse) read 0
    bool changingGear = false;
    bool NGear = false; // neutral, or the engine stopped
    bool ABS = false;   // ABS at work this step
    bool ESP = false;   // ESP at work this step
    bool Park = false;  // the handbrake is on
    bool Headlights = false;
    int indicatorsOn = 0; // Indicator: 0 off, 1 right, 2 left, 3 all
    // Whether there was an active player vehicle to read on the last frame.
    bool hasVehicle = false;

    void onFrame() override;
    // Reads the active player vehicle now (the frame does it; tests call it directly).
    void read();

    static void describe(TypeBuilder<DashboardInputs>& t);
};

} // namespace kerbside
