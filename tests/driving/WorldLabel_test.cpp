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

TEST(WorldLabel, TwoLabelsNeverOverlapTheFartherGoesUpAndBothShrinkWithDistance) {
    TestWorld t;
    Scene& s = t.emptyScene();
    t.platform.input.setScreenSize({1280, 720});
    s.createObject("Camera").add<Camera>();
    Object& canvas = s.createObject("Canvas");
    canvas.add<Canvas>().referenceResolution = {1920, 1080};
    struct Label {
        Object* car;
        RectTransform* rect;
        Text* text;
    };
    auto make = [&](const char* name) {
        Object& car = s.createObject(name);
        Object& o = s.createObject(std::string(name) + "Label", &canvas);
        auto& rect = o.add<RectTransform>();
        rect.anchorMin = rect.anchorMax = {0, 0};
        rect.size = {160, 56};
        auto& text = o.add<Text>();
        text.fontSize = 40;
        o.add<WorldLabel>().target = &car;
        return Label{&car, &rect, &text};
    };
    Label near = make("Near"), far = make("Far");
    // Side by side on the grid, one a little behind: one blob unless moved apart.
    for (float behind : {0.0f, 2.0f, 10.0f, 40.0f}) {
        SCOPED_TRACE(behind);
        near.car->transform().setPosition({0.3f, 0, 20});
        far.car->transform().setPosition({-0.3f, 0, 20 + behind + 0.01f});
        t.frames(1);
        const auto a = near.rect->screenRect({1280, 720}), b = far.rect->screenRect({1280, 720});
        const bool overlap =
            a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
        EXPECT_FALSE(overlap);
        // Screen rectangles count up from the bottom of the screen.
        if (behind < 5.0f) { // the two would have overlapped
            EXPECT_GT(b.center().y, a.center().y) << "the farther label is not above";
        }
        EXPECT_LE(far.text->fontSize, near.text->fontSize);
    }
    EXPECT_LT(far.text->fontSize, 40.0f * 0.5f);
    // Near the camera a label keeps its authored size.
    near.car->transform().setPosition({0, 0, 8});
    t.frames(1);
    EXPECT_FLOAT_EQ(near.text->fontSize, 40.0f);
}

} // namespace
} // namespace kerbside::test
