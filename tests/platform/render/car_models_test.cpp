// Every car template shows its glTF model, and every part its components need is one of
// the model's nodes: drawn from the model, once, with the component on it.
#include "platform/data/prefab_data.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/model.h"
#include "platform/scene/scene.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <limits>
#include <optional>
#include <set>

namespace kerbside::test {
namespace {

const char* const cars[] = {"coupe",  "hatchback", "sedan", "pickup",
                            "muscle", "roadster",  "van",   "rally"};

// The parts and what each carries there ("" when only its mesh matters).
const struct {
    const char* path;
    const char* component;
} parts[] = {
    {"Body/Chassis", ""},
    {"WheelFL", "Wheel"},
    {"WheelFR", "Wheel"},
    {"WheelRL", "Wheel"},
    {"WheelRR", "Wheel"},
    {"Tuning/Shell/Paint", "BodyColorLoader"},
    {"Tuning/Shell/DoorL/Panel", "BodyColorLoader"},
    {"Tuning/Shell/DoorR/Panel", "BodyColorLoader"},
    {"Tuning/Shell/Hood/Panel", "BodyColorLoader"},
    {"Tuning/Shell/Boot/Panel", "BodyColorLoader"},
    {"Tuning/Shell/FuelFlap/Panel", "BodyColorLoader"},
    {"Tuning/Shell/Sunroof/Panel", ""},
    {"Tuning/Glass/Windscreen", "WindowsColorLoader"},
    {"Tuning/Lights/LampL", ""},
    {"Tuning/Lights/LampR", ""},
    {"Tuning/Lights/TailL", ""},
    {"Tuning/Lights/TailR", ""},
    {"Tuning/Plates/Front", ""},
    {"Tuning/Plates/Back", ""},
};

void noTwins(const Object& o) {
    std::set<std::string> names;
    for (const Object* c : o.children()) {
        EXPECT_TRUE(names.insert(c->name()).second) << c->path() << " appears twice";
        noTwins(*c);
    }
}

TEST(CarModels, EveryCarShowsItsModelWithEachPartOnItsNode) {
    TestWorld t;
    Scene& s = t.emptyScene();
    for (const char* car : cars) {
        SCOPED_TRACE(car);
        std::string file = std::string("prefabs/cars/") + car + ".json";
        const PrefabData* prefab = t.assets.get<PrefabData>(file);
        ASSERT_TRUE(prefab);
        std::string error;
        const Model* model =
            t.assets.get<Model>(std::string("models/cars/") + car + ".glb", &error);
        ASSERT_TRUE(model) << error;
        EXPECT_LE(model->triangleCount(), 30000u);
        EXPECT_GE(model->triangleCount(), 15000u);

        Object& root = s.instantiate(*prefab, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
        noTwins(root);
        for (const auto& p : parts) {
            SCOPED_TRACE(p.path);
            Object* o = root.find(p.path);
            ASSERT_TRUE(o);
            auto renderers = o->getAll<MeshRenderer>();
            ASSERT_EQ(renderers.size(), 1u);
            EXPECT_TRUE(renderers[0]->meshFile) << "drawn as a primitive, not the model";
            if (*p.component) {
                EXPECT_TRUE(o->component(p.component));
            }
        }
        // Nothing of the body is left a box: every renderer there draws the model.
        for (const char* under : {"Body", "Tuning/Shell", "Tuning/Glass", "Tuning/Plates"})
            for (MeshRenderer* r : root.find(under)->getAllInChildren<MeshRenderer>(true))
                EXPECT_TRUE(r->meshFile) << r->object().path();
        s.destroy(root);
        t.frames(1);
    }
}

// What a ray straight down from above the car at (x, z) meets first: the part's path under the
// car, or nothing. Parts under `skip` are looked through.
std::optional<std::string> firstHitFromAbove(Object& car, float x, float z,
                                             const std::string& skip) {
    glm::vec3 from(x, 10.0f, z), dir(0.0f, -1.0f, 0.0f);
    float best = std::numeric_limits<float>::max();
    std::optional<std::string> hit;
    for (MeshRenderer* r : car.getAllInChildren<MeshRenderer>()) {
        if (!r->meshFile) continue;
        std::string path = r->object().path().substr(car.path().size() + 1);
        if (path.rfind(skip, 0) == 0) continue;
        const Mesh& m = *r->meshFile;
        glm::mat4 world = r->object().transform().worldMatrix();
        for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
            glm::vec3 a = world * glm::vec4(m.positions[m.indices[i]], 1.0f);
            glm::vec3 b = world * glm::vec4(m.positions[m.indices[i + 1]], 1.0f);
            glm::vec3 c = world * glm::vec4(m.positions[m.indices[i + 2]], 1.0f);
            // Moeller-Trumbore.
            glm::vec3 e1 = b - a, e2 = c - a, p = glm::cross(dir, e2);
            float det = glm::dot(e1, p);
            if (std::abs(det) < 1e-9f) continue;
            glm::vec3 t0 = from - a;
            float u = glm::dot(t0, p) / det;
            if (u < 0.0f || u > 1.0f) continue;
            glm::vec3 q = glm::cross(t0, e1);
            float v = glm::dot(dir, q) / det;
            if (v < 0.0f || u + v > 1.0f) continue;
            float t = glm::dot(e2, q) / det;
            if (t > 0.0f && t < best) {
                best = t;
                hit = path;
            }
        }
    }
    return hit;
}

// Seen from above, the middle of every closed car's cabin is its painted roof: no glass, no
// gap down into the seats (the roadster is open by design).
TEST(CarModels, ClosedCarsHaveAPaintedRoof) {
    TestWorld t;
    Scene& s = t.emptyScene();
    for (const char* car : cars) {
        if (std::string(car) == "roadster") continue;
        SCOPED_TRACE(car);
        const PrefabData* prefab =
            t.assets.get<PrefabData>(std::string("prefabs/cars/") + car + ".json");
        ASSERT_TRUE(prefab);
        Object& root = s.instantiate(*prefab, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
        Object* cabin = root.find("Body/Cabin");
        if (!cabin) cabin = root.find("Body/Box");
        ASSERT_TRUE(cabin);
        glm::vec3 c = cabin->transform().position();
        for (float x : {-0.3f, 0.0f, 0.3f})
            for (float dz : {-0.1f, 0.1f}) {
                SCOPED_TRACE(testing::Message() << "x " << x << " z " << c.z + dz);
                // A sunroof's glass sits on the roof, not in place of it.
                std::optional<std::string> hit =
                    firstHitFromAbove(root, x, c.z + dz, "Tuning/Shell/Sunroof");
                ASSERT_TRUE(hit) << "nothing over the seats";
                EXPECT_EQ(*hit, "Tuning/Shell/Paint");
            }
        s.destroy(root);
        t.frames(1);
    }
}

// The parking levels' cones, barriers and parked cars: the level's parts land on the
// model's nodes, and the level's paint goes onto the model's body.
TEST(WorldModels, ParkingLevelDressingComesFromModels) {
    TestWorld t;
    Scene& s = t.load("OpenWorldMap");
    Object* level = nullptr;
    for (MeshRenderer* r : s.findAll<MeshRenderer>(true))
        for (Object* o = &r->object(); o && !level; o = o->parent())
            if (o->name() == "ParkLevel12") level = o;
    ASSERT_TRUE(level);
    Object* car = level->find("Obstacles/ParkedCarLeft");
    ASSERT_TRUE(car);
    for (const char* part : {"Body", "Cabin", "AlarmLightL", "AlarmLightR", "Wheels"}) {
        SCOPED_TRACE(part);
        Object* o = car->find(part);
        ASSERT_TRUE(o);
        ASSERT_EQ(o->getAll<MeshRenderer>().size(), 1u);
        EXPECT_TRUE(o->get<MeshRenderer>()->meshFile);
    }
    Material* paint = car->find("Body")->get<MeshRenderer>()->sharedMaterial(0);
    ASSERT_TRUE(paint);
    EXPECT_EQ(paint->name, "materials/levels/parked_car.json");
    int cones = 0;
    for (MeshRenderer* r : level->getAllInChildren<MeshRenderer>(true)) {
        EXPECT_TRUE(r->meshFile || r->primitive != "cone") << r->object().path();
        if (r->object().name() == "Cone") ++cones;
    }
    EXPECT_GT(cones, 0);
}

} // namespace
} // namespace kerbside::test
