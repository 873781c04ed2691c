// Materials from files, and the shared-versus-own-copy rule of renderer material slots.
#include "platform/data/assets.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/screen_capture.h"
#include "platform/render/texture.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace kerbside {
namespace {

namespace fs = std::filesystem;

// Gives a test its own temporary data folder with one small texture in it and deletes the folder
// afterwards.
class MaterialFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so two tests of this fixture do not write into the
        // same folder.
        root = fs::temp_directory_path() /
               ("kerbside_material_" +
                std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(root / "materials");
        fs::create_directories(root / "textures");
        // Four pixels of four bytes each: writePng refuses a buffer whose size does not match the
        // width and height.
        std::vector<std::uint8_t> px(2 * 2 * 4, 200);
        ASSERT_TRUE(writePng((root / "textures/wrap_1.png").string(), 2, 2, px));
    }
    void TearDown() override { fs::remove_all(root); }
    void write(const std::string& rel, const std::string& text) {
        std::ofstream(root / rel) << text;
    }
    fs::path root;
};

TEST_F(MaterialFiles, LoadsNamedPropertiesAndTheMainOnes) {
    write("materials/paint.json", R"({"shader": "standard", "color": "#FF0000",
        "colors": {"_DiffuseColor": [0, 0.5, 1]}, "floats": {"_ReflectionStrength": 0.5},
        "textures": {"_DiffuseMap": "textures/wrap_1.png"}, "mainTextureOffset": [0.25, 0],
        "emission": "#000000"})");
    Assets assets(root);
    std::string error;
    Material* m = assets.get<Material>("materials/paint.json", &error);
    ASSERT_NE(m, nullptr) << error;
    // The file gives no alpha, neither in the hex colour nor in the three-number list below, so
    // both come out with alpha 1.
    EXPECT_EQ(m->color(), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(m->getColor("_DiffuseColor"), glm::vec4(0, 0.5f, 1, 1));
    // Emission is black in the file but still counts as set: hasColor tells whether a colour is
    // there, not whether it shows.
    EXPECT_TRUE(m->hasColor(Material::emissionName));
    EXPECT_FALSE(m->hasColor("_Nope"));
    EXPECT_FLOAT_EQ(m->getFloat("_ReflectionStrength"), 0.5f);
    // The file has no _Metallic, so the fallback passed in comes back.
    EXPECT_FLOAT_EQ(m->getFloat("_Metallic", 0.3f), 0.3f);
    ASSERT_NE(m->getTexture("_DiffuseMap"), nullptr);
    EXPECT_EQ(m->getTexture("_DiffuseMap")->width, 2);
    EXPECT_EQ(m->mainTextureOffset(), glm::vec2(0.25f, 0));

    // Setting a property must raise the version, so whoever remembers an old number can tell that
    // the material has changed.
    unsigned v = m->version();
    m->setFloat("_Metallic", 1.0f);
    EXPECT_GT(m->version(), v);
}

TEST_F(MaterialFiles, BadFilesNameTheMember) {
    // The message is the path of the bad member inside the JSON, so an author can find it in a
    // long file.
    struct Case {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"color": "red"})", "/color"},
        {R"({"floats": {"_Metallic": "high"}})", "/floats/_Metallic"},
        {R"({"textures": {"_DiffuseMap": "textures/missing.png"}})", "/textures/_DiffuseMap"},
        {R"({"colour": "#FFFFFF"})", "/colour: unknown member"},
    };
    for (const Case& c : cases) {
        write("materials/bad.json", c.json);
        // The same file name is rewritten for each case. A fresh Assets makes sure that nothing
        // loaded for an earlier case can answer.
        Assets assets(root);
        std::string error;
        EXPECT_EQ(assets.get<Material>("materials/bad.json", &error), nullptr) << c.json;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(MeshRendererMaterials, OwnCopiesLeaveOthersAloneWhileSharedEditsReachTheRest) {
    test::TestWorld w;
    Scene& scene = w.emptyScene();
    Material shared;
    shared.setColor(glm::vec4(1.0f));
    auto& a = scene.createObject("CarA").add<MeshRenderer>();
    auto& b = scene.createObject("CarB").add<MeshRenderer>();
    a.materialSlots = {&shared};
    b.materialSlots = {&shared};

    // material() gives the renderer its own copy of the slot on first use, and that copy is drawn
    // from then on. Calling it just to read a colour would also cut the renderer off from later
    // shared edits.
    a.material(0)->setColor(glm::vec4(1, 0, 0, 1)); // paint car A only
    EXPECT_EQ(a.renderedMaterial(0)->color(), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(b.renderedMaterial(0), &shared);
    EXPECT_EQ(b.renderedMaterial(0)->color(), glm::vec4(1.0f));
    // The slot itself still names the shared material: the copy is kept beside it, not in its
    // place.
    EXPECT_EQ(a.sharedMaterials()[0], &shared);
    EXPECT_EQ(a.material(0), a.material(0)); // one copy, made once

    shared.setColor(glm::vec4(0, 0, 1, 1)); // edit the shared one
    EXPECT_EQ(b.renderedMaterial(0)->color(), glm::vec4(0, 0, 1, 1));
    // The copy was taken before this edit and no longer follows the shared material.
    EXPECT_EQ(a.renderedMaterial(0)->color(), glm::vec4(1, 0, 0, 1));

    a.setSharedMaterial(0, &shared); // back to the shared material
    EXPECT_EQ(a.renderedMaterial(0), &shared);
    // Slot 3 is past the only slot, which gives null and not a copy of something else.
    EXPECT_EQ(a.material(3), nullptr);
}

} // namespace
} // namespace kerbside
