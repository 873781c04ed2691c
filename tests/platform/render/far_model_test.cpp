// A computer car far from the camera is drawn from its coarser model, every part of it, and
// from its own again once near; a car about the switching distance keeps what it shows.
#include "driving/RaceClock.h"
#include "driving/RaceDriver.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/render/far_model.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <string>

namespace kerbside::test {
namespace {

std::size_t triangles(const Object& car) {
    std::size_t n = 0;
    for (const MeshRenderer* r : car.getAllInChildren<MeshRenderer>())
        if (r->meshFile) n += r->meshFile->indices.size() / 3;
    return n;
}

TEST(FarModel, AComputerCarFarOffIsDrawnFromItsCoarserModel) {
    for (const char* course : {"Race", "Sprint"}) {
        SCOPED_TRACE(course);
        TestWorld t;
        Scene& s = t.load(course);
        t.frames(2);
        s.findFirst<RaceClock>()->setEnabled(false);
        const Camera* camera = Camera::main(s);
        ASSERT_NE(camera, nullptr);
        for (const char* path : {"AiCars/AiCar01", "AiCars/AiCar02"}) {
            SCOPED_TRACE(path);
            Object* car = s.findByPath(path);
            ASSERT_NE(car, nullptr);
            car->get<RaceDriver>()->setEnabled(false);
            FarModel* lod = car->get<FarModel>();
            ASSERT_NE(lod, nullptr);
            // Every part drawn from the model found its coarser mesh.
            int modelParts = 0;
            for (const MeshRenderer* r : car->getAllInChildren<MeshRenderer>())
                modelParts += r->meshFile != nullptr;
            EXPECT_GT(modelParts, 20);
            EXPECT_EQ(lod->parts(), modelParts);

            auto placeAt = [&](float metres) {
                const Transform& eye = camera->object().transform();
                glm::vec3 ahead = eye.forward();
                ahead.y = 0.0f;
                car->transform().setPosition(eye.position() + glm::normalize(ahead) * metres);
                if (auto* body = car->get<RigidBody>()) body->setVelocity(glm::vec3(0.0f));
                t.frames(1);
            };
            const std::size_t near = triangles(*car);
            placeAt(lod->distance * 4.0f);
            EXPECT_TRUE(lod->far());
            const std::size_t far = triangles(*car);
            EXPECT_LT(far * 2, near);
            placeAt(lod->distance + 1.0f); // about the distance: still far
            EXPECT_TRUE(lod->far());
            placeAt(6.0f);
            EXPECT_FALSE(lod->far());
            EXPECT_EQ(triangles(*car), near);
            placeAt(lod->distance + 1.0f); // and still near
            EXPECT_FALSE(lod->far());
        }
    }
}

// Low, the level for slow machines, draws the coarser model near as well, and a higher level
// chosen again draws a near car from its own.
TEST(FarModel, LowDrawsTheCoarserModelNearToo) {
    TestWorld t;
    Scene& s = t.load("Race");
    t.frames(2);
    s.findFirst<RaceClock>()->setEnabled(false);
    const Transform& eye = Camera::main(s)->object().transform();
    Object* car = s.findByPath("AiCars/AiCar01");
    ASSERT_NE(car, nullptr);
    car->get<RaceDriver>()->setEnabled(false);
    glm::vec3 ahead = eye.forward();
    ahead.y = 0.0f;
    car->transform().setPosition(eye.position() + glm::normalize(ahead) * 6.0f);
    t.frames(1);
    FarModel* lod = car->get<FarModel>();
    const std::size_t own = triangles(*car);
    ASSERT_FALSE(lod->far());

    t.platform.device->setQualityLevel(0);
    t.frames(1);
    EXPECT_TRUE(lod->far());
    EXPECT_LT(triangles(*car) * 2, own);

    t.platform.device->setQualityLevel(2);
    t.frames(1);
    EXPECT_FALSE(lod->far());
    EXPECT_EQ(triangles(*car), own);
}

} // namespace
} // namespace kerbside::test
