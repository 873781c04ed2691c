// The off-road hills are solid: every car driven at one on a steady throttle climbs up and
// over it rather than sinking through the drawn mound.
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"
#include "platform/vehicle/vehicle.h"
#include "platform/vehicle/vehicle_package.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace kerbside::test {
namespace {

constexpr int carCount = 8;

TEST(OffroadHills, EveryCarDrivesUpAndOverEachHill) {
    for (int carIndex = 0; carIndex < carCount; ++carIndex)
        for (const char* name : {"Hill1", "Hill2"}) {
            SCOPED_TRACE(std::string(name) + " car " + std::to_string(carIndex));
            TestWorld t;
            t.store->setInt("maksLevel", 3);
            t.store->setInt("Level_ID", 2); // its finish lies north of both hills
            t.store->setInt("SelectedPlayerCarIndex", carIndex);
            Scene& s = t.load("Offroad");
            t.frames(2);
            Object* hill = s.findByPath(std::string("Environment/") + name);
            ASSERT_NE(hill, nullptr);
            Vehicle* v = s.system<VehiclePackage>().activePlayerVehicle();
            ASSERT_NE(v, nullptr);

            // Forty metres short of the top, facing it, settled on the flat.
            const glm::vec3 top = hill->transform().position();
            Transform& car = v->object().transform();
            car.setPosition({top.x, 0.6f, top.z - 40.0f});
            car.setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            t.seconds(1.0);
            const float flatHeight = car.position().y;

            t.platform.input.driving().throttle = 1.0f;
            float highest = flatHeight;
            float nearest = 1e9f;
            for (int i = 0; i < 20 * 60 && car.position().z < top.z + 40.0f; ++i) {
                t.frames(1);
                glm::vec3 p = car.position();
                float across = std::hypot(p.x - top.x, p.z - top.z);
                nearest = std::min(nearest, across);
                if (across < 8.0f) highest = std::max(highest, p.y);
            }
            EXPECT_LT(nearest, 8.0f) << "the car never reached the top";
            EXPECT_GT(highest, flatHeight + 3.5f);
            EXPECT_GT(car.position().z, top.z) << "the car did not get past the top";
        }
}

} // namespace
} // namespace kerbside::test
