// A computer car far from the camera is drawn from its coarser model, every part of it, and
// from its own again once near; a car about the switching distance keeps what it shows.
// A car with a coarser model casts the sun's shadow from it, near or far.
#include "driving/RaceClock.h"
#include "driving/RaceDriver.h"
#include "platform/data/prefab_data.h"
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
#include <vector>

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

TEST(FarModel, ACarCastsItsShadowFromItsCoarserModelNearAndFar) {
    TestWorld t;
    Scene& s = t.emptyScene();
    for (const char* car : {"coupe", "muscle", "rally", "sedan", "race/ai_coupe"}) {
        SCOPED_TRACE(car);
        const PrefabData* prefab =
            t.assets.get<PrefabData>(std::string("prefabs/cars/") + car + ".json");
        ASSERT_TRUE(prefab);
        Object& root = s.instantiate(*prefab, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
        t.frames(1);
        const FarModel* lod = root.get<FarModel>();
        ASSERT_NE(lod, nullptr);
        // The body's parts cast from the coarser model; fitted parts (rims) from their own.
        int lighter = 0;
        std::size_t shown = 0, cast = 0;
        for (const MeshRenderer* r : root.getAllInChildren<MeshRenderer>()) {
            if (!r->meshFile) continue;
            const Mesh* shadow = r->shadowMesh ? r->shadowMesh : r->meshFile;
            EXPECT_EQ(shadow->subMeshes.size(), r->meshFile->subMeshes.size());
            lighter += r->shadowMesh != nullptr;
            shown += r->meshFile->indices.size();
            cast += shadow->indices.size();
        }
        EXPECT_FALSE(lod->far());
        EXPECT_GT(lighter, 20);
        EXPECT_EQ(lighter, lod->parts());
        EXPECT_LT(cast * 3, shown * 2) << cast << " of " << shown;
        s.destroy(root);
        t.frames(1);
    }
}

// Low, the level for slow machines, draws a computer car from its coarser model near as well,
// and a higher level chosen again from its own; the player's car keeps its own near at Low.
TEST(FarModel, LowDrawsAComputerCarsCoarserModelNearButNeverThePlayersCar) {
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
    std::vector<FarModel*> players;
    for (FarModel* m : s.findAll<FarModel>())
        if (!m->object().compareTag("aiCar")) players.push_back(m);
    EXPECT_FALSE(players.empty());
    for (FarModel* m : players)
        EXPECT_FALSE(m->far()) << m->object().name();

    t.platform.device->setQualityLevel(2);
    t.frames(1);
    EXPECT_FALSE(lod->far());
    EXPECT_EQ(triangles(*car), own);
}

} // namespace
} // namespace kerbside::test
