// The air suspension panel: the coupling rule both ways, the coupling button's colour and
// the panel following its open flag.

#include "platform/ui/image.h"
#include "platform/vehicle/vehicle.h"
#include "platform/vehicle/vehicle_package.h"
#include "support/test_world.h"
#include "tuning/AirSysyem.h"

#include <gtest/gtest.h>

namespace kerbside {
namespace {

// Holds one car and one air panel in a live scene. The pointers belong to the scene inside tw and
// last as long as it does.
class AirSysyemTest : public ::testing::Test {
protected:
    void SetUp() override {
        Scene& scene = tw.emptyScene("OpenWorldMap");
        car = &scene.createObject("Car").add<Vehicle>();
        car->front.suspensionDistance = 0.2f;
        car->rear.suspensionDistance = 0.2f;
        // The panel is never handed the car; making it the active player vehicle is how the
        // sliders come to reach it.
        scene.system<VehiclePackage>().setActivePlayerVehicle(car);
        Object& root = scene.createObject("Air");
        air = &root.add<AirSysyem>();
        air->AirPanel = &scene.createObject("Panel", &root);
        air->islockedButton = &scene.createObject("Lock", &root).add<Image>();
        tw.frames(1);
    }
    test::TestWorld tw;
    Vehicle* car = nullptr;
    AirSysyem* air = nullptr;
};

TEST_F(AirSysyemTest, CouplingRuleBothWays) {
    struct Case {
        bool coupled;
        bool frontSlider;
        float front, rear;
    };
    // Uncoupled, a slider moves its own axle and the other stays at 0.2. Coupled, either slider
    // brings both to 0.1.
    for (Case c : {Case{false, true, 0.1f, 0.2f}, Case{false, false, 0.2f, 0.1f},
                   Case{true, true, 0.1f, 0.1f}, Case{true, false, 0.1f, 0.1f}}) {
        // Puts both axles back to 0.2, or a value left by the previous case could pass for this
        // one's result.
        car->front.suspensionDistance = car->rear.suspensionDistance = 0.2f;
        air->islocked = c.coupled;
        if (c.frontSlider)
            air->SetFrontSuspensionDistancesBySlider(0.1f);
        else
            air->SetRearSuspensionDistancesBySlider(0.1f);
        EXPECT_FLOAT_EQ(car->front.suspensionDistance, c.front)
            << "coupled " << c.coupled << " front slider " << c.frontSlider;
        EXPECT_FLOAT_EQ(car->rear.suspensionDistance, c.rear)
            << "coupled " << c.coupled << " front slider " << c.frontSlider;
    }
    EXPECT_TRUE(tw.store->entries().empty()); // nothing stored
}

TEST_F(AirSysyemTest, CouplingButtonIsRedWhileCoupled) {
    // The button flips the flag, so two presses cover both colours and end uncoupled again.
    air->isLockedButton();
    EXPECT_TRUE(air->islocked);
    EXPECT_EQ(air->islockedButton->color, glm::vec4(1, 0, 0, 1));
    air->isLockedButton();
    EXPECT_FALSE(air->islocked);
    EXPECT_EQ(air->islockedButton->color, glm::vec4(1, 1, 1, 1));
}

TEST_F(AirSysyemTest, PanelFollowsItsOpenFlag) {
    // The flag starts closed, and the frame run in SetUp has already applied that to the panel.
    EXPECT_FALSE(air->AirPanel->activeSelf());
    air->AirpanelOpenCloseButton();
    // The press changes the flag; the panel is brought in line during the next frame, so one must
    // run before each check.
    tw.frames(1);
    EXPECT_TRUE(air->AirPanel->activeSelf());
    air->AirPanel->setActive(false); // something else closing it is undone next frame
    tw.frames(1);
    EXPECT_TRUE(air->AirPanel->activeSelf());
    air->AirpanelOpenCloseButton();
    tw.frames(1);
    EXPECT_FALSE(air->AirPanel->activeSelf());
}

} // namespace
} // namespace kerbside
