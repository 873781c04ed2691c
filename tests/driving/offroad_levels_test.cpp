// The off-road levels can be finished: every car, steered along each level's track, reaches
// its finish inside the time and the win panel shows the time it took; and the finish cannot
// be passed unseen, off the track on either side, far out or near the world's walls.
#include "driving/OffroadFinish.h"
#include "driving/RaceClock.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle.h"
#include "platform/vehicle/vehicle_package.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace kerbside::test {
namespace {

constexpr int carCount = 8;
constexpr int levelCount = 3;

struct Level {
    TestWorld t;
    Scene* scene = nullptr;
    Vehicle* car = nullptr;
    OffroadFinish* finish = nullptr;
    std::vector<glm::vec3> line; // the track's leg centres, south to north

    Level(int id, int carIndex) {
        t.store->setInt("maksLevel", levelCount);
        t.store->setInt("Level_ID", id);
        t.store->setInt("SelectedPlayerCarIndex", carIndex);
        scene = &t.load("Offroad");
        t.frames(2);
        car = scene->system<VehiclePackage>().activePlayerVehicle();
        auto finishes = scene->findAll<OffroadFinish>();
        if (finishes.size() == 1) finish = finishes[0];
        char path[64];
        std::snprintf(path, sizeof path, "OffroadLevels/OffroadLevel%02d/Track", id + 1);
        if (Object* track = scene->findByPath(path))
            for (Object* leg : track->children())
                line.push_back(leg->transform().position());
    }

    // A hand on the wheel: aim at the middle of the leg after the nearest.
    void steerAlongTrack() {
        const Transform& pose = car->object().transform();
        const glm::vec3 p = pose.position();
        size_t nearest = 0;
        for (size_t i = 1; i < line.size(); ++i)
            if (glm::distance(line[i], p) < glm::distance(line[nearest], p)) nearest = i;
        const glm::vec3 aim = line[std::min(nearest + 1, line.size() - 1)];
        glm::vec3 to = aim - p, fwd = pose.forward();
        const float angle = std::atan2(fwd.z * to.x - fwd.x * to.z, fwd.x * to.x + fwd.z * to.z);
        auto& in = t.platform.input.driving();
        in.steer = std::clamp(2.0f * angle, -1.0f, 1.0f);
        in.throttle = car->speedKmh() < 45.0f ? 0.7f : 0.0f;
    }
};

TEST(OffroadLevels, EveryCarFollowsEachTrackToTheFinishInTimeAndSeesItsTime) {
    for (int id = 0; id < levelCount; ++id)
        for (int carIndex = 0; carIndex < carCount; ++carIndex) {
            SCOPED_TRACE("level " + std::to_string(id + 1) + " car " + std::to_string(carIndex));
            Level l(id, carIndex);
            ASSERT_TRUE(l.car && l.finish);
            ASSERT_GT(l.line.size(), 10u);
            for (int i = 0; i < int(l.finish->timeLimit * 60) && !l.finish->finished(); ++i) {
                l.steerAlongTrack();
                l.t.frames(1);
            }
            const glm::vec3 p = l.car->object().transform().position();
            ASSERT_TRUE(l.finish->won()) << "stopped at " << p.x << " " << p.z << " with "
                                         << l.finish->timeLeft() << " s left";
            Object* time = l.scene->findByPath("Canvas/OffroadResults/WinPanel/Time");
            ASSERT_NE(time, nullptr);
            EXPECT_TRUE(time->activeInHierarchy());
            EXPECT_EQ(time->get<Text>()->text, RaceClock::formatTime(l.finish->elapsed()));
            EXPECT_GT(l.finish->elapsed(), 10.0f);
        }
}

TEST(OffroadLevels, TheFinishCannotBePassedOffTheTrack) {
    // Metres east of the gate (west when negative) where a car drives north across the line.
    for (int id = 0; id < levelCount; ++id)
        for (float beside : {-280.0f, -60.0f, -25.0f, 25.0f, 60.0f, 280.0f}) {
            SCOPED_TRACE("level " + std::to_string(id + 1) + " at " + std::to_string(beside));
            Level l(id, 0);
            ASSERT_TRUE(l.car && l.finish);
            const glm::vec3 gate = l.finish->object().transform().position();
            const float x = std::clamp(gate.x + beside, -285.0f, 285.0f);
            l.car->object().transform().setPose({x, 0.6f, gate.z - 15.0f},
                                                glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            l.t.platform.input.driving().throttle = 0.8f;
            for (int i = 0; i < 20 * 60 && !l.finish->finished(); ++i)
                l.t.frames(1);
            EXPECT_TRUE(l.finish->won());
            EXPECT_LT(l.car->object().transform().position().z, gate.z + 4.0f);
        }
}

} // namespace
} // namespace kerbside::test
