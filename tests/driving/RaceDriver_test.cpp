// The computer driver on a small oval: it laps on the road through the car controller, backs
// out of a wall it was turned into, stops at its route's end, and drives the same way every
// run. A route too short to drive fails the load, naming the file.
#include "driving/RaceDriver.h"
#include "platform/data/scene_builder.h"
#include "platform/physics/physics_fixture.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"
#include "platform/vehicle/vehicle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

namespace kerbside::test {
namespace {

constexpr float pi = 3.14159265f;
constexpr float straight = 30.0f; // half the length of each straight
constexpr float radius = 22.0f;
constexpr float roadWidth = 10.0f;

// A stadium oval centred on the origin, driven from (radius, 0) towards +z.
std::vector<glm::vec3> ovalRoute() {
    std::vector<glm::vec3> pts;
    for (float z = 0; z < straight; z += 10)
        pts.push_back({radius, 0, z});
    for (int i = 0; i < 12; ++i) {
        float a = pi / 12 * i;
        pts.push_back({radius * std::cos(a), 0, straight + radius * std::sin(a)});
    }
    for (float z = straight; z > -straight; z -= 10)
        pts.push_back({-radius, 0, z});
    for (int i = 0; i < 12; ++i) {
        float a = pi + pi / 12 * i;
        pts.push_back({radius * std::cos(a), 0, -straight + radius * std::sin(a)});
    }
    for (float z = -straight; z < 0; z += 10)
        pts.push_back({radius, 0, z});
    return pts;
}

// How far a point is from the oval's centre line.
float offCentre(glm::vec3 p) {
    float z = std::clamp(p.z, -straight, straight);
    float fromAxis = std::hypot(p.x, p.z - z);
    return std::abs(fromAxis - radius);
}

struct OvalFixture {
    TestWorld t;
    Scene& s = t.emptyScene();
    Object& floor = ground(s, 600.0f);
    Object& car;
    Vehicle& vehicle;
    RaceDriver& driver;

    explicit OvalFixture(glm::vec3 at = {radius, 0.1f, -10.0f}, float yaw = 0.0f, int laps = 2)
        : car(spawnTestCar(s, at, glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)))),
          vehicle(*car.get<Vehicle>()), driver(addDriver(car, laps)) {}

    static RaceDriver& addDriver(Object& car, int laps) {
        car.setTag("aiCar");
        car.get<Vehicle>()->canControl = false;
        auto& d = car.add<RaceDriver>();
        d.route.points = ovalRoute();
        d.closedLoop = true;
        d.laps = laps;
        d.runOut = 20.0f;
        d.topSpeed = 90.0f;
        return d;
    }
    // Runs until the driver has stopped after its route's end, or the time is up; the
    // furthest the car got from the centre line on the way.
    float race(double limit) {
        float worst = 0.0f;
        for (double at = 0; at < limit; at += TestWorld::step) {
            t.frames(1);
            worst = std::max(worst, offCentre(car.transform().position()));
            if (driver.finished() && vehicle.speedKmh() < 0.5f) break;
        }
        return worst;
    }
};

TEST(RaceDriver, LapsTheOvalOnTheRoadAndStopsAfterTheFinish) {
    OvalFixture f;
    // The player's driving input never reaches a car with canControl off.
    f.t.platform.input.driving().throttle = 0.0f;
    f.t.platform.input.driving().brake = 1.0f;
    const float worst = f.race(120.0);
    EXPECT_TRUE(f.driver.finished());
    EXPECT_LT(f.vehicle.speedKmh(), 0.5f);
    EXPECT_LT(worst, roadWidth / 2) << "the car left the road";
    EXPECT_GT(f.driver.distanceDone(), f.driver.routeLength() - 3.0f);
    // Stopped on the handbrake a little past the start line, not backing away in reverse.
    const glm::vec3 p = f.car.transform().position();
    EXPECT_NEAR(p.x, radius, 3.0f);
    EXPECT_GT(p.z, 0.0f);
    EXPECT_LT(p.z, 25.0f);
    f.t.seconds(3.0);
    EXPECT_NEAR(f.car.transform().position().z, p.z, 0.5f);
    EXPECT_GE(f.vehicle.gear(), 0);
}

TEST(RaceDriver, BacksOutOfAWallItWasTurnedIntoAndGoesOn) {
    // Facing straight out of the oval at a wall three metres off.
    OvalFixture f({radius, 0.1f, 0.0f}, 90.0f, 1);
    Object& wall = box(f.s, "Wall", {radius + 3.6f, 1.0f, 0.0f}, false, false, {1, 2, 30});
    (void)wall;
    bool recovered = false;
    for (int i = 0; i < 20 * 60 && !(recovered && f.driver.distanceDone() > 60.0f); ++i) {
        f.t.frames(1);
        recovered = recovered || f.driver.recovering();
    }
    EXPECT_TRUE(recovered) << "the driver never backed out";
    EXPECT_GT(f.driver.distanceDone(), 60.0f) << "the driver did not go on round the oval";
    EXPECT_LT(offCentre(f.car.transform().position()), roadWidth / 2);
}

TEST(RaceDriver, ACarThatFallsStraysOrLiesOnItsRoofIsPutBackOnItsRouteAndGoesOn) {
    struct Mishap {
        const char* what;
        glm::vec3 to;
        float roll; // degrees about the car's length
    };
    const Mishap mishaps[] = {{"fallen", {radius, -30.0f, 0.0f}, 0.0f},
                              {"strayed", {radius + 40.0f, 0.6f, 0.0f}, 0.0f},
                              {"on its roof", {radius + 8.0f, 1.0f, 10.0f}, 180.0f}};
    for (const Mishap& m : mishaps) {
        SCOPED_TRACE(m.what);
        OvalFixture f({radius, 0.1f, -10.0f}, 0.0f, 1);
        f.t.seconds(3.0);
        f.car.transform().setPose(m.to, glm::angleAxis(glm::radians(m.roll), glm::vec3(0, 0, 1)));
        f.t.seconds(4.0);
        EXPECT_EQ(f.driver.timesPutBack(), 1);
        EXPECT_GT(f.car.transform().up().y, 0.9f);
        EXPECT_LT(offCentre(f.car.transform().position()), roadWidth / 2);
        const float was = f.driver.distanceDone();
        f.t.seconds(3.0);
        EXPECT_GT(f.driver.distanceDone(), was + 10.0f) << "it did not drive on";
    }
}

TEST(RaceDriver, TheSameRunEndsInTheSamePlace) {
    auto run = [] {
        OvalFixture f({radius, 0.1f, -10.0f}, 0.0f, 1);
        f.t.seconds(25.0);
        return f.car.transform().position();
    };
    const glm::vec3 a = run(), b = run();
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.z, b.z);
}

TEST(RaceDriver, ARouteOfFewerThanTwoPointsFailsTheLoadNamingTheFile) {
    const auto dir = std::filesystem::temp_directory_path() / "kerbside_race_driver_test";
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes" / "build_list.json")
        << R"({"scenes": [{"name": "Short", "file": "scenes/Short.json"}]})";
    std::ofstream(dir / "scenes" / "Short.json")
        << R"({"objects": [{"name": "Car", "components": [)"
           R"({"type": "RaceDriver", "route": [[0, 0, 5]]}]}]})";
    TestWorld other(nullptr, dir);
    try {
        buildScene(other.world, "Short", -1, "scenes/Short.json");
        ADD_FAILURE() << "the scene loaded";
    } catch (const std::exception& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("scenes/Short.json"), std::string::npos) << what;
        EXPECT_NE(what.find("at least two points"), std::string::npos) << what;
    }
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace kerbside::test
