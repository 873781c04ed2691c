// Every car template of the catalogue, built as the game builds it, on a flat ground.

#include "platform/physics/physics_fixture.h"
#include "platform/vehicle/vehicle.h"
#include "platform/vehicle/vehicle_package.h"
#include "platform/vehicle/wheel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace kerbside::test {
namespace {

struct TemplateCarFixture {
    TestWorld t;
    Scene& s = t.emptyScene();
    Object& floor = ground(s, 4000.0f);
    Object* car = nullptr;
    Vehicle* v = nullptr;

    explicit TemplateCarFixture(int index) {
        car = s.system<VehiclePackage>().createCar(index, {0, 0.5f, 0}, glm::quat(1, 0, 0, 0),
                                                   {false, true, true});
        if (car) v = car->get<Vehicle>();
    }
    // Seconds of full throttle from where the car is to a speed, or -1.
    double timeTo(float kmh, double limit = 40.0) {
        v->controlInput = DrivingInput{1, 0, 0, 0};
        for (double at = 0; at < limit; at += TestWorld::step) {
            t.frames(1);
            if (v->speedKmh() >= kmh) return at;
        }
        return -1;
    }
};

TEST(CarTemplates, EachRestsUprightOnItsWheelsAsDrawnAndDrivesForward) {
    TestWorld probe;
    const int count = probe.emptyScene().system<VehiclePackage>().templateCount();
    ASSERT_EQ(count, 8);
    for (int i = 0; i < count; ++i) {
        TemplateCarFixture f(i);
        ASSERT_NE(f.v, nullptr) << "template " << i;
        SCOPED_TRACE(f.car->name());
        // Every car starts with a full tank at the normal rate a fuel station gives back.
        EXPECT_GT(f.v->fuelCapacity, 0.0f);
        EXPECT_EQ(f.v->fuelTank, f.v->fuelCapacity);
        EXPECT_FLOAT_EQ(f.v->fuelConsumption, 0.1f);
        // Where each wheel is drawn in the template, before the physics moves it.
        std::map<Wheel*, float> drawnY;
        auto wheels = f.car->getAllInChildren<Wheel>();
        ASSERT_EQ(wheels.size(), 4u);
        for (Wheel* w : wheels)
            drawnY[w] = w->authoredPosition().y;

        f.t.seconds(2.0);
        EXPECT_GT(f.car->transform().up().y, 0.999f);
        EXPECT_NEAR(f.car->transform().position().y, 0.0f, 0.03f);
        EXPECT_LT(f.v->speedKmh(), 0.3f);
        for (Wheel* w : wheels) {
            EXPECT_TRUE(w->isGrounded()) << w->object().name();
            // The tyre touches the ground, and the wheel hangs about a tenth of a metre
            // under its mount, where the mesh was drawn.
            float bottom = w->transform().position().y - w->radius;
            EXPECT_NEAR(bottom, 0.0f, 0.03f) << w->object().name();
            float hang = drawnY[w] - w->transform().localPosition().y;
            EXPECT_GT(hang, 0.04f) << w->object().name();
            EXPECT_LT(hang, 0.16f) << w->object().name();
        }
        EXPECT_TRUE(f.t.log.errors.empty());

        // Full throttle: off it goes, straight on, and it reaches 100 km/h.
        double to100 = f.timeTo(100.0f);
        ::testing::Test::RecordProperty("to100_" + f.car->name(), std::to_string(to100));
        EXPECT_GT(to100, 3.0);
        EXPECT_LT(to100, 20.0); // the laden van is the slow one
        EXPECT_GT(f.car->transform().position().z, 50.0f);
        EXPECT_NEAR(f.car->transform().position().x, 0.0f, 0.5f);
        EXPECT_GT(f.car->transform().up().y, 0.98f);
    }
}

// Least-squares circle through points on the ground plane: its radius.
float circleRadius(const std::vector<glm::vec2>& points) {
    glm::vec2 mean(0.0f);
    for (auto p : points)
        mean += p / float(points.size());
    // Solve for the centre offset (a, b) from the mean: the linear Kasa fit.
    double suu = 0, svv = 0, suv = 0, suuu = 0, svvv = 0, suvv = 0, svuu = 0;
    for (auto p : points) {
        double u = p.x - mean.x, v = p.y - mean.y;
        suu += u * u;
        svv += v * v;
        suv += u * v;
        suuu += u * u * u;
        svvv += v * v * v;
        suvv += u * v * v;
        svuu += v * u * u;
    }
    double r1 = 0.5 * (suuu + suvv), r2 = 0.5 * (svvv + svuu);
    double det = suu * svv - suv * suv;
    double a = (r1 * svv - r2 * suv) / det, b = (suu * r2 - suv * r1) / det;
    return float(std::sqrt(a * a + b * b + (suu + svv) / double(points.size())));
}

TEST(CarTemplates, FullLockAtWalkingPaceTurnsInAParkingSizedCircle) {
    TestWorld probe;
    const int count = probe.emptyScene().system<VehiclePackage>().templateCount();
    for (int i = 0; i < count; ++i) {
        TemplateCarFixture f(i);
        ASSERT_NE(f.v, nullptr);
        SCOPED_TRACE(f.car->name());
        f.t.seconds(1.0);
        Object& outer = *f.car->find("WheelFL"); // the outside front wheel in a right turn
        std::vector<glm::vec2> body, wheel;
        for (int frame = 0; frame < 60 * 14; ++frame) {
            // Held at about 10 km/h on full right lock.
            float kmh = f.v->speedKmh();
            f.v->controlInput = DrivingInput{kmh < 10.0f ? 0.35f : 0.0f, 0, 1, 0};
            f.t.frames(1);
            if (frame < 60 * 6) continue;
            glm::vec3 c = f.car->transform().position(), w = outer.transform().position();
            body.push_back({c.x, c.z});
            wheel.push_back({w.x, w.z});
            EXPECT_NEAR(f.v->speedKmh(), 10.0f, 2.0f);
        }
        float bodyRadius = circleRadius(body), wheelRadius = circleRadius(wheel);
        ::testing::Test::RecordProperty("turn_" + f.car->name(), std::to_string(bodyRadius) + " " +
                                                                     std::to_string(wheelRadius));
        EXPECT_GT(wheelRadius, 4.5f);
        EXPECT_LT(wheelRadius, 7.0f);
        EXPECT_LT(bodyRadius, wheelRadius);
        EXPECT_GT(f.car->transform().up().y, 0.99f);
    }
}

} // namespace
} // namespace kerbside::test
