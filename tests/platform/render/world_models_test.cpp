// The open world is dressed from the generated world models: each dressed object is drawn from
// its model, instances of one model share its meshes, and every model stays light enough to
// repeat along the streets.
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/model.h"
#include "platform/render/texture.h"
#include "platform/scene/scene.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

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

// The blocks' walls and windows are textured, and the wall's texels are the same size on every
// block of a style whatever its height: a tile stretched over the whole face would show bricks
// a metre tall on the towers.
TEST(WorldModels, BuildingFacadesAreTexturedAtOneScalePerStyle) {
    TestWorld t;
    const struct {
        const char* style;
        const char* wall;
        int heights[3];
    } styles[] = {{"grey", "FacadeGrey", {40, 44, 75}},
                  {"brick", "FacadeBrick", {50, 58, 62}},
                  {"warm", "FacadeWarm", {28, 34, 0}}};
    auto endsWith = [](const std::string& s, const std::string& tail) {
        return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
    };
    for (const auto& st : styles) {
        // Metres per texel across and up the wall, as measured on the first block.
        float across0 = 0.0f, up0 = 0.0f;
        for (int h : st.heights) {
            if (h == 0) continue;
            std::string file =
                "models/world/building_" + std::string(st.style) + "_" + std::to_string(h) + ".glb";
            SCOPED_TRACE(file);
            std::string error;
            const Model* model = t.assets.get<Model>(file, &error);
            ASSERT_TRUE(model) << error;
            bool sawWall = false, sawWindows = false;
            for (std::size_t m = 0; m < model->meshes.size(); ++m) {
                const Mesh& mesh = *model->meshes[m];
                for (std::size_t slot = 0; slot < mesh.subMeshes.size(); ++slot) {
                    const Material* mat = model->meshMaterials[m][slot];
                    if (!mat) continue;
                    bool isWall = endsWith(mat->name, std::string("#") + st.wall);
                    bool isWindow = endsWith(mat->name, "#Window");
                    if (!isWall && !isWindow) continue;
                    SCOPED_TRACE(mat->name);
                    const Texture* tex = mat->mainTexture();
                    ASSERT_TRUE(tex);
                    ASSERT_GT(tex->width, 0);
                    ASSERT_EQ(tex->rgba.size(), std::size_t(tex->width) * tex->height * 4);
                    // The wall's relief and the lit rooms come with it.
                    const char* extra = isWall ? "_BumpMap" : "_EmissionMap";
                    const Texture* more = mat->getTexture(extra);
                    ASSERT_TRUE(more) << extra;
                    EXPECT_GT(more->width, 0);
                    const SubMesh& sub = mesh.subMeshes[slot];
                    ASSERT_GT(sub.indexCount, 0u);
                    float across = 0.0f, up = 0.0f;
                    for (std::uint32_t i = sub.firstIndex; i < sub.firstIndex + sub.indexCount;
                         i += 3) {
                        std::uint32_t v[3] = {mesh.indices[i], mesh.indices[i + 1],
                                              mesh.indices[i + 2]};
                        if (isWindow) {
                            // A window shows one room of the atlas: a part of the picture, neither
                            // the whole of it nor a single point.
                            glm::vec2 lo = mesh.uvs[v[0]], hi = lo;
                            for (std::uint32_t k : v) {
                                lo = glm::min(lo, mesh.uvs[k]);
                                hi = glm::max(hi, mesh.uvs[k]);
                            }
                            EXPECT_GT(hi.x - lo.x, 0.05f);
                            EXPECT_LE(hi.x - lo.x, 0.5f);
                            EXPECT_LE(hi.y - lo.y, 0.5f);
                            continue;
                        }
                        // Along each edge that runs level or plumb, metres per texel.
                        for (int e = 0; e < 3; ++e) {
                            glm::vec3 d = mesh.positions[v[(e + 1) % 3]] - mesh.positions[v[e]];
                            glm::vec2 duv = mesh.uvs[v[(e + 1) % 3]] - mesh.uvs[v[e]];
                            float flat = std::hypot(d.x, d.z);
                            if (std::abs(d.y) < 1e-3f && flat > 1.0f)
                                across = flat / (std::abs(duv.x) * tex->width);
                            else if (flat < 1e-3f && std::abs(d.y) > 1.0f)
                                up = std::abs(d.y) / (std::abs(duv.y) * tex->height);
                        }
                    }
                    if (isWall) {
                        sawWall = true;
                        // A brick or a mullion is drawn over many texels: millimetres each.
                        EXPECT_GT(across, 0.002f);
                        EXPECT_LT(across, 0.02f);
                        EXPECT_GT(up, 0.002f);
                        EXPECT_LT(up, 0.02f);
                        if (across0 == 0.0f) {
                            across0 = across;
                            up0 = up;
                        }
                        EXPECT_NEAR(across, across0, across0 * 0.01f);
                        EXPECT_NEAR(up, up0, up0 * 0.01f);
                    } else {
                        sawWindows = true;
                    }
                }
            }
            EXPECT_TRUE(sawWall);
            EXPECT_TRUE(sawWindows);
        }
    }
}

} // namespace
} // namespace kerbside::test
