// The throttle choice: the plain button or the gradual pedal, kept in the store and applied
// whenever the touch-button panel is enabled, in this scene or a later one.
#include "settings/ThrottleChoice.h"

#include "platform/scene/object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/vehicle/touch_driving_controls.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace kerbside::test {
namespace {

// The label colours are compared exactly, so they must match the panel's own to the last
// component.
const glm::vec4 green{0, 1, 0, 1}, white{1, 1, 1, 1};
// The common path of the option buttons; a button's name is appended to it.
constexpr const char* kChoice = "PauseCanvas/SettingPanel/Box/";

// Drives the throttle choice through the real scene's buttons. The store lives in t, so it
// outlasts each load.
struct Drive {
    TestWorld t;
    TouchDrivingControls* panel = nullptr;

    // May be called again for a later scene. The panel is looked up anew each time because the old
    // pointer belongs to the replaced scene.
    void load() {
        t.load("OpenWorldMap");
        t.frames(1);
        panel = t.scene().findFirst<TouchDrivingControls>(true);
        ASSERT_NE(panel, nullptr);
    }
    bool gasShown() { return panel->gasButton->activeSelf(); }
    bool gradualShown() { return panel->gradualGasButton->activeSelf(); }
    // A frame follows each click so that the next path is looked up after the panels have reacted.
    // The ASSERT checks leave this helper only, not the calling test.
    void click(const std::string& path) {
        Object* o = t.scene().findByPath(path);
        ASSERT_NE(o, nullptr) << path;
        ASSERT_TRUE(o->get<Button>()->click()) << path;
        t.frames(1);
    }
    // Pause, open the options, choose, and drive on.
    void choose(const std::string& button) {
        click("Canvas/PauseButton");
        click("PauseCanvas/PausePanel/Box/SettingsButton");
        click(kChoice + button);
        click(kChoice + std::string("BackButton"));
        click("PauseCanvas/PausePanel/Box/ContinueButton");
    }
};

TEST(ThrottleChoice, FreshInstallShowsThePlainButtonMarkedGreen) {
    Drive d;
    d.load();
    EXPECT_TRUE(d.gasShown());
    EXPECT_FALSE(d.gradualShown());
    EXPECT_EQ(d.panel->dipgazText->color, green);
    EXPECT_EQ(d.panel->kademeligazText->color, white);
}

TEST(ThrottleChoice, GradualIsStoredShownAndKeptForLaterScenes) {
    Drive d;
    d.load();
    d.choose("GradualButton");
    EXPECT_EQ(d.t.store->getInt("KademeliGazModu"), 1);
    EXPECT_TRUE(d.gradualShown());
    EXPECT_FALSE(d.gasShown());
    EXPECT_EQ(d.panel->dipgazText->color, white);
    EXPECT_EQ(d.panel->kademeligazText->color, green);

    // Switched off and on again in this scene: still gradual.
    d.panel->object().setActive(false);
    // Enabling the panel applies the stored choice again, with no button pressed.
    d.panel->object().setActive(true);
    EXPECT_TRUE(d.gradualShown());

    d.load(); // a later scene
    EXPECT_TRUE(d.gradualShown());
    EXPECT_FALSE(d.gasShown());

    d.choose("NormalGasButton");
    EXPECT_EQ(d.t.store->getInt("KademeliGazModu"), 0);
    EXPECT_TRUE(d.gasShown());
    EXPECT_FALSE(d.gradualShown());
}

TEST(ThrottleChoice, AnyStoredValueButZeroIsGradual) {
    Drive d;
    // 2 tells a test for non-zero apart from a comparison with 1.
    d.t.store->setInt("KademeliGazModu", 2);
    d.load();
    EXPECT_TRUE(d.gradualShown());
    EXPECT_FALSE(d.gasShown());
}

// Built by hand, with no labels on the panel and none of the choice's fields set. The choice has
// to find the panel itself and still switch the buttons.
TEST(ThrottleChoice, UnsetLabelsAreSkipped) {
    TestWorld t;
    Scene& s = t.emptyScene();
    Object& canvas = s.createObject("Canvas");
    canvas.add<Canvas>();
    canvas.add<RectTransform>();
    auto& panel = s.createObject("Touch", &canvas).add<TouchDrivingControls>();
    auto& choice = s.createObject("Choice").add<ThrottleChoice>();
    t.frames(1);
    // The argument is false, yet the choice still becomes gradual and 1 is stored.
    choice.kademeligazButton(false);
    EXPECT_EQ(choice.panel.get(), &panel); // found by kind
    EXPECT_TRUE(panel.gradualGasButton->activeSelf());
    EXPECT_FALSE(panel.gasButton->activeSelf());
    EXPECT_EQ(t.store->getInt("KademeliGazModu"), 1);
}

} // namespace
} // namespace kerbside::test
