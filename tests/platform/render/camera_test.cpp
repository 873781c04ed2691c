// Camera selection and the screen <-> world helpers.
#include "platform/render/camera.h"
#include "platform/render/screen_capture.h"
#include "platform/scene/transform.h"
#include "support/test_world.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>

namespace kerbside {
namespace {

TEST(Camera, MainIsTheDeepestTaggedEnabledCameraElseAnyEnabled) {
    test::TestWorld w;
    Scene& scene = w.emptyScene();
    EXPECT_EQ(Camera::main(scene), nullptr);
    auto& plain = scene.createObject("Plain").add<Camera>();
    // Has the greatest depth of the three cameras, so it would win later if depth counted before
    // the tag.
    plain.depth = 5;
    EXPECT_EQ(Camera::main(scene), &plain);

    Object& low = scene.createObject("Low");
    low.setTag("MainCamera");
    auto& lowCam = low.add<Camera>();
    lowCam.depth = -1;
    Object& high = scene.createObject("High");
    high.setTag("MainCamera");
    auto& highCam = high.add<Camera>();
    highCam.depth = 2;
    EXPECT_EQ(Camera::main(scene), &highCam);

    // Disabling the component and switching off the whole object must both take a camera out of
    // the choice. With no tagged one left, the untagged camera is used again.
    highCam.setEnabled(false);
    EXPECT_EQ(Camera::main(scene), &lowCam);
    low.setActive(false);
    EXPECT_EQ(Camera::main(scene), &plain);
}

TEST(Camera, WorldToScreenAndBackAgree) {
    test::TestWorld w;
    Object& o = w.emptyScene().createObject("Cam");
    auto& cam = o.add<Camera>();
    o.transform().setPosition({1, 2, -10});
    const glm::vec2 screen(800, 600);

    glm::vec3 ahead = cam.worldToScreen({1, 2, 0}, screen);
    // The point is 10 m straight ahead along +Z, so it lands in the middle of the 800x600 screen,
    // and z carries the distance.
    EXPECT_NEAR(ahead.x, 400, 1e-3);
    EXPECT_NEAR(ahead.y, 300, 1e-3);
    EXPECT_NEAR(ahead.z, 10, 1e-3);
    // Right of the camera is right on screen, up is up.
    glm::vec3 rightUp = cam.worldToScreen({2, 3, 0}, screen);
    EXPECT_GT(rightUp.x, 400);
    EXPECT_GT(rightUp.y, 300);
    EXPECT_LT(cam.worldToScreen({1, 2, -20}, screen).z, 0); // behind

    Ray ray = cam.screenToRay({rightUp.x, rightUp.y}, screen);
    // Follows the ray to the plane z = 0, where the projected point (2, 3, 0) lay, so x and y must
    // come back.
    glm::vec3 hit = ray.at((0.0f - ray.origin.z) / ray.direction.z);
    EXPECT_NEAR(hit.x, 2, 1e-3);
    EXPECT_NEAR(hit.y, 3, 1e-3);

    cam.orthographic = true;
    // orthographicSize is half the height of the view: a point that far above the centre lands on
    // the top edge, y 600.
    EXPECT_NEAR(cam.worldToScreen({1, 2 + cam.orthographicSize, 0}, screen).y, 600, 1e-2);
}

TEST(ScreenCapture, HeadlessCaptureFailsAndPngWritingChecksItsInput) {
    Platform platform;
    std::string error;
    const auto file = std::filesystem::temp_directory_path() / "kerbside_capture_test.png";
    EXPECT_FALSE(platform.screenCapture.captureToPng(file.string(), &error));
    EXPECT_EQ(error, "no window to capture");
    EXPECT_FALSE(std::filesystem::exists(file));

    std::vector<std::uint8_t> px = {255, 0, 0, 255, 0, 255, 0, 255};
    // 3x1 pixels of four bytes need 12 bytes, but px holds two pixels in 8.
    EXPECT_FALSE(writePng(file.string(), 3, 1, px, &error)); // size does not match
    EXPECT_FALSE(writePng("no_such_dir/x/shot.png", 2, 1, px, &error));
    EXPECT_NE(error.find("cannot write"), std::string::npos);

    // Takes the place of a window: captureToPng now gets its picture from here.
    platform.screenCapture.grab = [&](Image8& img) {
        img.width = 2;
        img.height = 1;
        img.rgba = px;
        return true;
    };
    ASSERT_TRUE(platform.screenCapture.captureToPng(file.string(), &error)) << error;
    int wd = 0, ht = 0, ch = 0;
    stbi_uc* back = stbi_load(file.c_str(), &wd, &ht, &ch, 4);
    ASSERT_NE(back, nullptr);
    // PNG keeps pixels exactly, and the 4 above asks for RGBA, so all 8 bytes must match.
    EXPECT_EQ(std::vector<std::uint8_t>(back, back + 8), px);
    stbi_image_free(back);
    std::filesystem::remove(file);
}

} // namespace
} // namespace kerbside
