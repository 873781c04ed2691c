// The gate arrow over the player's car points at the player's own next gate, not at the lit
// one, which a computer car far ahead may have moved up the road.
#include "driving/RaceClock.h"
#include "driving/RaceDriver.h"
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

// The arrow's heading against the way from the car to `target`, in radians.
float arrowMiss(Object& arrow, const Transform& car, const Transform& target) {
    glm::vec3 to = target.position() - car.position();
    glm::vec3 ahead = arrow.transform().forward();
    to.y = ahead.y = 0.0f;
    return std::acos(std::clamp(glm::dot(glm::normalize(to), glm::normalize(ahead)), -1.0f, 1.0f));
}

TEST(RaceClock, TheArrowPointsAtThePlayersNextGateWhileAComputerCarLeads) {
    for (const char* course : {"Race", "Sprint"}) {
        SCOPED_TRACE(course);
        TestWorld t;
        Scene& s = t.load(course);
        t.seconds(4.0); // past GO
        for (RaceDriver* driver : s.findAll<RaceDriver>())
            driver->setEnabled(false);
        Object* gates = s.findByPath("Checkpoints");
        Object* arrow = s.findByPath("GateArrow");
        Vehicle* player = s.system<VehiclePackage>().activePlayerVehicle();
        ASSERT_TRUE(gates && arrow && player);
        Transform& car = player->object().transform();
        const auto& chain = gates->children();

        // A computer car is a third of the way round; the player has taken no gate.
        const size_t lit = chain.size() / 3;
        for (size_t g = 0; g < chain.size(); ++g)
            chain[g]->setActive(g == lit);
        t.frames(2);
        EXPECT_TRUE(arrow->activeSelf());
        EXPECT_LT(arrowMiss(*arrow, car, chain[0]->transform()), 0.1f);

        // Through the first two gates: the arrow turns to the third.
        for (int k = 0; k < 2; ++k) {
            car.setPose(chain[k]->transform().position() + glm::vec3(0, 0.6f, 0),
                        chain[k]->transform().rotation());
            t.frames(2);
        }
        EXPECT_LT(arrowMiss(*arrow, car, chain[2]->transform()), 0.1f);
        EXPECT_TRUE(chain[lit]->activeSelf());
    }
}

} // namespace
} // namespace kerbside::test
