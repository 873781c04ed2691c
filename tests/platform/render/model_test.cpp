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

#include <cmath>
#include <cstring>
#include <fstream>

namespace kerbside::test {
namespace {

// Packs three bytes into 24 bits and writes them as four 6-bit letters. Bytes missing at the end
// count as zero, and '=' stands where a letter would carry none of the input. The single byte 77
// gives 19, 16 and two pads: "TQ==".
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

// Appends the raw bytes of each value in the machine's own order, which matches glTF's
// little-endian buffers on a little-endian machine. Callers name T themselves, so that
// whole-number literals are stored as floats or 16-bit indices and not as ints.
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
    // stb hands over the encoded bytes through a callback without captures, so the vector travels
    // as the context pointer. The last argument is the row stride: 2 pixels of 4 bytes make 8.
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
    // The accessors below repeat this layout as byte offsets: positions at 0 (9 floats, 36 bytes),
    // normals at 36, uvs at 72 (6 floats, 24 bytes), indices at 96. Changing one block moves all
    // that follow it, and their offsets must move too.
    std::vector<unsigned char> b;
    put<float>(b, {0, 0, 0, 1, 0, 0, 0, 1, 0}); // positions
    put<float>(b, {0, 0, 1, 0, 0, 1, 0, 0, 1}); // normals
    put<float>(b, {0, 0, 1, 0, 0, 1});          // uvs
    // Three indices take 6 bytes; the fourth rounds the buffer up to 104 bytes, and the accessor's
    // count of 3 leaves it unread.
    put<std::uint16_t>(b, {0, 1, 2, 0});        // indices and padding
    // The sine and cosine of 45 degrees are both sqrt(0.5). glTF writes a rotation as x, y, z, w,
    // so (0, s, 0, s) is 90 degrees about Y.
    float s = std::sqrt(0.5f);
    // nlohmann turns a braced list into an object when each item is a pair starting with a string,
    // and into an array otherwise. An array holding one object therefore needs an extra pair of
    // braces, which must survive any edit here.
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

// The fixture's door made a unit quad in glTF's XY plane facing +Z, corners (0,0), (1,0),
// (1,1), (0,1) with the given uvs and, when given, TANGENTs; its paint gets the picture as
// a normal map of scale 0.5.
nlohmann::json quadModel(const std::vector<glm::vec2>& uv,
                         const std::vector<glm::vec4>& tangents = {}) {
    // Keeps the fixture's nodes, material and picture, and swaps the geometry: a new buffer with
    // accessors to match. The mesh still reads accessors 0 to 3 for position, normal, uv and
    // indices, so their order has to stay the same.
    nlohmann::json m = fixtureModel();
    std::vector<unsigned char> b;
    // Four corners of 12 bytes put the normals at 48 and the uvs at 96. Four uvs of 8 bytes then
    // end at 128, where the tangents start, so callers must pass exactly four uvs, and four
    // tangents or none.
    put<float>(b, {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0});
    put<float>(b, {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1});
    for (glm::vec2 t : uv)
        put<float>(b, {t.x, t.y});
    for (glm::vec4 t : tangents)
        put<float>(b, {t.x, t.y, t.z, t.w});
    // The indices start at 128 without tangents and at 192 with them, so the offset is taken from
    // the buffer's size and not written as a number.
    std::size_t indexAt = b.size();
    // Two triangles share the diagonal from corner 0 to corner 2. Both run counter-clockwise seen
    // from +Z, which agrees with the normals.
    put<std::uint16_t>(b, {0, 1, 2, 0, 2, 3});
    auto accessor = [](std::size_t offset, int type, const char* shape, int count) {
        return nlohmann::json{{"bufferView", 0},
                              {"byteOffset", offset},
                              {"componentType", type},
                              {"count", count},
                              {"type", shape}};
    };
    m["accessors"] = {accessor(0, 5126, "VEC3", 4), accessor(48, 5126, "VEC3", 4),
                      accessor(96, 5126, "VEC2", 4), accessor(indexAt, 5123, "SCALAR", 6)};
    // glTF requires min and max on an accessor used for positions.
    m["accessors"][0]["min"] = {0, 0, 0};
    m["accessors"][0]["max"] = {1, 1, 0};
    auto& attributes = m["meshes"][0]["primitives"][0]["attributes"];
    // Tangents are appended as accessor 4, after the four the fixture's mesh already refers to.
    // With none given the attribute is left out altogether, and the loader has to work the
    // tangents out.
    if (!tangents.empty()) {
        m["accessors"].push_back(accessor(128, 5126, "VEC4", 4));
        attributes["TANGENT"] = 4;
    }
    m["buffers"][0] = {{"byteLength", b.size()},
                       {"uri", "data:application/octet-stream;base64," + base64(b)}};
    // The view has to grow along with the buffer, or the later accessors would reach past its end.
    m["bufferViews"][0]["byteLength"] = b.size();
    m["materials"][0]["normalTexture"] = {{"index", 0}, {"scale", 0.5}};
    return m;
}

// A data folder on disk that lasts as long as this object. The process id and test name keep tests
// running side by side out of each other's files. It must be made inside a running test, since
// outside one there is no current test to name. Tests declare it before their TestWorld, so the
// world goes first and the folder after it.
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
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before anything loads it. Binary mode keeps a PNG's bytes unchanged. Folders are not created
    // here: the parent of `rel` must already exist.
    void write(const std::string& rel, const std::string& text) {
        std::ofstream(dir / rel, std::ios::binary) << text;
    }
    // A prefab showing `model`, with the given children.
    void prefab(const std::string& model, nlohmann::json children = nlohmann::json::array()) {
        write("p.json",
              nlohmann::json{{"name", "Root"}, {"model", model}, {"children", children}}.dump());
    }
};

// Needs "p.json" to have been written by ModelFiles::prefab. A prefab that fails to load becomes a
// LoadError, so a test can catch it with the same handler as an error thrown while instantiating.
// The root stands at the origin unturned, which lets tests compare world positions directly with
// the model's own.
Object& instantiate(TestWorld& t, Scene& s) {
    std::string error;
    const PrefabData* p = t.assets.get<PrefabData>("p.json", &error);
    if (!p) throw LoadError(error);
    return s.instantiate(*p, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), nullptr);
}

TEST(Model, LoadsAsSceneObjectsThatPrefabChildrenAddTo) {
    ModelFiles files;
    files.write("models/car.gltf", fixtureModel().dump());
    // "Car" and "DoorL" repeat names of the model's nodes and so add to those nodes, while "Extra"
    // matches none and becomes a new object.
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
    // The car is not turned, so the offsets simply add: (1, 2, 3) + (0.9, 0.5, 1) = (1.9, 2.5, 4),
    // then X changes sign.
    EXPECT_NEAR(glm::distance(door->transform().position(), glm::vec3(-1.9f, 2.5f, 4)), 0, 1e-5f);
    // A quarter turn about Y stays a quarter turn, mirrored: +Z turns to -X.
    glm::vec3 fwd = door->transform().rotation() * glm::vec3(0, 0, 1);
    EXPECT_NEAR(glm::distance(fwd, glm::vec3(-1, 0, 0)), 0, 1e-5f);

    ASSERT_EQ(door->getAll<MeshRenderer>().size(), 1u) << "the override sets the model's own";
    MeshRenderer* r = door->get<MeshRenderer>();
    EXPECT_FALSE(r->castShadows);
    ASSERT_TRUE(r->meshFile);
    EXPECT_EQ(r->meshFile->triangleCount(), 1u);
    // Vertices are mirrored as well as nodes: the file's second corner is (1, 0, 0).
    EXPECT_EQ(r->meshFile->positions[1], glm::vec3(-1, 0, 0));
    ASSERT_EQ(r->meshFile->subMeshes.size(), 1u);
    ASSERT_EQ(door->get<Light>()->intensity, 2.0f);

    ASSERT_EQ(r->slotCount(), 1u);
    Material* m = r->sharedMaterial(0);
    ASSERT_TRUE(m);
    EXPECT_NEAR(glm::distance(m->color(), glm::vec4(0.8f, 0.1f, 0.1f, 1.0f)), 0, 1e-5f);
    EXPECT_FLOAT_EQ(m->getFloat("_Metallic"), 1.0f);
    // Glossiness is the opposite of roughness: 1 - 0.2 = 0.8.
    EXPECT_FLOAT_EQ(m->getFloat("_Glossiness"), 0.8f);
    EXPECT_GT(m->getFloat("_ReflectionStrength"), 0.3f) << "polished metal mirrors the sky";
    Texture* tex = m->mainTexture();
    ASSERT_TRUE(tex);
    ASSERT_EQ(tex->width, 2);
    ASSERT_EQ(tex->rgba.size(), 16u);
    // Pixels are 4 bytes each, top row first, so the second starts at byte 4 and the third, which
    // opens the lower row, at byte 8. A picture loaded upside down would fail here.
    EXPECT_EQ(tex->rgba[4 + 1], 255) << "second pixel green";
    EXPECT_EQ(tex->rgba[8 + 2], 255) << "third pixel blue";
}

// A picture file named by several models (and asked for directly, as a material does) is
// decoded once: every user holds the same pixels, so the renderer uploads it once too.
TEST(Model, APictureFileNamedByManyModelsIsDecodedOnce) {
    ModelFiles files;
    // The picture is needed as a real file this time, so the data URI loses its prefix and the
    // rest is decoded back into bytes.
    std::string png = pngDataUri().substr(std::string("data:image/png;base64,").size());
    std::vector<unsigned char> bytes;
    // The inverse of the alphabet in base64(). Whatever is not matched falls to 63, the value of
    // '/'; that would include '=', so the loop tests for padding before decoding the last two
    // letters.
    auto decode64 = [](char c) {
        return c >= 'A' && c <= 'Z'   ? c - 'A'
               : c >= 'a' && c <= 'z' ? c - 'a' + 26
               : c >= '0' && c <= '9' ? c - '0' + 52
               : c == '+'             ? 62
                                      : 63;
    };
    for (std::size_t i = 0; i + 3 < png.size(); i += 4) {
        // Four letters rebuild 24 bits, and each '=' means one byte less to write. "TQ==" gives 19
        // << 18 | 16 << 12, which is 77 << 16, so the single byte 77 comes out.
        unsigned v = decode64(png[i]) << 18 | decode64(png[i + 1]) << 12;
        if (png[i + 2] != '=') v |= decode64(png[i + 2]) << 6;
        if (png[i + 3] != '=') v |= decode64(png[i + 3]);
        bytes.push_back(v >> 16 & 255);
        if (png[i + 2] != '=') bytes.push_back(v >> 8 & 255);
        if (png[i + 3] != '=') bytes.push_back(v & 255);
    }
    std::filesystem::create_directories(files.dir / "textures");
    files.write("textures/wall.png", std::string(bytes.begin(), bytes.end()));
    nlohmann::json m = fixtureModel();
    // The path is relative to the model's own folder. From "models/" it leads to the same file as
    // "textures/wall.png", and the two spellings have to end up as one asset for the pointers
    // below to match.
    m["images"][0]["uri"] = "../textures/wall.png";
    files.write("models/a.gltf", m.dump());
    files.write("models/b.gltf", m.dump());
    TestWorld t(nullptr, files.dir);
    std::string error;
    const Model* a = t.assets.get<Model>("models/a.gltf", &error);
    const Model* b = t.assets.get<Model>("models/b.gltf", &error);
    ASSERT_TRUE(a && b) << error;
    ASSERT_EQ(a->textures.size(), 1u);
    Texture* direct = t.assets.get<Texture>("textures/wall.png", &error);
    // Pointers are compared, not pixels: two equal copies would still mean two decodes.
    EXPECT_EQ(a->textures[0], b->textures[0]);
    EXPECT_EQ(a->textures[0], direct);
    // A picture that comes from a shared file is not also held among the model's own textures.
    EXPECT_TRUE(a->ownTextures.empty());
    ASSERT_EQ(direct->width, 2);
    EXPECT_EQ(direct->rgba[4 + 1], 255) << "second pixel green";
}

TEST(Model, ANodesExtrasSayWhetherItCastsAndTakesShadows) {
    ModelFiles files;
    nlohmann::json m = fixtureModel();
    // Node 1 is the door, the one with a mesh. An unknown key beside the known one must not stop
    // the load, and the shadow setting left unsaid stays true.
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

// Each case breaks one thing in a model that otherwise loads, so the refusal can come from nothing
// else. The helpers return the whole file as text, since the first case is not JSON at all.
TEST(Model, BrokenFilesAreRefusedByName) {
    auto withAccessorCount = [](int count) {
        nlohmann::json m = fixtureModel();
        // 1000 positions of 12 bytes would need 12000 bytes, where the buffer has 104.
        m["accessors"][0]["count"] = count;
        return m.dump();
    };
    auto withImage = [](const std::string& uri) {
        nlohmann::json m = fixtureModel();
        // Two steps up from "models/" leave the data folder, unlike the single step in the wall
        // picture's path above.
        m["images"][0]["uri"] = uri;
        return m.dump();
    };
    auto withChild = [](int child) {
        nlohmann::json m = fixtureModel();
        // Node 0 already has node 1 as its child, so giving node 1 the child 0 closes a loop that
        // a plain walk down the tree would never leave.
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
        // Folder and world are made anew for each case, so no file or loaded asset carries over
        // from the one before.
        ModelFiles files;
        files.write("models/broken.gltf", c.text);
        files.prefab("models/broken.gltf");
        TestWorld t(nullptr, files.dir);
        Scene& s = t.emptyScene();
        // Reaching the line after instantiate() means the broken file was accepted, which has to
        // count as a failure. An exception of another type is not caught here and fails the test
        // as well.
        try {
            instantiate(t, s);
            ADD_FAILURE() << "loaded";
        } catch (const LoadError& e) {
            // The message must lead from the outside in: the prefab file, the field in it, the
            // model that field names, and then the reason.
            std::string msg = e.what();
            EXPECT_NE(msg.find("p.json"), std::string::npos) << msg;
            EXPECT_NE(msg.find("/model"), std::string::npos) << msg;
            EXPECT_NE(msg.find("models/broken.gltf"), std::string::npos) << msg;
            EXPECT_NE(msg.find(c.says), std::string::npos) << msg;
        }
        EXPECT_TRUE(s.findAll<MeshRenderer>(true).empty()) << "nothing half-built is left";
    }
}

// The door's mesh as the game loads it.
const Mesh& loadQuad(const nlohmann::json& model, std::unique_ptr<Model>& keep) {
    // The model is parsed from memory, with no files written. This world ends on return while the
    // mesh lives on inside `keep`, so the caller must hold `keep` for as long as it uses the
    // reference.
    TestWorld t;
    std::string text = model.dump(), error;
    keep = Model::parse(t.assets, "models/quad.gltf", {text.begin(), text.end()}, error);
    if (!keep) throw LoadError(error);
    return *keep->meshes.at(0);
}

// Up the picture is towards smaller v: +Y for these uvs, whichever way u runs. The loader
// mirrors X, so glTF's +X (the first case's +u) is the game's -X.
TEST(Model, WorkedOutTangentsFollowUAndTurnWithMirroredUvs) {
    // In the last two rows the uvs span no area, as in edges (1, 1) and (2, 2), where 1 * 2 - 2 *
    // 1 = 0. Dividing by that would give NaN or infinity.
    const struct {
        const char* what;
        std::vector<glm::vec2> uv;
        glm::vec3 alongU; // zero: no direction to follow
        float handedness;
    } cases[] = {
        {"u along glTF's +X", {{0, 1}, {1, 1}, {1, 0}, {0, 0}}, {-1, 0, 0}, -1},
        {"u mirrored", {{1, 1}, {0, 1}, {0, 0}, {1, 0}}, {1, 0, 0}, 1},
        {"every corner the same uv",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}},
         glm::vec3(0.0f),
         0},
        {"uvs along one line", {{0, 0}, {1, 1}, {2, 2}, {1, 1}}, glm::vec3(0.0f), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<Model> keep;
        const Mesh& m = loadQuad(quadModel(c.uv), keep);
        // Fatal, because the loop below indexes the tangents by vertex.
        ASSERT_EQ(m.tangents.size(), m.vertexCount());
        for (std::size_t i = 0; i < m.vertexCount(); ++i) {
            glm::vec4 t = m.tangents[i];
            glm::vec3 n = m.normals[i];
            ASSERT_TRUE(std::isfinite(t.x) && std::isfinite(t.y) && std::isfinite(t.z)) << i;
            EXPECT_NEAR(glm::length(glm::vec3(t)), 1.0f, 1e-5f) << i;
            EXPECT_NEAR(glm::dot(glm::vec3(t), n), 0.0f, 1e-5f) << i;
            EXPECT_EQ(std::abs(t.w), 1.0f) << i;
            // Without a direction to follow, a finite unit tangent at right angles to the normal
            // is enough, with w either 1 or -1. The handedness of 0 in those rows is never
            // compared.
            if (c.alongU == glm::vec3(0.0f)) continue;
            EXPECT_NEAR(glm::distance(glm::vec3(t), c.alongU), 0.0f, 1e-5f) << i;
            EXPECT_EQ(t.w, c.handedness) << i;
            // Rebuilds the third axis from the other two. For the first case cross(+Z, -X) is -Y,
            // and w = -1 turns it to +Y; with u mirrored, cross(+Z, +X) is already +Y and w stays
            // 1.
            glm::vec3 up = t.w * glm::cross(n, glm::vec3(t));
            EXPECT_NEAR(glm::distance(up, glm::vec3(0, 1, 0)), 0.0f, 1e-5f) << i;
        }
    }
}

TEST(Model, GivenTangentsAreMirroredLikeWorkedOutOnes) {
    const std::vector<glm::vec2> uv = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    // Four separate owners, because the meshes are compared with one another and each reference
    // needs its model alive until the end.
    std::unique_ptr<Model> a, b, c, d;
    const Mesh& worked = loadQuad(quadModel(uv), a);
    // glTF's tangent for these uvs: +X, with cross(normal, +X) = +Y up the picture.
    const Mesh& given = loadQuad(quadModel(uv, std::vector<glm::vec4>(4, {1, 0, 0, 1})), b);
    // Mirroring X flips both the x and the w of a given tangent: (1, 0, 0, 1) becomes (-1, 0, 0,
    // -1), the same as the one worked out from the uvs.
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(given.tangents[i], worked.tangents[i]) << i;
    // An authored tangent is kept as written, not worked out again.
    const Mesh& turned = loadQuad(quadModel(uv, std::vector<glm::vec4>(4, {0, 1, 0, -1})), c);
    // This tangent has no X to flip, so the change of w from -1 to 1 is all that the mirroring
    // does to it.
    EXPECT_EQ(turned.tangents[2], glm::vec4(0, 1, 0, 1));
    // One along the normal gives no direction: worked out instead, never NaN.
    const Mesh& along = loadQuad(quadModel(uv, std::vector<glm::vec4>(4, {0, 0, 1, 1})), d);
    EXPECT_EQ(along.tangents[1], worked.tangents[1]);

    // The model owns its materials, so the paint can still be read though the world that loaded it
    // is gone. The scale of 0.5 comes from the normalTexture entry in quadModel().
    Material* paint = a->materials.at(0).get();
    EXPECT_TRUE(paint->getTexture("_BumpMap"));
    EXPECT_FLOAT_EQ(paint->getFloat("_BumpScale"), 0.5f);
}

} // namespace
} // namespace kerbside::test
