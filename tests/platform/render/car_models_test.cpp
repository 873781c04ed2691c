// Every car template shows its glTF model, and every part its components need is one of
// the model's nodes: drawn from the model, once, with the component on it.
#include "platform/data/prefab_data.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/model.h"
#include "platform/scene/scene.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace kerbside::test
