// The car's lamps: their states from the vehicle's switches and state, and the lamps on a
// template car showing them.

#include "platform/physics/physics_fixture.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/vehicle/car_lamps.h"
#include "platform/vehicle/vehicle.h"
#include "platform/vehicle/vehicle_package.h"

#include <gtest/gtest.h>

namespace kerbside::test {
namespace {

// Checks the lamps at two levels. A table first runs lampStatesOf on plain values, with no car
// involved. The later tests drive a template car through its switches and pedals and read the
// emission colour of the materials its lamps are drawn with. A change on the vehicle reaches the
// lamps as the world steps, so frames are run between a switch and the reading of its lamps.
TEST(LampStates, FollowTheSwitchesAndTheCarsState) {
    struct Case {
        bool headlights, braking, reversing;
        Indicator indicator;
        bool blinkOn;
        LampStates want;
    };
    // The wanted states read headlights, tail level, reverse, left, right. Tails are 0 when dark,
    // tailGlow with headlights alone and 1 when braking, whether or not the headlights are on. The
    // first row shows that blinkOn lights nothing while the indicator is off.
    const Case cases[] = {
        {false, false, false, Indicator::Off, true, {false, 0.0f, false, false, false}},
        {true, false, false, Indicator::Off, false, {true, tailGlow, false, false, false}},
        {true, true, false, Indicator::Off, false, {true, 1.0f, false, false, false}},
        {false, true, false, Indicator::Off, false, {false, 1.0f, false, false, false}},
        {false, false, true, Indicator::Off, false, {false, 0.0f, true, false, false}},
        {false, false, false, Indicator::Left, true, {false, 0.0f, false, true, false}},
        {false, false, false, Indicator::Left, false, {false, 0.0f, false, false, false}},
        {false, false, false, Indicator::Right, true, {false, 0.0f, false, false, true}},
        {true, true, true, Indicator::All, true, {true, 1.0f, true, true, true}},
        {false, false, false, Indicator::All, false, {false, 0.0f, false, false, false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lampStatesOf(c.headlights, c.braking, c.reversing, c.indicator, c.blinkOn),
                  c.want)
            << c.headlights << c.braking << c.reversing << int(c.indicator) << c.blinkOn;
}

// Members initialise in the order they are declared and each uses those above it, so they must not
// be reordered: the ground and car need the scene, and the references need the car.
struct LampCar {
    TestWorld t;
    Scene& s = t.emptyScene();
    Object& floor = ground(s, 400.0f);
    Object* car = s.system<VehiclePackage>().createCar(0, {0, 0.5f, 0}, glm::quat(1, 0, 0, 0),
                                                       {false, true, true});
    Vehicle& v = *car->get<Vehicle>();
    CarLamps& lamps = *car->get<CarLamps>();

    // The car is created half a metre up and gets this time to drop and settle.
    LampCar() { t.seconds(0.5); }
    // A missing lamp gives -1 in each channel, which fails both the comparison with dark, (0, 0,
    // 0, 1), and the brightness checks.
    glm::vec4 emission(const char* lamp) {
        Object* o = car->find("Lamps/" + std::string(lamp));
        return o ? o->get<MeshRenderer>()->renderedMaterial(0)->getColor(Material::emissionName)
                 : glm::vec4(-1.0f);
    }
};

TEST(CarLamps, ShowTheVehiclesLampStatesOnTheCar) {
    LampCar c;
    EXPECT_EQ(c.emission("HeadlightL"), glm::vec4(0, 0, 0, 1));
    EXPECT_EQ(c.car->find("Lamps/HeadlightBeam")->get<Light>()->radiance(), glm::vec3(0.0f));

    c.v.ToggleHeadlights();
    c.t.frames(1);
    EXPECT_GT(c.emission("HeadlightR").r, 1.0f);
    EXPECT_GT(c.car->find("Lamps/HeadlightBeam")->get<Light>()->radiance().r, 1.0f);
    float dim = c.emission("TailL").r;
    EXPECT_GT(dim, 0.0f);

    // Braking brightens the tails; braking on at a standstill selects reverse.
    c.v.controlInput = DrivingInput{1, 0, 0, 0};
    // The car needs some forward speed first, or the brake pedal would select reverse at once.
    c.t.seconds(1.0);
    c.v.controlInput = DrivingInput{0, 1, 0, 0};
    // Two frames are short enough that the car is still rolling forward.
    c.t.frames(2);
    EXPECT_TRUE(c.v.braking());
    EXPECT_GT(c.emission("TailL").r, dim * 2.0f);
    EXPECT_EQ(c.emission("ReverseL"), glm::vec4(0, 0, 0, 1));
    // The brake input stays held: the car stops within this time, and the same pedal then drives
    // it backwards.
    c.t.seconds(3.0);
    EXPECT_TRUE(c.v.reversing());
    EXPECT_FALSE(c.v.braking());
    EXPECT_GT(c.emission("ReverseR").b, 1.0f);
    EXPECT_EQ(c.lamps.shown(), c.v.lampStates());
}

TEST(CarLamps, IndicatorsBlinkWithAClickAndHazardsLightBothSides) {
    LampCar c;
    c.v.ToggleIndicator(int(Indicator::Left));
    int lit = 0, frames = 0;
    for (; frames < 120; ++frames) { // two seconds: about three blinks
        c.t.frames(1);
        EXPECT_EQ(c.lamps.shown(), c.v.lampStates());
        EXPECT_EQ(c.emission("IndicatorFR"), glm::vec4(0, 0, 0, 1));
        if (c.emission("IndicatorRL").r > 1.0f) ++lit;
    }
    // Lit and dark halves are equally long, so about 60 of the 120 frames are lit; 3 allows for a
    // blink cut short.
    EXPECT_NEAR(lit, frames / 2, 3);
    EXPECT_NEAR(c.lamps.clicks(), 2.0 / Vehicle::blinkSeconds, 1.0);

    c.v.ToggleIndicator(int(Indicator::All));
    c.t.frames(1);
    EXPECT_GT(c.emission("IndicatorFL").r, 1.0f);
    EXPECT_GT(c.emission("IndicatorFR").r, 1.0f);
    // Choosing the active indicator again turns it off. The 9 comes after that, so accepting it
    // would leave something other than Off.
    c.v.ToggleIndicator(int(Indicator::All));
    c.v.ToggleIndicator(9); // not an indicator: nothing changes
    c.t.frames(1);
    EXPECT_EQ(c.v.indicator, Indicator::Off);
    EXPECT_EQ(c.emission("IndicatorFL"), glm::vec4(0, 0, 0, 1));
}

} // namespace
} // namespace kerbside::test
