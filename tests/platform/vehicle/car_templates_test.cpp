// Every car template of the catalogue, built as the game builds it, on a flat ground.

#include "platform/physics/physics_fixture.h"
#include "platform/vehicle/vehicle.h"
#include "platform/vehicle/vehicle_package.h"
#include "platform/vehicle/wheel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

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

} // namespace
} // namespace kerbside::test
