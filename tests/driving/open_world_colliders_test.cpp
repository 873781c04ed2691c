// The open world's buildings, trees and street furniture are solid: a car driven into one
// stops at its face with a hit, the walking driver is stopped at a wall, and none of them
// stands on a road, a fuel station's forecourt, a start point or a parking level's bay.

#include "driving/enter_exit_fixture.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/scene.h"
#include "platform/vehicle/car_sounds.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace kerbside::test {
namespace {

// The groups that hold the world's solid dressing.
constexpr const char* dressingGroups[] = {
    "Environment/Buildings",    "Environment/Woods", "Environment/Beach", "StreetLights",
    "Dressing/StreetFurniture", "Dressing/Fences",   "Dressing/Kerbs",    "Dressing/Skyline"};

glm::quat yawDegrees(float yaw) {
    return glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0));
}

// The world box round every solid part of a body (a car without its nose and tail triggers).
Bounds solidBounds(const RigidBody& body) {
    Bounds out{glm::vec3(1e9f), glm::vec3(-1e9f)};
    for (Collider* c : body.object().getAllInChildren<Collider>()) {
        if (c->isTrigger || c->attachedRigidBody() != &body) continue;
        Bounds b = c->bounds();
        out.min = glm::min(out.min, b.min);
        out.max = glm::max(out.max, b.max);
    }
    return out;
}

// How far a box reaches along a horizontal direction (its leading face, seen from behind).
float reach(const Bounds& b, glm::vec3 dir) {
    return std::max(b.min.x * dir.x, b.max.x * dir.x) + std::max(b.min.z * dir.z, b.max.z * dir.z);
}

TEST(OpenWorldColliders, ACarAtFullThrottleStopsAtABuildingOrATrunkWithAHit) {
    // Each target, the face the car meets (as a distance along the drive direction) and the
    // car's start: about 25 m short of the face, pointing at it.
    const struct {
        const char* target;
        glm::vec3 start;
        float yaw;  // the car's heading, degrees (0 = +Z)
        float face; // where the target's face is along the heading
    } cases[] = {
        // Building1 is 24 m square with its plinth, centred on (220, -60): its north face.
        {"Environment/Buildings/Building1", {220, 0.6f, -23}, 180, 60 - 12.08f},
        // Building5's west face, where it stands north of the cross street's east end.
        {"Environment/Buildings/Building5", {283, 0.6f, 22}, 90, 320 - 12.08f},
        // A trunk 0.3 m round in the forest.
        {"Environment/Woods/Tree1", {-120, 0.6f, 269}, 90, -95 - 0.3f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        OpenWorldOnFoot w;
        ASSERT_NE(w.car, nullptr);
        ASSERT_NE(w.at(c.target), nullptr);
        Object& car = w.car->object();
        auto* body = car.get<RigidBody>();
        auto* sounds = car.get<CarSounds>();
        ASSERT_TRUE(body && sounds);
        car.transform().setPose(c.start, yawDegrees(c.yaw));
        w.t.frames(30); // settled on its wheels
        glm::vec3 dir = yawDegrees(c.yaw) * glm::vec3(0, 0, 1);
        ASSERT_LT(reach(solidBounds(*body), dir), c.face - 15.0f);

        w.t.platform.input.driving().throttle = 1.0f;
        float furthest = -1e9f, topSpeed = 0.0f;
        for (int i = 0; i < 6 * 60; ++i) {
            w.t.frames(1);
            furthest = std::max(furthest, reach(solidBounds(*body), dir));
            topSpeed = std::max(topSpeed, w.car->speedKmh());
        }
        EXPECT_GT(topSpeed, 40.0f);                   // a real run-up, not a creep
        EXPECT_LT(furthest, c.face + 0.15f);          // never through the face
        EXPECT_GT(furthest, c.face - 0.6f);           // and it got there
        EXPECT_LT(std::abs(w.car->speedKmh()), 8.0f); // held at the face, wheels spinning
        EXPECT_GT(sounds->lastThump(), 0.0f);         // the hit, as any car hit is heard
    }
}

TEST(OpenWorldColliders, TheWalkingDriverIsStoppedAtABuildingsFace) {
    OpenWorldOnFoot w;
    w.manager->ExitClickButton();
    w.t.frames(2);
    Object* walker = w.s->findWithTag("Character");
    ASSERT_NE(walker, nullptr);
    // Ten metres north of Building1's north face (z = -47.92), facing it.
    walker->transform().setPose({214, 0.05f, -38}, yawDegrees(180));
    w.t.frames(10);
    w.t.platform.input.walking().move = {0, 1};
    w.t.platform.input.walking().run = true;
    float nearest = 1e9f;
    for (int i = 0; i < 4 * 60; ++i) {
        w.t.frames(1);
        nearest = std::min(nearest, walker->transform().position().z);
    }
    w.t.platform.input.walking() = WalkingInput{};
    EXPECT_GT(nearest, -47.92f);        // the feet never pass the wall
    EXPECT_LT(nearest, -47.92f + 0.8f); // and the walker reached it
}

// A footprint on the ground: a centre, two unit axes and half sizes along them.
struct Footprint {
    std::string what;
    glm::vec2 centre;
    glm::vec2 axisX, axisZ;
    glm::vec2 half;
};

// An object's unit box footprint (roads and forecourts are scaled unit boxes), grown by
// `margin` all round; `ahead` stretches it forward, for a car's start and its first metres.
Footprint footprintOf(const Object& o, glm::vec2 size, float margin = 0.0f, float ahead = 0.0f) {
    const glm::mat4& m = o.transform().worldMatrix();
    glm::vec2 x(m[0].x, m[0].z), z(m[2].x, m[2].z);
    glm::vec2 scale(glm::length(x), glm::length(z));
    x /= scale.x;
    z /= scale.y;
    glm::vec2 half = size * scale * 0.5f + margin;
    half.y += ahead * 0.5f;
    glm::vec2 centre = glm::vec2(m[3].x, m[3].z) + z * (ahead * 0.5f);
    return {o.path(), centre, x, z, half};
}

Footprint footprintOf(const Bounds& b, std::string what) {
    glm::vec2 lo(b.min.x, b.min.z), hi(b.max.x, b.max.z);
    return {std::move(what), (lo + hi) * 0.5f, {1, 0}, {0, 1}, (hi - lo) * 0.5f};
}

bool overlap(const Footprint& a, const Footprint& b) {
    auto corners = [](const Footprint& f) {
        std::array<glm::vec2, 4> out;
        int k = 0;
        for (float i : {-1.0f, 1.0f})
            for (float j : {-1.0f, 1.0f})
                out[k++] = f.centre + f.axisX * (f.half.x * i) + f.axisZ * (f.half.y * j);
        return out;
    };
    auto ca = corners(a), cb = corners(b);
    for (glm::vec2 axis : {a.axisX, a.axisZ, b.axisX, b.axisZ}) {
        float loA = 1e9f, hiA = -1e9f, loB = 1e9f, hiB = -1e9f;
        for (glm::vec2 p : ca) {
            loA = std::min(loA, glm::dot(p, axis));
            hiA = std::max(hiA, glm::dot(p, axis));
        }
        for (glm::vec2 p : cb) {
            loB = std::min(loB, glm::dot(p, axis));
            hiB = std::max(hiB, glm::dot(p, axis));
        }
        if (hiA <= loB || hiB <= loA) return false;
    }
    return true;
}

TEST(OpenWorldColliders, NothingSolidStandsOnARoadAForecourtAStartOrAParkingBay) {
    TestWorld t;
    t.store->setInt("ispark", 1);
    Scene& s = t.load("OpenWorldMap");
    t.frames(2);

    std::vector<Footprint> solids;
    for (const char* group : dressingGroups) {
        Object* g = s.findByPath(group);
        ASSERT_NE(g, nullptr) << group;
        for (Collider* c : g->getAllInChildren<Collider>(true))
            if (!c->isTrigger && !c->attachedRigidBody())
                solids.push_back(footprintOf(c->bounds(), c->object().path()));
    }
    // Every building, tree, palm, lamp post, bench, bin, sign and fence section.
    EXPECT_EQ(solids.size(), 8u + 24 + 8 + 35 + 10 + 10 + 5 + 18);

    std::vector<Footprint> keepClear;
    for (Object* road : s.findByPath("Environment/Roads")->children())
        keepClear.push_back(footprintOf(*road, {1, 1}, 0.3f)); // the asphalt and its edge
    for (const char* forecourt :
         {"FuelStations/CityStation/Forecourt", "FuelStations/RingStation/Forecourt"})
        keepClear.push_back(footprintOf(*s.findByPath(forecourt), {1, 1}));
    // A car at each start, with 15 m to drive off in.
    for (Object* start : s.findByPath("StartPoints")->children())
        keepClear.push_back(footprintOf(*start, {2, 5}, 0.5f, 15.0f));
    keepClear.push_back(footprintOf(*s.findByPath("ParkSpawnPoint"), {2, 5}, 0.5f, 15.0f));
    // Each parking bay with the straight run into it from behind, and its cones, barriers
    // and parked cars with room to pass them.
    std::size_t bays = 0;
    for (Object* level : s.findByPath("Levels")->children()) {
        Object* spot = level->find("Spot");
        if (!spot) continue;
        Footprint bay = footprintOf(*spot, {2.8f, 5.6f}, 1.0f, 0.0f);
        bay.centre -= bay.axisZ * 6.0f;
        bay.half.y += 6.0f;
        keepClear.push_back(bay);
        ++bays;
        // The levels wait switched off, so their boxes are read from their objects.
        for (BoxCollider* c : level->find("Obstacles")->getAllInChildren<BoxCollider>(true)) {
            Footprint around = footprintOf(c->object(), {c->size.x, c->size.z}, 0.5f);
            glm::vec3 centre = c->object().transform().transformPoint(c->center);
            around.centre = {centre.x, centre.z};
            keepClear.push_back(around);
        }
    }
    ASSERT_EQ(bays, 12u);

    for (const Footprint& solid : solids)
        for (const Footprint& clear : keepClear)
            EXPECT_FALSE(overlap(solid, clear)) << solid.what << " stands on " << clear.what;
}

} // namespace
} // namespace kerbside::test
