// REPLAY on the result panels: the run just driven plays again on a copy of the car, at the
// speed chosen, from the chase or the free camera, and BACK leaves the panel as it was.

#include "driving/ReplayPlayer.h"
#include "parking_win.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/button.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/vehicle.h"
#include "platform/vehicle/vehicle_package.h"
#include "presentation/FreeOrbitCamera.h"

#include <gtest/gtest.h>

namespace kerbside::test {
namespace {

bool press(Scene& s, const std::string& path) {
    Object* o = s.findByPath(path);
    Button* b = o && o->activeInHierarchy() ? o->get<Button>() : nullptr;
    return b && b->click();
}

int enabledRenderers(const Object& o) {
    int n = 0;
    for (MeshRenderer* r : o.getAllInChildren<MeshRenderer>())
        n += r->enabled() ? 1 : 0;
    return n;
}

TEST(ReplayPlayer, TheWonRunPlaysAgainAtTheChosenSpeedAndBackLeavesThePanelAsItWas) {
    ParkingWin p;
    Scene& s = p.start();
    ASSERT_TRUE(p.win());
    auto* replay = s.findFirst<ReplayPlayer>(true);
    ASSERT_NE(replay, nullptr);
    Object& car = s.system<VehiclePackage>().activePlayerVehicle()->object();
    const glm::vec3 carAt = car.transform().position();
    const int carRenderers = enabledRenderers(car);
    const RunRecording& run = p.recorder()->run();

    ASSERT_TRUE(press(s, "Canvas/ParkResults/WinMenu/ReplayButton"));
    EXPECT_TRUE(replay->watching());
    EXPECT_FALSE(p.winMenu()->activeSelf());
    EXPECT_TRUE(s.findByPath("Canvas/Replay/Bar")->activeInHierarchy());
    ASSERT_NE(replay->car(), nullptr);
    EXPECT_EQ(enabledRenderers(car), 0); // only the copy is seen
    EXPECT_EQ(enabledRenderers(*replay->car()), carRenderers);
    EXPECT_EQ(s.findFirst<ChaseCamera>()->followed(), replay->car());

    // ×2: a second of the window is two of the run, on the recorded poses.
    ASSERT_TRUE(press(s, "Canvas/Replay/Bar/FasterButton"));
    p.t.seconds(3.0);
    EXPECT_NEAR(replay->at(), 6.0, 0.05);
    EXPECT_LE(
        glm::length(replay->car()->transform().position() - run.poseAt(replay->at()).position),
        1e-4f);
    // Paused, it stands; ×0.5 then runs at half speed.
    ASSERT_TRUE(press(s, "Canvas/Replay/Bar/PlayButton"));
    const double pausedAt = replay->at();
    p.t.seconds(1.0);
    EXPECT_EQ(replay->at(), pausedAt);
    ASSERT_TRUE(press(s, "Canvas/Replay/Bar/SlowerButton"));
    ASSERT_TRUE(press(s, "Canvas/Replay/Bar/PlayButton"));
    p.t.seconds(2.0);
    EXPECT_NEAR(replay->at(), pausedAt + 1.0, 0.05);
    // The game's pause panel stops it too, and CONTINUE lets it run on.
    ASSERT_TRUE(press(s, "Canvas/PauseButton"));
    const double pauseAt = replay->at();
    p.t.seconds(1.0);
    EXPECT_EQ(replay->at(), pauseAt);
    ASSERT_TRUE(press(s, "PauseCanvas/PausePanel/Box/ContinueButton"));
    p.t.seconds(1.0);
    EXPECT_NEAR(replay->at(), pauseAt + 0.5, 0.05);
    // The free camera circles the copy; the chase camera's own lens stays where it was.
    ASSERT_TRUE(press(s, "Canvas/Replay/Bar/CameraButton"));
    EXPECT_TRUE(replay->orbiting());
    auto* orbit = s.findFirst<FreeOrbitCamera>();
    ASSERT_NE(orbit, nullptr);
    EXPECT_TRUE(orbit->active());
    EXPECT_EQ(orbit->target.get(), replay->car());
    orbit->orbit({90.0f, 10.0f});
    orbit->zoom(2.0f);
    p.t.seconds(0.5);
    // To its end, where it holds.
    ASSERT_TRUE(press(s, "Canvas/Replay/Bar/FasterButton"));
    p.t.seconds(run.seconds());
    EXPECT_FALSE(replay->playing());
    EXPECT_EQ(replay->at(), run.seconds());

    ASSERT_TRUE(press(s, "Canvas/Replay/Bar/BackButton"));
    p.t.frames(2);
    EXPECT_FALSE(replay->watching());
    EXPECT_FALSE(orbit->active());
    EXPECT_TRUE(p.winMenu()->activeSelf());
    EXPECT_FALSE(s.findByPath("Canvas/Replay/Bar")->activeInHierarchy());
    EXPECT_EQ(enabledRenderers(car), carRenderers);
    EXPECT_EQ(s.findByName("ReplayCar"), nullptr);
    EXPECT_EQ(car.transform().position(), carAt); // the car itself never moved
    EXPECT_EQ(s.findFirst<ChaseCamera>()->followed(), &car);

    // The panel's own buttons do what they did: CONTINUE goes on to level 2.
    const int money = p.t.store->getInt("totalMoneyKey");
    ASSERT_TRUE(press(s, "Canvas/ParkResults/WinMenu/ContinueButton"));
    p.t.frames(3);
    EXPECT_EQ(p.t.store->getInt("CarLevelID"), 1);
    EXPECT_EQ(p.t.store->getInt("totalMoneyKey"), money);
}

// Every result panel offers REPLAY, and it plays whatever was driven, won or lost.
TEST(ReplayPlayer, EveryResultPanelOffersIt) {
    struct Case {
        const char* scene;
        const char* panel;
    };
    const Case cases[] = {
        {"OpenWorldMap", "Canvas/ParkResults/WinMenu"},
        {"OpenWorldMap", "Canvas/ParkResults/LoseMenu"},
        {"Offroad", "Canvas/OffroadResults/WinPanel"},
        {"Offroad", "Canvas/OffroadResults/LosePanel"},
        {"Race", "Canvas/ResultPanel"},
        {"Sprint", "Canvas/ResultPanel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.panel);
        TestWorld t;
        t.store->setInt("ispark", 0);
        t.store->setInt("maksLevel", 12);
        Scene& s = t.load(c.scene);
        t.seconds(1.0);
        Object* panel = s.findByPath(c.panel);
        ASSERT_NE(panel, nullptr);
        panel->setActive(true);
        t.frames(2);
        ASSERT_TRUE(press(s, std::string(c.panel) + (std::string(c.scene).starts_with("Race") ||
                                                             std::string(c.scene) == "Sprint"
                                                         ? "/Box/ReplayButton"
                                                         : "/ReplayButton")));
        auto* replay = s.findFirst<ReplayPlayer>(true);
        ASSERT_NE(replay, nullptr);
        EXPECT_TRUE(replay->watching());
        EXPECT_FALSE(panel->activeSelf());
        t.seconds(0.5);
        ASSERT_TRUE(press(s, "Canvas/Replay/Bar/BackButton"));
        EXPECT_TRUE(panel->activeSelf());
    }
}

} // namespace
} // namespace kerbside::test
