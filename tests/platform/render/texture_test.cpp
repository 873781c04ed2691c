// An asset image's pixels may be let go once the GPU holds them and read from the file
// again; a picture made in code has no file and keeps its pixels.
#include "platform/render/texture.h"

#include "support/test_world.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace kerbside::test {
namespace {

struct ImageFolder {
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("kerbside_texture_" + std::to_string(::getpid()) + "_" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    ImageFolder() {
        std::filesystem::create_directories(dir / "scenes");
        std::filesystem::create_directories(dir / "textures");
        std::ofstream(dir / "scenes/build_list.json") << R"({"scenes": []})";
        const unsigned char pixels[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 9, 9, 9, 9};
        stbi_write_png((dir / "textures/four.png").c_str(), 2, 2, 4, pixels, 8);
    }
    ~ImageFolder() { std::filesystem::remove_all(dir); }
};

TEST(Texture, AnAssetImageLetGoIsReadAgainFromItsFile) {
    ImageFolder files;
    TestWorld t(nullptr, files.dir);
    std::string error;
    Texture* tex = t.assets.get<Texture>("textures/four.png", &error);
    ASSERT_NE(tex, nullptr) << error;
    const std::vector<std::uint8_t> pixels = tex->rgba;
    ASSERT_EQ(pixels.size(), 16u);
    tex->releasePixels();
    EXPECT_TRUE(tex->pixelsReleased());
    EXPECT_TRUE(tex->rgba.empty());
    EXPECT_EQ(tex->width, 2); // the size stays known
    ASSERT_TRUE(tex->reloadPixels(error)) << error;
    EXPECT_EQ(tex->rgba, pixels);
    EXPECT_FALSE(tex->pixelsReleased());

    // The file gone since: the reload says so, naming the image, and nothing crashes.
    tex->releasePixels();
    std::filesystem::remove(files.dir / "textures/four.png");
    EXPECT_FALSE(tex->reloadPixels(error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(tex->rgba.empty());
}

TEST(Texture, APictureMadeInCodeKeepsItsPixels) {
    Texture made;
    made.width = made.height = 1;
    made.rgba = {1, 2, 3, 4};
    made.releasePixels();
    EXPECT_FALSE(made.pixelsReleased());
    EXPECT_EQ(made.rgba.size(), 4u);
}

} // namespace
} // namespace kerbside::test
