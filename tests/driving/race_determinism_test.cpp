// The same scripted race, run twice from a fresh start, puts every car in the same place at
// every step: the physics, the computer drivers and the player's inputs depend on nothing but
// the script and the fixed step.
#include "platform/headless/script_runner.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"
#include "platform/vehicle/vehicle.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace kerbside {
namespace {

struct Host : HeadlessHost {
    test::TestWorld& w;
    explicit Host(test::TestWorld& tw) : w(tw) {}
    World& world() override { return w.world; }
    bool restart(std::string&) override { return false; }
};

// Off the line, a bend taken with the computer cars alongside, then braking to a stop.
constexpr const char* raceScript = R"(scene Race
frames 30
hold throttle 1
frames 240
hold steer -0.4
frames 90
hold steer 0.25
frames 90
release steer
hold brake 1
frames 60
release all
frames 30
)";

// FNV-1a over the bits of every car's position and rotation.
void mix(std::uint64_t& h, float v) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    for (int i = 0; i < 4; ++i) {
        h ^= (bits >> (8 * i)) & 0xFFu;
        h *= 1099511628211ull;
    }
}

std::uint64_t carsHash(Scene& scene) {
    std::uint64_t h = 14695981039346656037ull;
    for (Vehicle* car : scene.findAll<Vehicle>(true)) {
        Transform& t = car->object().transform();
        glm::vec3 p = t.position();
        glm::quat q = t.rotation();
        for (float v : {p.x, p.y, p.z, q.w, q.x, q.y, q.z})
            mix(h, v);
    }
    return h;
}

struct RaceRun {
    std::vector<std::uint64_t> hashes; // one a step
    int cars = 0;
    float travelled = 0.0f; // by the car that went furthest
};

RaceRun race() {
    test::TestWorld w;
    Host host(w);
    ScriptRunner runner(host, test::TestWorld::step);
    Script script;
    std::string error;
    RaceRun run;
    EXPECT_TRUE(parseScript("race.txt", raceScript, script, error)) << error;
    std::vector<glm::vec3> start;
    std::size_t next = 0;
    for (;;) {
        int frames = 0;
        ScriptPause pause = runner.runUntilFrames(script, next, frames, error);
        EXPECT_NE(pause, ScriptPause::Failed) << error;
        if (pause != ScriptPause::Frames) break;
        for (int i = 0; i < frames; ++i) {
            w.world.frame(test::TestWorld::step);
            run.hashes.push_back(carsHash(w.scene()));
        }
        if (start.empty())
            for (Vehicle* car : w.scene().findAll<Vehicle>(true))
                start.push_back(car->object().transform().position());
    }
    std::vector<Vehicle*> cars = w.scene().findAll<Vehicle>(true);
    run.cars = static_cast<int>(cars.size());
    for (std::size_t i = 0; i < cars.size() && i < start.size(); ++i)
        run.travelled = std::max(run.travelled,
                                 glm::length(cars[i]->object().transform().position() - start[i]));
    return run;
}

TEST(RaceDeterminism, TheSameScriptGivesTheSameCarsAtEveryStep) {
    RaceRun first = race();
    RaceRun second = race();
    // Not a race of parked cars: the player and the computer cars are there and move.
    EXPECT_GE(first.cars, 3);
    EXPECT_GT(first.travelled, 20.0f);
    ASSERT_EQ(first.hashes.size(), second.hashes.size());
    for (std::size_t i = 0; i < first.hashes.size(); ++i)
        ASSERT_EQ(first.hashes[i], second.hashes[i]) << "the cars part at step " << i + 1;
}

} // namespace
} // namespace kerbside
