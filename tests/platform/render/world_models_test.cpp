// The open world is dressed from the generated world models: each dressed object is drawn from
// its model, instances of one model share its meshes, and every model stays light enough to
// repeat along the streets.
#include "platform/render/mesh_renderer.h"
#include "platform/render/model.h"
#include "platform/scene/scene.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace kerbside::test {
namespace {

// The meshes an object draws from files, its own and its children's.
void fileMeshes(const Object& o, std::set<const Mesh*>& out) {
    for (const MeshRenderer* r : o.getAll<MeshRenderer>())
        if (r->meshFile) out.insert(r->meshFile);
    for (const Object* c : o.children())
        fileMeshes(*c, out);
}

TEST(WorldModels, OpenWorldDressingIsDrawnFromSharedModels) {
    LogCapture log;
    TestWorld t;
    Scene& s = t.load("OpenWorldMap");
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();

    // A group, and one of each kind of thing in it that must come from a model.
    const struct {
        const char* group;
        std::size_t atLeast;
    } groups[] = {
        {"Environment/Buildings", 8},     {"Environment/Woods", 24},
        {"Environment/Beach", 8},         {"StreetLights", 30},
        {"Dressing/Kerbs", 60},           {"Dressing/RoadMarkings", 40},
        {"Dressing/StreetFurniture", 20}, {"Dressing/Fences", 18},
    };
    std::map<const Mesh*, int> uses;
    for (const auto& g : groups) {
        SCOPED_TRACE(g.group);
        Object* group = s.findByPath(g.group);
        ASSERT_TRUE(group);
        std::size_t drawn = 0;
        for (const Object* o : group->children()) {
            std::set<const Mesh*> meshes;
            fileMeshes(*o, meshes);
            if (o->name() == "Sand") continue; // the beach's ground is a plain slab
            if (!o->children().empty() && meshes.empty()) {
                ADD_FAILURE() << o->path() << " is not drawn from a model";
                continue;
            }
            if (!meshes.empty()) ++drawn;
            for (const Mesh* m : meshes)
                ++uses[m];
        }
        EXPECT_GE(drawn, g.atLeast);
    }
    ASSERT_TRUE(s.findByPath("Dressing/Skyline"));
    // Kerbs, markings, trees and lamp posts repeat: their meshes are loaded once and shared.
    int shared = 0;
    for (auto& [mesh, n] : uses)
        if (n >= 10) ++shared;
    EXPECT_GE(shared, 4);
}

TEST(WorldModels, EachModelLoadsWithinItsTriangleBudget) {
    TestWorld t;
    const struct {
        const char* file;
        std::size_t budget;
    } models[] = {
        {"models/world/building_grey_75.glb", 6000},
        {"models/world/building_brick_62.glb", 6000},
        {"models/world/building_warm_34.glb", 6000},
        {"models/world/tree.glb", 1000},
        {"models/world/palm.glb", 1000},
        {"models/world/kerb.glb", 1000},
        {"models/world/road_marking.glb", 100},
        {"models/world/lamp_post.glb", 300},
        {"models/world/bench.glb", 300},
        {"models/world/bin.glb", 300},
        {"models/world/sign.glb", 300},
        {"models/world/fence.glb", 300},
        {"models/world/skyline.glb", 2000},
    };
    for (const auto& m : models) {
        SCOPED_TRACE(m.file);
        std::string error;
        const Model* model = t.assets.get<Model>(m.file, &error);
        ASSERT_TRUE(model) << error;
        EXPECT_GT(model->triangleCount(), 0u);
        EXPECT_LE(model->triangleCount(), m.budget);
    }
}

} // namespace
} // namespace kerbside::test
