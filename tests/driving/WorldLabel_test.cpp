// A label over a car follows it on the screen, and behind the camera it leaves the screen
// without leaving the interface: its text is still what a dump of the interface lists.
#include "driving/WorldLabel.h"
#include "platform/headless/dumps.h"
#include "platform/render/camera.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kerbside::test {
namespace {

TEST(WorldLabel, FollowsItsCarOnScreenAndHidesBehindTheCameraStillListed) {
    TestWorld t;
    Scene& s = t.emptyScene();
    t.platform.input.setScreenSize({1280, 720});
    Object& cam = s.createObject("Camera");
    cam.add<Camera>(); // at the origin, looking along +z
    Object& car = s.createObject("Car");
    Object& canvas = s.createObject("Canvas");
    canvas.add<Canvas>().referenceResolution = {1920, 1080};
    Object& labelObject = s.createObject("Label", &canvas);
    auto& rect = labelObject.add<RectTransform>();
    rect.anchorMin = rect.anchorMax = {0, 0};
    labelObject.add<Text>().text = "2nd";
    auto& label = labelObject.add<WorldLabel>();
    label.target = &car;
    label.height = 0.0f;

    auto centre = [&] { return rect.screenRect({1280, 720}).center(); };
    auto listed = [&] {
        auto texts = visibleTexts(s);
        return std::find(texts.begin(), texts.end(), "2nd") != texts.end();
    };
    struct Case {
        glm::vec3 at;
        bool onScreen;
    };
    const Case cases[] = {
        {{0, 0, 20}, true},     // straight ahead: mid-screen
        {{0, 0, -20}, false},   // behind the camera
        {{0, 0, 0.05f}, false}, // nearer than the near plane
    };
    for (const auto& c : cases) {
        car.transform().setPosition(c.at);
        t.frames(1);
        EXPECT_EQ(label.onScreen(), c.onScreen);
        const glm::vec2 p = centre();
        const bool inside = p.x >= 0 && p.y >= 0 && p.x <= 1280 && p.y <= 720;
        EXPECT_EQ(inside, c.onScreen) << p.x << " " << p.y;
        if (c.onScreen) {
            EXPECT_NEAR(p.x, 640.0f, 1.0f);
            EXPECT_NEAR(p.y, 360.0f, 1.0f);
        }
        EXPECT_TRUE(listed());
    }
}

} // namespace
} // namespace kerbside::test
