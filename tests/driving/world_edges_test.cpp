// Nothing leaves a world: in free roam, both races and off-road, full throttle from the start
// at each of eight headings for a minute ends against a wall or an obstacle, inside the
// world's edge and on its ground (sliding along a barrier at most), and never needs the
// recovery.
#include "driving/CarRecovery.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"
#include "platform/vehicle/vehicle.h"
#include "platform/vehicle/vehicle_package.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace kerbside::test {
namespace {

struct EdgeCase {
    const char* scene;
    float half; // the world edge's walls stand this far from the middle, or nearer
};

class WorldEdges : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(WorldEdges, FullThrottleAtEveryHeadingEndsAgainstAWall) {
    const EdgeCase c = GetParam();
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE(std::string(c.scene) + " heading " + std::to_string(45 * k));
        TestWorld t;
        t.store->setInt("ispark", 1);
        t.store->setInt("SelectedMap", 1);
        t.store->setInt("Level_ID", 0);
        Scene& s = t.load(c.scene);
        t.frames(2);
        Vehicle* v = s.system<VehiclePackage>().activePlayerVehicle();
        ASSERT_NE(v, nullptr);
        Transform& car = v->object().transform();
        car.setRotation(glm::angleAxis(glm::radians(45.0f * k), glm::vec3(0, 1, 0)));
        t.frames(1);
        auto* recovery = s.findFirst<CarRecovery>();
        ASSERT_NE(recovery, nullptr);

        t.platform.input.driving().throttle = 1.0f;
        for (int second = 0; second < 60; ++second) {
            const glm::vec3 was = car.position();
            const int before = recovery->recoveries();
            t.seconds(1.0);
            EXPECT_EQ(recovery->recoveries(), before)
                << "put back after " << second << " s from " << was.x << " " << was.y << " "
                << was.z << " (up " << car.up().y << ")";
        }
        const glm::vec3 p = car.position();
        EXPECT_LT(std::abs(p.x), c.half) << p.x << " " << p.z;
        EXPECT_LT(std::abs(p.z), c.half) << p.x << " " << p.z;
        EXPECT_GT(p.y, -0.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryDrivingScene, WorldEdges,
                         ::testing::Values(EdgeCase{"OpenWorldMap", 450.0f},
                                           EdgeCase{"Race", 400.0f}, EdgeCase{"Sprint", 400.0f},
                                           EdgeCase{"Offroad", 300.0f}),
                         [](const auto& info) { return std::string(info.param.scene); });

} // namespace
} // namespace kerbside::test
