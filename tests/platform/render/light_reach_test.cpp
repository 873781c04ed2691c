/*
 * Checks lightReaches by asking whether a lamp at the origin touches a sphere given by centre and
 * radius. One test uses a cone of limited length, the other a light shining all round.
 */
#include "platform/render/light_reach.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kerbside {
namespace {

// A headlamp at the origin shining along +z with a 60 degree cone, 18 m long.
TEST(LightReach, SpotLightReachesOnlyWhatItsConeTouches) {
    // The call takes the cosine of the half angle, so a 60 degree cone passes cos 30, about 0.866.
    const float cosHalf = std::cos(glm::radians(30.0f));
    struct Case {
        const char* what;
        glm::vec3 centre;
        float radius;
        bool reached;
    } cases[] = {
        {"ahead on the axis", {0, 0, 5}, 0.5f, true},
        {"beside the beam", {6, 0, 5}, 0.5f, false},
        {"beside, but wide enough to touch the cone's edge", {6, 0, 5}, 3.5f, true},
        {"behind the lamp", {0, 0, -3}, 1.0f, false},
        {"round the lamp itself", {0, 0, -0.5f}, 1.0f, true},
        {"past its reach", {0, 0, 20}, 1.0f, false},
        {"a wide floor under the beam", {0, -1, 0}, 11.0f, true},
    };
    // At z = 5 the cone is 5 * tan 30 = 2.89 wide, which leaves a centre at x = 6 about 2.7 from
    // its edge: radius 0.5 misses, 3.5 touches.
    for (const Case& c : cases)
        EXPECT_EQ(lightReaches({0, 0, 0}, 18.0f, {0, 0, 1}, cosHalf, c.centre, c.radius), c.reached)
            << c.what;
}

TEST(LightReach, PointLightReachesEveryWayWithinItsRange) {
    // No cosine is as low as -2, so no direction falls outside the cone and range alone decides: 9
    // - 0.5 is within 10, 11 - 0.5 is not.
    EXPECT_TRUE(lightReaches({0, 0, 0}, 10.0f, {0, 0, 1}, -2.0f, {0, 0, -9}, 0.5f));
    EXPECT_FALSE(lightReaches({0, 0, 0}, 10.0f, {0, 0, 1}, -2.0f, {0, 0, -11}, 0.5f));
}

} // namespace
} // namespace kerbside
