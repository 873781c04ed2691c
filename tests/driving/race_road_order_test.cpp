// The standings match the road: in both courses, the three cars placed along the route in
// every order, at many points, a car's length or more apart and anywhere across the road,
// are labelled in their order along the road by the ranking rule (straight-line distance to
// the lit gate) with the gates the race generator places. Any car moves the lit gate on, so
// it is always just ahead of the leader, whoever leads.
#include "driving/RaceClock.h"
#include "driving/RaceDriver.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle.h"
#include "platform/vehicle/vehicle_package.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace kerbside::test {
namespace {

// The computer cars' route as a line measured in metres, round again when closed.
struct Route {
    std::vector<glm::vec3> points;
    std::vector<float> along; // metres to each point
    bool closed = false;

    Route(std::vector<glm::vec3> p, bool loop) : points(std::move(p)), closed(loop) {
        if (closed) points.push_back(points.front());
        along.push_back(0.0f);
        for (size_t i = 1; i < points.size(); ++i)
            along.push_back(along.back() + glm::distance(points[i - 1], points[i]));
    }
    float length() const { return along.back(); }
    // The point s metres along and the road's heading there.
    void at(float s, glm::vec3& where, glm::vec3& ahead) const {
        if (closed) s = std::fmod(std::fmod(s, length()) + length(), length());
        size_t i = 1;
        while (i + 1 < along.size() && along[i] < s)
            ++i;
        const float seg = along[i] - along[i - 1];
        const float t = seg > 0.0f ? std::clamp((s - along[i - 1]) / seg, 0.0f, 1.0f) : 0.0f;
        where = points[i - 1] + t * (points[i] - points[i - 1]);
        ahead = glm::normalize(points[i] - points[i - 1]);
    }
    // Metres along to the nearest point of the line.
    float measure(glm::vec3 p) const {
        float best = 1e9f, s = 0.0f;
        for (size_t i = 1; i < points.size(); ++i) {
            glm::vec3 a = points[i - 1], ab = points[i] - a;
            ab.y = 0.0f;
            float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
            glm::vec3 q = a + t * ab;
            float d = glm::distance(glm::vec2(q.x, q.z), glm::vec2(p.x, p.z));
            if (d < best) {
                best = d;
                s = along[i - 1] + t * (along[i] - along[i - 1]);
            }
        }
        return s;
    }
};

class RoadOrder : public ::testing::TestWithParam<const char*> {};

std::string place(int rank) {
    static const char* suffixes[3] = {"st", "nd", "rd"};
    return std::to_string(rank + 1) + suffixes[rank];
}

TEST_P(RoadOrder, EveryOrderAlongTheCourseIsLabelledInRoadOrder) {
    const char* course = GetParam();
    TestWorld t;
    Scene& s = t.load(course);
    t.frames(2);
    Object* ai[2] = {s.findByPath("AiCars/AiCar01"), s.findByPath("AiCars/AiCar02")};
    Vehicle* player = s.system<VehiclePackage>().activePlayerVehicle();
    Object* gates = s.findByPath("Checkpoints");
    ASSERT_TRUE(ai[0] && ai[1] && player && gates);
    const RaceDriver* driver = ai[0]->get<RaceDriver>();
    const Route route(driver->route.points, driver->closedLoop);
    // Only where the cars stand counts: the drivers would drive off or put them back, and
    // the clock would let them go at GO.
    s.findFirst<RaceClock>()->setEnabled(false);
    for (Object* car : ai)
        car->get<RaceDriver>()->setEnabled(false);
    Object* cars[3] = {&player->object(), ai[0], ai[1]};
    Text* labels[3] = {s.findByPath("Canvas/PositionText")->get<Text>(),
                       s.findByPath("Canvas/AiCar01Label")->get<Text>(),
                       s.findByPath("Canvas/AiCar02Label")->get<Text>()};

    // Each gate's metres along the whole race, lap after lap.
    std::vector<float> gateAt;
    for (Object* g : gates->children()) {
        float m = route.measure(g->transform().position());
        while (!gateAt.empty() && m < gateAt.back() - 1.0f)
            m += route.length();
        gateAt.push_back(m);
    }
    ASSERT_GT(gateAt.size(), 20u);
    float grid = route.measure(cars[0]->transform().position());
    if (route.closed && grid > route.length() / 2) grid -= route.length(); // behind the line
    const float raceLength = gateAt.back();

    std::mt19937 rng(7);
    auto uniform = [&](float a, float b) {
        return std::uniform_real_distribution<float>(a, b)(rng);
    };
    // A car's centre this near a gate has its nose in the gate's trigger.
    const float clear = 4.0f;
    int checked = 0;
    for (int point = 0; point < 60; ++point) {
        // The leader somewhere along the race, the others 6 to 50 m behind, each in turn.
        const float lead = uniform(grid + 110.0f, raceLength - 10.0f);
        const float gaps[2] = {uniform(6.0f, 50.0f), uniform(6.0f, 50.0f)};
        const float along[3] = {lead, lead - gaps[0], lead - gaps[0] - gaps[1]};
        float across[3];
        for (float& a : across)
            a = uniform(-4.0f, 4.0f);
        std::array<int, 3> order = {0, 1, 2}; // order[k]: the car at place k
        do {
            const auto next = std::upper_bound(gateAt.begin(), gateAt.end(), along[0]);
            if (next == gateAt.end() || *next - along[0] < clear) continue;
            const size_t lit = next - gateAt.begin();
            for (size_t g = 0; g < gateAt.size(); ++g)
                gates->children()[g]->setActive(g == lit);
            for (int k = 0; k < 3; ++k) {
                glm::vec3 where, ahead;
                route.at(along[k], where, ahead);
                const glm::vec3 side(ahead.z, 0.0f, -ahead.x);
                cars[order[k]]->transform().setPose(
                    where + across[k] * side + glm::vec3(0.0f, 0.6f, 0.0f),
                    glm::angleAxis(std::atan2(ahead.x, ahead.z), glm::vec3(0.0f, 1.0f, 0.0f)));
                if (auto* body = cars[order[k]]->get<RigidBody>()) {
                    body->setVelocity(glm::vec3(0.0f));
                    body->setAngularVelocity(glm::vec3(0.0f));
                    body->wakeUp();
                }
            }
            // A gate just lit finds the player's car on its first step and ranks on the next.
            t.frames(2);
            std::string expected[3];
            for (int k = 0; k < 3; ++k)
                expected[order[k]] = place(k);
            const std::string got = labels[0]->text + " " + labels[1]->text + " " + labels[2]->text;
            const std::string want = "3/" + expected[0] + " " + expected[1] + " " + expected[2];
            ++checked;
            EXPECT_EQ(got, want) << "leader " << lead << " m along, gaps " << gaps[0] << " and "
                                 << gaps[1] << " m, lit gate " << lit + 1 << " at " << *next;
        } while (std::next_permutation(order.begin(), order.end()));
    }
    EXPECT_GT(checked, 50);
}

INSTANTIATE_TEST_SUITE_P(BothCourses, RoadOrder, ::testing::Values("Race", "Sprint"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
} // namespace kerbside::test
