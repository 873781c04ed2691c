// The player's runs: recorded at every physics step, the best kept as the level's ghost in the
// same frame as the result, and driven beside the player on the next attempt.

#include "core/save_keys.h"
#include "driving/RunRecorder.h"
#include "level_fixture.h"
#include "parking_win.h"
#include "platform/physics/collider.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/object.h"
#include "platform/ui/dropdown.h"
#include "platform/vehicle/vehicle.h"
#include "platform/vehicle/vehicle_package.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kerbside::test {
namespace {

// The dot product of two unit quaternions is the cosine of half the angle between them, hence the
// doubling: a dot of 0.5 gives acos 60 degrees, so 120 degrees apart. The absolute value is needed
// because q and -q are the same rotation, and the min because rounding can push the dot just above
// 1, where acos returns NaN and the comparisons below would lose their meaning.
float degreesBetween(glm::quat a, glm::quat b) {
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

// Follows one run through its whole life: driven and won, read back from the store and compared
// step by step with what the recorder holds, then raced after the scene is loaded again. The
// decoded copy in kept outlives the reload and is what the ghost's place is checked against at the
// end.
TEST(RunRecorder, AWonParkingLevelKeepsItsRunAsTheGhostAndTheNextAttemptRacesIt) {
    ParkingWin p;
    p.start();
    ASSERT_NE(p.recorder(), nullptr);
    EXPECT_TRUE(p.recorder()->recording());
    EXPECT_EQ(p.recorder()->ghostCar(), nullptr); // nothing to race yet
    ASSERT_TRUE(p.win());
    // The ghost is in the store in the same frame as the win's best time.
    const std::string key = keys::parkingGhost(0);
    ASSERT_TRUE(p.t.store->hasKey(key));
    EXPECT_GT(p.t.store->getFloat("CarSeconds0"), 0.0f);
    const RunRecording& driven = p.recorder()->run();
    EXPECT_TRUE(p.recorder()->finished());
    const std::vector<std::uint8_t> bytes = p.t.store->getBytes(key);
    std::printf("level 1 won in %.1f s of driving: %zu steps, %zu bytes\n", driven.seconds(),
                driven.steps.size(), bytes.size());
    std::string why;
    // The caller names the kind and level it expects, and a recording made for another one is
    // refused with the reason put in why.
    auto kept = RunRecording::decode(bytes, RunKind::Parking, 0, &why);
    ASSERT_TRUE(kept) << why;
    ASSERT_EQ(kept->steps.size(), driven.steps.size());
    EXPECT_GT(kept->header.timeMillis, 0); // the time left at the win
    // The scripted run comes back within the quantisation step.
    float place = 0, angle = 0;
    // Equal step counts were asserted first, so one index is valid in both runs. The largest error
    // over the run is kept, so a single bad step fails the limits below.
    for (std::size_t i = 0; i < driven.steps.size(); ++i) {
        place = std::max(place, glm::length(kept->steps[i].position - driven.steps[i].position));
        angle = std::max(angle, degreesBetween(kept->steps[i].rotation, driven.steps[i].rotation));
        ASSERT_EQ(kept->steps[i].lamps, driven.steps[i].lamps);
    }
    EXPECT_LE(place, 0.001f);
    EXPECT_LE(angle, 0.1f);
    // It moved: from the start to the spot.
    EXPECT_GT(glm::length(driven.steps.back().position - driven.steps.front().position), 5.0f);

    // RETRY: the ghost drives beside the player, from the run's first step, touching nothing.
    p.t.world.loadSceneNow("OpenWorldMap");
    p.t.frames(2);
    // The reload brings a new recorder, so it has to be looked up again. Its ghost can have come
    // from the store alone.
    RunRecorder* again = p.recorder();
    ASSERT_NE(again, nullptr);
    ASSERT_NE(again->ghost(), nullptr);
    Object* ghost = again->ghostCar();
    ASSERT_NE(ghost, nullptr);
    EXPECT_TRUE(ghost->getAllInChildren<Collider>(true).empty());
    std::vector<MeshRenderer*> renderers = ghost->getAllInChildren<MeshRenderer>();
    // An empty or near-empty list would let the loop below pass without checking a material.
    ASSERT_GT(renderers.size(), 4u);
    for (MeshRenderer* r : renderers)
        for (std::size_t slot = 0; slot < r->slotCount(); ++slot)
            if (const Material* m = r->renderedMaterial(slot)) {
                EXPECT_LT(m->color().a, 0.99f) << r->object().path();
                EXPECT_FALSE(m->hasColor("_DiffuseColor")) << r->object().path();
            }
    p.t.seconds(3.0);
    // With N steps recorded the latest has index N - 1, so after 150 steps the ghost must stand at
    // kept step 149. The kept run must be at least as long as this attempt for that index to
    // exist.
    const std::size_t steps = again->run().steps.size();
    ASSERT_GT(steps, 100u);
    // The ghost shows the step the player's run is at.
    EXPECT_LE(glm::length(ghost->transform().position() - kept->steps[steps - 1].position), 0.01f);
}

// A hand-made level with a recorder watching its panels.
struct FixtureRun {
    LevelFixture f{0};
    RunRecorder* recorder = nullptr;
    // Each panel has its own meaning to the recorder: the win menu marks a finished run, the lose
    // menu one that merely ended. Both are set before start() runs the first frames.
    FixtureRun() {
        Object& o = f.scene->createObject("Recorder");
        recorder = &o.add<RunRecorder>();
        recorder->finishPanel = f.winMenu;
        recorder->endPanels = {f.loseMenu};
    }
    void start() {
        f.start();
        f.w.frames(3);
    }
    // Call after start(). It overwrites the time left, parks the car and runs 4.2 s, past the
    // moment the win panel shows, so a test that needs that exact frame must step the frames
    // itself.
    void winWith(float secondsLeft) {
        f.manager->saniye = secondsLeft;
        f.park(true);
        f.w.seconds(4.2);
    }
};

// Builds the stored bytes of a ghost without driving one. The steps keep their default values,
// since these tests look at the count and the header.
std::vector<std::uint8_t> ghostOf(int steps, int timeMillis, RunKind kind = RunKind::Parking,
                                  int level = 0) {
    RunRecording r;
    r.header.kind = kind;
    r.header.level = level;
    r.header.timeMillis = timeMillis;
    r.steps.resize(static_cast<std::size_t>(steps));
    return r.encode();
}

TEST(RunRecorder, AParkingGhostIsReplacedExactlyWhenTheWinWritesANewBestTime) {
    struct Case {
        const char* name;
        bool ghostBefore;
        float bestBefore; // seconds left on the record; 0 for none
        float winWith;
        bool replaced;
    };
    // A parking time is the seconds left, so the larger one is better: 40 beats a record of 20, 30
    // does not beat 50, and a tie keeps the old ghost. The last row is the exception to comparing
    // times: with no ghost stored, the win supplies one even though 30 is short of the record of
    // 50.
    const Case cases[] = {
        {"the first win", false, 0.0f, 30.0f, true},
        {"a worse time", true, 50.0f, 30.0f, false},
        {"the same time", true, 30.5f, 30.5f, false},
        {"a better time", true, 20.0f, 40.0f, true},
        {"a record but no ghost yet", false, 50.0f, 30.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixtureRun run;
        Store& s = *run.f.w.store;
        const std::vector<std::uint8_t> old = ghostOf(10, 1234);
        if (c.ghostBefore) s.setBytes(keys::parkingGhost(0), old);
        if (c.bestBefore > 0) s.setFloat("CarSeconds0", c.bestBefore);
        run.start();
        run.f.manager->saniye = c.winWith;
        run.f.park(true);
        // The ghost is written in the very frame the win panel shows, with the best time.
        for (int i = 0; i < 300 && !run.f.winMenu->activeSelf(); ++i)
            run.f.w.frames(1);
        // The loop also ends after 300 frames without a win, so this tells a timeout from a win.
        ASSERT_TRUE(run.f.winMenu->activeSelf());
        const std::vector<std::uint8_t> now = s.getBytes(keys::parkingGhost(0));
        EXPECT_EQ(run.recorder->wroteGhost(), c.replaced);
        if (c.replaced) {
            auto ghost = RunRecording::decode(now, RunKind::Parking, 0, nullptr);
            ASSERT_TRUE(ghost);
            EXPECT_EQ(ghost->steps.size(), run.recorder->run().steps.size());
            // The header counts milliseconds where the manager counts seconds, so 40 s left should
            // read about 40000.
            EXPECT_NEAR(ghost->header.timeMillis, c.winWith * 1000.0f, 100.0f);
        } else {
            EXPECT_EQ(now, old);
        }
    }
}

TEST(RunRecorder, ALostRunOrFreeRoamKeepsNoGhost) {
    {
        FixtureRun run;
        run.start();
        // Running out of time ends the run without finishing it, so ended() and finished() must
        // differ here.
        run.f.manager->TimeFailed();
        run.f.w.frames(2);
        EXPECT_TRUE(run.recorder->ended());
        EXPECT_FALSE(run.recorder->finished());
        EXPECT_FALSE(run.f.w.store->hasKey(keys::parkingGhost(0)));
        // Recording stopped with the end.
        const std::size_t steps = run.recorder->run().steps.size();
        run.f.w.frames(30);
        EXPECT_EQ(run.recorder->run().steps.size(), steps);
    }
    FixtureRun roam;
    // This selects free roam and must be in the store before start(). There is then no ghost key,
    // so the recorder has nowhere to keep a run.
    roam.f.w.store->setInt("ispark", 1);
    roam.start();
    EXPECT_FALSE(roam.recorder->recording());
    EXPECT_TRUE(roam.recorder->ghostKey().empty());
}

TEST(RunRecorder, ABadGhostIsIgnoredWithOneLogLineAndReplacedByTheNextFinishedRun) {
    std::vector<std::uint8_t> truncated = ghostOf(50, 1000);
    truncated.resize(truncated.size() / 2);
    std::vector<std::uint8_t> newer = ghostOf(50, 1000);
    // Byte 3 of the encoded run holds the format version; one above the current version stands for
    // a save from a later format.
    newer[3] = RunRecording::formatVersion + 1;
    // Each name doubles as the text the log line must contain. A wrong level and a wrong kind give
    // the same reason, so that name appears twice.
    const std::pair<const char*, std::vector<std::uint8_t>> cases[] = {
        {"cut short", truncated},
        {"newer format", newer},
        {"another level", ghostOf(50, 1000, RunKind::Parking, 5)},
        {"another level", ghostOf(50, 1000, RunKind::Race, 0)},
    };
    for (const auto& [reason, bytes] : cases) {
        SCOPED_TRACE(reason);
        // Created before the level starts, because the ghost is read and the complaint logged
        // during the start.
        LogCapture log;
        FixtureRun run;
        run.f.w.store->setBytes(keys::parkingGhost(0), bytes);
        run.f.w.store->setFloat("CarSeconds0", 58.0f); // a record the next win will not beat
        run.start();
        EXPECT_EQ(run.recorder->ghost(), nullptr);
        EXPECT_EQ(run.recorder->ghostCar(), nullptr);
        int lines = 0;
        for (const std::string& l : log.lines)
            if (l.find("GhostPark0") != std::string::npos) ++lines;
        EXPECT_EQ(lines, 1);
        EXPECT_TRUE(log.contains(reason));
        run.winWith(30.0f);
        // 30 s left is worse than the record of 58, so this write happens because an unreadable
        // ghost counts as no ghost at all.
        EXPECT_TRUE(run.recorder->wroteGhost());
        EXPECT_TRUE(RunRecording::decode(run.f.w.store->getBytes(keys::parkingGhost(0)),
                                         RunKind::Parking, 0, nullptr));
    }
    // A key holding text, as a hostile save may: no ghost, no crash.
    FixtureRun run;
    run.f.w.store->setString(keys::parkingGhost(0), "KGR\x01 not bytes");
    run.start();
    EXPECT_EQ(run.recorder->ghost(), nullptr);
}

// Races and off-road levels: only a faster finished run replaces the ghost.
TEST(RunRecorder, ARaceGhostIsReplacedOnlyByAFasterFinish) {
    // Here the time is the time taken, so smaller is better, the reverse of parking. The run lasts
    // about 2000 ms: it beats a ghost of 5000 and replaces it, but loses to one of 200, whose
    // bytes must stay as they were.
    for (int ghostMillis : {5000, 200}) {
        SCOPED_TRACE(ghostMillis);
        TestWorld w;
        w.store->setInt("Level_ID", 2);
        Scene& s = w.emptyScene("Offroad");
        Object& car = s.createObject("Car");
        car.setTag("Player");
        auto& body = car.add<RigidBody>();
        body.useGravity = false;
        auto& vehicle = car.add<Vehicle>();
        s.system<VehiclePackage>().setActivePlayerVehicle(&vehicle);
        Object& finish = s.createObject("Finish");
        // Showing this panel is what tells the recorder the run is finished, so it stays hidden
        // until the two seconds have been driven.
        finish.setActive(false);
        auto& recorder = s.createObject("Recorder").add<RunRecorder>();
        recorder.kind = 2;
        recorder.finishPanel = &finish;
        const std::vector<std::uint8_t> old = ghostOf(10, ghostMillis, RunKind::Offroad, 2);
        // Stored before the first frame, by the end of which the recorder must have loaded it.
        w.store->setBytes(keys::offroadGhost(2), old);
        w.frames(1);
        ASSERT_NE(recorder.ghost(), nullptr);
        w.seconds(2.0);
        finish.setActive(true);
        w.frames(1);
        EXPECT_TRUE(recorder.finished());
        EXPECT_NEAR(recorder.run().header.timeMillis, 2000, 50);
        const bool faster = recorder.run().header.timeMillis < ghostMillis;
        EXPECT_EQ(recorder.wroteGhost(), faster);
        EXPECT_EQ(w.store->getBytes(keys::offroadGhost(2)) == old, !faster);
    }
}

TEST(RunRecorder, GhostOffHidesTheGhostButStillKeepsTheBest) {
    FixtureRun run;
    run.f.w.store->setBytes(keys::parkingGhost(0), ghostOf(100, 1000));
    run.f.w.store->setInt(keys::ghostChoice, keys::ghostOff);
    run.start();
    // The choice affects the car that is shown, not the data: the ghost is still loaded, but no
    // car is made for it. No best time is stored, so the win below is a new record.
    ASSERT_NE(run.recorder->ghost(), nullptr);
    EXPECT_EQ(run.recorder->ghostCar(), nullptr);
    run.winWith(40.0f);
    EXPECT_TRUE(run.recorder->wroteGhost());
}

} // namespace
} // namespace kerbside::test

namespace kerbside::test {
namespace {

// A minute of a real race, flat out and weaving, as the physics drives it.
TEST(RunRecorder, AMinuteOfRacingIsWellUnderOneHundredKilobytes) {
    TestWorld t;
    t.load("Race");
    t.seconds(3.5); // the countdown
    DrivingInput& in = t.platform.input.driving();
    in.throttle = 1.0f;
    in.steerDigital = true;
    // 3600 frames at 60 a second make the minute. The steering changes side every 90 frames, or
    // 1.5 s, so the car keeps turning and the recording is not one of an easy straight line.
    for (int i = 0; i < 60 * 60; ++i) {
        in.steer = (i / 90) % 2 ? 0.6f : -0.6f;
        t.frames(1);
    }
    RunRecorder* recorder = t.scene().findFirst<RunRecorder>();
    ASSERT_NE(recorder, nullptr);
    ASSERT_GE(recorder->run().seconds(), 60.0f);
    const std::size_t bytes = recorder->run().encode().size();
    std::printf("%.1f s of a race: %zu bytes\n", recorder->run().seconds(), bytes);
    // The limit is 61440 bytes, tighter than the hundred kilobytes in the test's name.
    EXPECT_LT(bytes, 60u * 1024u);
}

} // namespace
} // namespace kerbside::test

namespace kerbside::test {
namespace {

TEST(RunRecorder, TheSettingsGhostChoiceIsKeptAndShownAgain) {
    TestWorld t;
    t.store->setInt("Startgame", 1);
    Scene& s = t.load("MainMenu");
    t.frames(2);
    Object* o = s.findByPath("Canvas/SettingsPanel/Box/GhostDropdown");
    ASSERT_NE(o, nullptr);
    auto* dropdown = o->get<Dropdown>();
    ASSERT_NE(dropdown, nullptr);
    EXPECT_EQ(dropdown->value(), 0); // On, before anything is chosen
    dropdown->setValue(1);
    // The default of -1 makes a key that was not written fail the check.
    EXPECT_EQ(t.store->getInt(keys::ghostChoice, -1), keys::ghostOff);
    // Loading the menu again builds a new dropdown, which can know the choice only from the store.
    // The old object pointer belongs to the previous load, so it is looked up afresh below.
    t.load("MainMenu");
    t.frames(2);
    t.scene().findByPath("Canvas/SettingsPanel")->setActive(true);
    t.frames(1);
    o = t.scene().findByPath("Canvas/SettingsPanel/Box/GhostDropdown");
    EXPECT_EQ(o->get<Dropdown>()->value(), 1);
}

} // namespace
} // namespace kerbside::test
