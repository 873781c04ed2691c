// Platform components whose target is destroyed: each reads it as gone at once and after the
// frame end, without code of the target's to tell them.

#include "platform/physics/physics_fixture.h"
#include "platform/render/light.h"
#include "platform/render/render_settings.h"
#include "platform/ui/panel_switch.h"
#include "platform/ui/text.h"
#include "platform/vehicle/speed_readout.h"
#include "platform/vehicle/vehicle.h"
#include "platform/vehicle/vehicle_package.h"
#include "platform/vehicle/wheel.h"

#include <gtest/gtest.h>

#include <functional>

namespace kerbside::test {
namespace {

struct Case {
    const char* name;
    // Builds a watcher and its target in the scene; returns what destroys the target and
    // the check that the watcher took it as gone.
    std::function<std::pair<std::function<void()>, std::function<void()>>(Scene&)> make;
};

const Case cases[] = {
    {"the active player car",
     [](Scene& s) {
         auto& package = s.system<VehiclePackage>();
         Object& car = spawnTestCar(s);
         package.setActivePlayerVehicle(car.get<Vehicle>());
         return std::pair{std::function<void()>([&s, &car] { s.destroy(car); }),
                          std::function<void()>(
                              [&package] { EXPECT_EQ(package.activePlayerVehicle(), nullptr); })};
     }},
    {"a panel switch's panel",
     [](Scene& s) {
         Object& panel = s.createObject("Panel");
         Object& button = s.createObject("Close");
         auto& sw = button.add<PanelSwitch>();
         sw.target = &panel;
         return std::pair{std::function<void()>([&s, &panel] { s.destroy(panel); }),
                          std::function<void()>([&sw, &button] {
                              // Not the switch's own object in the panel's place.
                              sw.Hide();
                              sw.Toggle();
                              EXPECT_TRUE(button.activeSelf());
                              EXPECT_FALSE(sw.target);
                          })};
     }},
    {"the sun of the render settings",
     [](Scene& s) {
         Object& sun = s.createObject("Sun");
         sun.add<Light>().type = LightType::Directional;
         auto& settings = s.createObject("Settings").add<RenderSettings>();
         settings.sun = sun.get<Light>();
         return std::pair{std::function<void()>([&s, &sun] { s.destroy(sun); }),
                          std::function<void()>([&settings] { EXPECT_FALSE(settings.sun); })};
     }},
    {"a speed readout's text",
     [](Scene& s) {
         Object& label = s.createObject("Speed");
         Text& text = label.add<Text>();
         label.add<SpeedReadout>();
         return std::pair{std::function<void()>([&s, &text] { s.destroy(text); }),
                          std::function<void()>([&label] {
                              // It keeps running on the frames; nothing is written.
                              EXPECT_EQ(label.get<Text>(), nullptr);
                          })};
     }},
    {"a wheel of a driven car",
     [](Scene& s) {
         ground(s, 4000.0f);
         Object& car = spawnTestCar(s, {0, 0.1f, 0});
         Vehicle& v = *car.get<Vehicle>();
         v.canControl = true;
         v.engineRunning = true;
         v.controlInput = DrivingInput{1, 0, 0, 0};
         Ref<Wheel> wheel = car.find("WheelFL")->get<Wheel>();
         return std::pair{std::function<void()>([&s, &car] { s.destroy(*car.find("WheelFL")); }),
                          std::function<void()>([wheel, &v] {
                              // The car builds itself anew from the wheels it has left
                              // on its next step.
                              EXPECT_FALSE(wheel);
                              EXPECT_NE(v.wheelAt(true, false), nullptr);
                          })};
     }},
};

TEST(GoneTargets, PlatformComponentsReadADestroyedTargetAsGone) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld t;
        Scene& s = t.emptyScene();
        auto [destroy, check] = c.make(s);
        t.seconds(0.5);
        destroy();
        check(); // same frame
        t.seconds(0.5);
        check(); // after the frame end, with the target freed
    }
}

TEST(GoneTargets, ACarThatLosesAWheelStillDrivesOnTheOthers) {
    TestWorld t;
    Scene& s = t.emptyScene();
    ground(s, 4000.0f);
    Object& car = spawnTestCar(s, {0, 0.1f, 0});
    Vehicle& v = *car.get<Vehicle>();
    v.canControl = true;
    v.engineRunning = true;
    t.seconds(1.0);
    s.destroy(*car.find("WheelRL"));
    t.frames(1);
    v.controlInput = DrivingInput{1, 0, 0, 0};
    t.seconds(2.0);
    EXPECT_GT(v.speedKmh(), 5.0f);
}

} // namespace
} // namespace kerbside::test
