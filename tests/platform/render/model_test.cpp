// glTF models: a small model written by the test loads as scene objects under a prefab,
// the prefab's children add to the model's nodes by name, and broken files are refused
// with the file named.
#include "platform/data/prefab_data.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/model.h"
#include "platform/render/texture.h"
#include "platform/scene/scene.h"
#include "support/test_world.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stb_image_write.h>

#include <cstring>
#include <fstream>

namespace kerbside::test {
namespace {

std::string base64(const std::vector<unsigned char>& in) {
    static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < in.size(); i += 3) {
        unsigned v = in[i] << 16 | (i + 1 < in.size() ? in[i + 1] << 8 : 0) |
                     (i + 2 < in.size() ? in[i + 2] : 0);
        out += abc[v >> 18 & 63];
        out += abc[v >> 12 & 63];
        out += i + 1 < in.size() ? abc[v >> 6 & 63] : '=';
        out += i + 2 < in.size() ? abc[v & 63] : '=';
    }
    return out;
}

template <class T> void put(std::vector<unsigned char>& b, std::initializer_list<T> values) {
    for (T v : values) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &v, sizeof(T));
        b.insert(b.end(), bytes, bytes + sizeof(T));
    }
}

// A 2x2 picture: red, green / blue, white.
std::string pngDataUri() {
    const unsigned char px[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    std::vector<unsigned char> png;
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) {
            auto* out = static_cast<std::vector<unsigned char>*>(ctx);
            out->insert(out->end(), static_cast<unsigned char*>(data),
                        static_cast<unsigned char*>(data) + size);
        },
        &png, 2, 2, 4, px, 8);
    return "data:image/png;base64," + base64(png);
}

// A car node at (1, 2, 3) holding a door: one textured triangle, turned a quarter round Y.
nlohmann::json fixtureModel() {
    std::vector<unsigned char> b;
    put<float>(b, {0, 0, 0, 1, 0, 0, 0, 1, 0}); // positions
    put<float>(b, {0, 0, 1, 0, 0, 1, 0, 0, 1}); // normals
    put<float>(b, {0, 0, 1, 0, 0, 1});          // uvs
    put<std::uint16_t>(b, {0, 1, 2, 0});        // indices and padding
    float s = std::sqrt(0.5f);
    return {
        {"asset", {{"version", "2.0"}}},
        {"scene", 0},
        {"scenes", {{{"nodes", {0}}}}},
        {"nodes",
         {{{"name", "Car"}, {"translation", {1, 2, 3}}, {"children", {1}}},
          {{"name", "DoorL"},
           {"translation", {0.9, 0.5, 1.0}},
           {"rotation", {0, s, 0, s}},
           {"mesh", 0}}}},
        {"meshes",
         {{{"name", "Door"},
           {"primitives",
            {{{"attributes", {{"POSITION", 0}, {"NORMAL", 1}, {"TEXCOORD_0", 2}}},
              {"indices", 3},
              {"material", 0}}}}}}},
        {"materials",
         {{{"name", "Paint"},
           {"pbrMetallicRoughness",
            {{"baseColorFactor", {0.8, 0.1, 0.1, 1.0}},
             {"baseColorTexture", {{"index", 0}}},
             {"metallicFactor", 1.0},
             {"roughnessFactor", 0.2}}}}}},
        {"textures", {{{"source", 0}}}},
        {"images", {{{"uri", pngDataUri()}}}},
        {"buffers",
         {{{"byteLength", b.size()},
           {"uri", "data:application/octet-stream;base64," + base64(b)}}}},
        {"bufferViews", {{{"buffer", 0}, {"byteOffset", 0}, {"byteLength", b.size()}}}},
        {"accessors",
         {{{"bufferView", 0},
           {"byteOffset", 0},
           {"componentType", 5126},
           {"count", 3},
           {"type", "VEC3"},
           {"min", {0, 0, 0}},
           {"max", {1, 1, 0}}},
          {{"bufferView", 0},
           {"byteOffset", 36},
           {"componentType", 5126},
           {"count", 3},
           {"type", "VEC3"}},
          {{"bufferView", 0},
           {"byteOffset", 72},
           {"componentType", 5126},
           {"count", 3},
           {"type", "VEC2"}},
          {{"bufferView", 0},
           {"byteOffset", 96},
           {"componentType", 5123},
           {"count", 3},
           {"type", "SCALAR"}}}},
    };
}

struct ModelFiles {
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("kerbside_model_" + std::to_string(::getpid()) + "_" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    ModelFiles() {
        std::filesystem::create_directories(dir / "models");
        std::filesystem::create_directories(dir / "scenes");
        write("scenes/build_list.json", R"({"scenes": []})");
    }
    ~ModelFiles() { std::filesystem::remove_all(dir); }
    void write(const std::string& rel, const std::string& text) {
        std::ofstream(dir / rel, std::ios::binary) << text;
    }
    // A prefab showing `model`, with the given children.
    void prefab(const std::string& model, nlohmann::json children = nlohmann::json::array()) {
        write("p.json",
              nlohmann::json{{"name", "Root"}, {"model", model}, {"children", children}}.dump());
    }
};

Object& instantiate(TestWorld& t, Scene& s) {
    std::string error;
    const PrefabData* p = t.assets.get<PrefabData>("p.json", &error);
    if (!p) throw LoadError(error);
    return s.instantiate(*p, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), nullptr);
}

TEST(Model, LoadsAsSceneObjectsThatPrefabChildrenAddTo) {
    ModelFiles files;
    files.write("models/car.gltf", fixtureModel().dump());
    files.prefab("models/car.gltf", nlohmann::json::parse(R"([
        {"name": "Car", "children": [
            {"name": "DoorL", "components": [
                {"type": "Light", "intensity": 2.0},
                {"type": "MeshRenderer", "castShadows": false}]},
            {"name": "Extra"}]}])"));
    TestWorld t(nullptr, files.dir);
    Scene& s = t.emptyScene();
    Object& root = instantiate(t, s);

    ASSERT_EQ(root.children().size(), 1u);
    Object* car = root.find("Car");
    ASSERT_TRUE(car);
    ASSERT_EQ(car->children().size(), 2u) << "DoorL is the model's node, Extra a new one";
    Object* door = root.find("Car/DoorL");
    ASSERT_TRUE(door);
    // glTF's +X is the model's left: it lands on the game's -X.
    EXPECT_NEAR(glm::distance(car->transform().localPosition(), glm::vec3(-1, 2, 3)), 0, 1e-5f);
    EXPECT_NEAR(glm::distance(door->transform().position(), glm::vec3(-1.9f, 2.5f, 4)), 0, 1e-5f);
    // A quarter turn about Y stays a quarter turn, mirrored: +Z turns to -X.
    glm::vec3 fwd = door->transform().rotation() * glm::vec3(0, 0, 1);
    EXPECT_NEAR(glm::distance(fwd, glm::vec3(-1, 0, 0)), 0, 1e-5f);

    ASSERT_EQ(door->getAll<MeshRenderer>().size(), 1u) << "the override sets the model's own";
    MeshRenderer* r = door->get<MeshRenderer>();
    EXPECT_FALSE(r->castShadows);
    ASSERT_TRUE(r->meshFile);
    EXPECT_EQ(r->meshFile->triangleCount(), 1u);
    EXPECT_EQ(r->meshFile->positions[1], glm::vec3(-1, 0, 0));
    ASSERT_EQ(r->meshFile->subMeshes.size(), 1u);
    ASSERT_EQ(door->get<Light>()->intensity, 2.0f);

    ASSERT_EQ(r->slotCount(), 1u);
    Material* m = r->sharedMaterial(0);
    ASSERT_TRUE(m);
    EXPECT_NEAR(glm::distance(m->color(), glm::vec4(0.8f, 0.1f, 0.1f, 1.0f)), 0, 1e-5f);
    EXPECT_FLOAT_EQ(m->getFloat("_Metallic"), 1.0f);
    EXPECT_FLOAT_EQ(m->getFloat("_Glossiness"), 0.8f);
    EXPECT_GT(m->getFloat("_ReflectionStrength"), 0.3f) << "polished metal mirrors the sky";
    Texture* tex = m->mainTexture();
    ASSERT_TRUE(tex);
    ASSERT_EQ(tex->width, 2);
    ASSERT_EQ(tex->rgba.size(), 16u);
    EXPECT_EQ(tex->rgba[4 + 1], 255) << "second pixel green";
    EXPECT_EQ(tex->rgba[8 + 2], 255) << "third pixel blue";
}

TEST(Model, ANodesExtrasSayWhetherItCastsAndTakesShadows) {
    ModelFiles files;
    nlohmann::json m = fixtureModel();
    m["nodes"][1]["extras"] = {{"castShadows", false}, {"note", "other extras are left alone"}};
    files.write("models/kerb.gltf", m.dump());
    files.prefab("models/kerb.gltf");
    TestWorld t(nullptr, files.dir);
    Object& root = instantiate(t, t.emptyScene());
    auto renderers = root.scene().findAll<MeshRenderer>(true);
    ASSERT_EQ(renderers.size(), 1u);
    EXPECT_FALSE(renderers[0]->castShadows);
    EXPECT_TRUE(renderers[0]->receiveShadows);
}

TEST(Model, BrokenFilesAreRefusedByName) {
    auto withAccessorCount = [](int count) {
        nlohmann::json m = fixtureModel();
        m["accessors"][0]["count"] = count;
        return m.dump();
    };
    auto withImage = [](const std::string& uri) {
        nlohmann::json m = fixtureModel();
        m["images"][0]["uri"] = uri;
        return m.dump();
    };
    auto withChild = [](int child) {
        nlohmann::json m = fixtureModel();
        m["nodes"][1]["children"] = {child};
        return m.dump();
    };
    auto withExtras = [](nlohmann::json extras) {
        nlohmann::json m = fixtureModel();
        m["nodes"][1]["extras"] = extras;
        return m.dump();
    };
    const struct {
        const char* what;
        std::string text;
        const char* says;
    } cases[] = {
        {"not glTF at all", "{ this is not json", "not a readable glTF model"},
        {"vertices past the buffer", withAccessorCount(1000), "mesh \"Door\""},
        {"an image outside the data folder", withImage("../../secret.png"), "cannot be read"},
        {"a node that is its own ancestor", withChild(0), "node \"Car\""},
        {"a shadow extra that is not true or false", withExtras({{"castShadows", "no"}}),
         "node \"DoorL\": extras \"castShadows\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ModelFiles files;
        files.write("models/broken.gltf", c.text);
        files.prefab("models/broken.gltf");
        TestWorld t(nullptr, files.dir);
        Scene& s = t.emptyScene();
        try {
            instantiate(t, s);
            ADD_FAILURE() << "loaded";
        } catch (const LoadError& e) {
            std::string msg = e.what();
            EXPECT_NE(msg.find("p.json"), std::string::npos) << msg;
            EXPECT_NE(msg.find("/model"), std::string::npos) << msg;
            EXPECT_NE(msg.find("models/broken.gltf"), std::string::npos) << msg;
            EXPECT_NE(msg.find(c.says), std::string::npos) << msg;
        }
        EXPECT_TRUE(s.findAll<MeshRenderer>(true).empty()) << "nothing half-built is left";
    }
}

} // namespace
} // namespace kerbside::test
