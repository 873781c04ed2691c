// The interface's pointer and key rule, on a small screen of its own: one canvas at its
// reference size, so rectangles are the pixels written here.
#include "platform/ui/ui_pointer.h"

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/modal_panels.h"
#include "platform/ui/slider.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace kerbside {
namespace {

constexpr glm::vec2 kScreen{1000.0f, 600.0f};

struct UiFixture {
    test::TestWorld w;
    Scene& scene = w.emptyScene();
    Object& canvas = scene.createObject("Canvas");
    UiPointer ui;

    UiFixture() { canvas.add<Canvas>().referenceResolution = kScreen; }

    // An element at [x, y, w, h] in pixels from the bottom left of its parent.
    Object& element(const std::string& name, glm::vec4 r, Object* parent = nullptr) {
        Object& o = scene.createObject(name, parent ? parent : &canvas);
        auto& rt = o.add<RectTransform>();
        rt.anchorMin = rt.anchorMax = glm::vec2(0.0f);
        rt.pivot = glm::vec2(0.0f);
        rt.offset = glm::vec2(r.x, r.y);
        rt.size = glm::vec2(r.z, r.w);
        return o;
    }
    Button& button(const std::string& name, glm::vec4 r, int& clicks, Object* parent = nullptr) {
        Object& o = element(name, r, parent);
        o.add<Image>();
        auto& b = o.add<Button>();
        b.onClick.addListener([&clicks] { ++clicks; });
        return b;
    }
    Object& modalPanel(const std::string& name, glm::vec4 r) {
        Object& o = element(name, r);
        o.add<Image>().modal = true;
        return o;
    }
    // A press and release at `p`, one frame each.
    void tap(glm::vec2 p) {
        ui.update(scene, kScreen, p, true);
        ui.update(scene, kScreen, p, false);
    }
    void frame(glm::vec2 p, bool down, std::initializer_list<UiKey> keys = {}) {
        std::vector<UiKey> k(keys);
        ui.update(scene, kScreen, p, down, k);
    }
};

TEST(UiPointer, TheElementDrawnLastTakesTheTapAndAButtonClicksOnReleaseOverItself) {
    UiFixture f;
    int under = 0, over = 0;
    f.button("Tile", {100, 100, 200, 200}, under);
    f.button("Dialog", {150, 150, 200, 100}, over);
    f.tap({200, 200}); // over both: the later one
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);
    f.tap({120, 120}); // the tile alone
    EXPECT_EQ(under, 1);
    // Pressed on one, let go on the other: neither.
    f.frame({120, 120}, true);
    f.frame({200, 200}, false);
    EXPECT_EQ(under, 1);
    EXPECT_EQ(over, 1);
}

// Every kind of modal panel: the controls beneath refuse the pointer, its own take it, and
// keys reach only what lies inside it.
TEST(UiPointer, AModalPanelHoldsEveryControlOutsideIt) {
    struct Case {
        const char* name;
        glm::vec4 panel;
        glm::vec2 beside; // a control outside the panel, beside it or under it
    };
    const Case cases[] = {
        {"ConfirmWindow", {300, 200, 400, 200}, {350, 250}}, // drawn over the tile
        {"NicknamePanel", {300, 200, 400, 200}, {60, 60}},   // the tile lies beside it
        {"PausePanel", {0, 0, 1000, 600}, {350, 250}},       // full screen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiFixture f;
        int tile = 0, far = 0, inside = 0;
        f.button("Tile", {300, 200, 200, 200}, tile);
        f.button("Far", {20, 20, 80, 80}, far);
        Object& panel = f.modalPanel(c.name, c.panel);
        f.button("Ok", {c.panel.z / 2 - 40, 20, 80, 40}, inside, &panel);

        f.tap(c.beside);
        EXPECT_EQ(tile + far, 0);
        EXPECT_TRUE(f.ui.overInterface()) << "the world beneath gets no tap either";
        f.tap({c.panel.x + c.panel.z / 2, c.panel.y + 40});
        EXPECT_EQ(inside, 1);
        EXPECT_EQ(f.ui.focused(), panel.children()[0]->id());
        f.frame({0, 0}, false, {UiKey::Enter});
        EXPECT_EQ(inside, 2) << "Enter presses the focused control inside the panel";

        EXPECT_EQ(modalBlocking(f.scene, *f.scene.findByPath("Canvas/Tile")), &panel);
        EXPECT_EQ(modalBlocking(f.scene, *panel.children()[0]), nullptr);
        panel.setActive(false);
        f.tap({60, 60});
        EXPECT_EQ(far, 1) << "closed, it holds nothing";
    }
}

TEST(UiPointer, KeysNeverReachAControlAModalPanelHolds) {
    UiFixture f;
    Object& s = f.element("Slider", {100, 100, 400, 40});
    auto& slider = s.add<Slider>();
    slider.maxValue = 10.0f;
    slider.wholeNumbers = true;
    f.tap({100 + 20, 120}); // on the knob at 0: focus, no move
    f.frame({0, 0}, false, {UiKey::Right});
    EXPECT_EQ(slider.value(), 1.0f);
    Object& panel = f.modalPanel("Result", {600, 300, 300, 200});
    f.frame({0, 0}, false, {UiKey::Right, UiKey::Enter});
    EXPECT_EQ(slider.value(), 1.0f);
    EXPECT_FALSE(f.ui.focused());
    panel.setActive(false);
}

// Knob drag, track click and arrow keys each move a slider, and each change notifies once.
TEST(UiPointer, SlidersMoveByKnobTrackAndKeysNotifyingOncePerChange) {
    UiFixture f;
    int covered = 0;
    // A tile under the slider's right end, drawn before it: it must not take the drag.
    f.button("Tile", {400, 80, 200, 80}, covered);
    Object& s = f.element("Slider", {100, 100, 440, 40});
    auto& slider = s.add<Slider>();
    slider.minValue = -1.0f;
    slider.maxValue = 1.0f;
    slider.setValueWithoutNotify(1.0f); // the knob at the right end
    std::vector<float> seen;
    slider.onValueChanged.addListener([&](float v) { seen.push_back(v); });
    SliderTrack t = UiPointer::sliderTrack(s.get<RectTransform>()->screenRect(kScreen));

    // Dragged back from the right: grabbed a little off the knob's centre, it keeps that.
    f.frame({t.x1 - 5, t.y}, true);
    EXPECT_TRUE(seen.empty()) << "grabbing the knob does not move it";
    f.frame({t.x0 - 5 + (t.x1 - t.x0) * 0.5f, t.y + 30}, true); // off the track vertically
    f.frame({t.x0 - 5 + (t.x1 - t.x0) * 0.5f, t.y + 30}, true); // held still: no change
    f.frame({t.x0 - 5 + (t.x1 - t.x0) * 0.5f, t.y + 30}, false);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NEAR(seen[0], 0.0f, 1e-4f);
    EXPECT_EQ(covered, 0);

    // A click on the track jumps there.
    f.tap({t.x0 + (t.x1 - t.x0) * 0.25f, t.y});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen[1], -0.5f, 1e-4f);

    // Arrow keys on the focused slider step a twentieth of its span; the end stops them.
    f.frame({0, 0}, false, {UiKey::Left});
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_NEAR(seen[2], -0.6f, 1e-4f);
    slider.setValueWithoutNotify(1.0f);
    f.frame({0, 0}, false, {UiKey::Right});
    EXPECT_EQ(seen.size(), 3u);
}

TEST(UiPointer, ADropdownListOpensOnItsValueTakesAnOptionAndHoldsThePointer) {
    UiFixture f;
    int beneath = 0;
    Object& d = f.element("Quality", {100, 400, 300, 60});
    auto& dd = d.add<Dropdown>();
    dd.options = {"Low", "Medium", "High"};
    dd.setValueWithoutNotify(2);
    f.button("Beneath", {100, 100, 300, 290}, beneath); // where the list opens
    int changes = 0;
    dd.onValueChanged.addListener([&](int) { ++changes; });

    f.tap({200, 430});
    ASSERT_EQ(f.ui.openList(), d.id());
    EXPECT_EQ(f.ui.hoveredOption(), 2) << "the list stands on the value that is set";
    Rect list = f.ui.listRect();
    EXPECT_LT(list.max.y, 400.0f);
    float row = f.ui.listRowHeight();
    f.tap({200, list.max.y - 4 - row * 0.5f}); // the first row
    EXPECT_EQ(dd.value(), 0);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(beneath, 0) << "the option's tap never reaches the button under the list";
    EXPECT_FALSE(f.ui.openList());

    // A tap beside an open list only closes it.
    f.tap({200, 430});
    f.tap({600, 500});
    EXPECT_FALSE(f.ui.openList());
    f.tap({200, 150});
    EXPECT_EQ(beneath, 1);
}

TEST(UiPointer, AListWithNoRoomBelowOpensAboveAndStaysOnScreen) {
    float row = 0.0f;
    Rect low = UiPointer::listRectFor(Rect{{0, 20}, {200, 80}}, 4, 600.0f, row);
    EXPECT_GT(low.min.y, 80.0f);
    EXPECT_LE(low.max.y, 600.0f);
    Rect squeezed = UiPointer::listRectFor(Rect{{0, 250}, {200, 310}}, 40, 600.0f, row);
    EXPECT_GE(squeezed.min.y, 0.0f);
    EXPECT_LE(squeezed.max.y, 600.0f);
}

} // namespace
} // namespace kerbside
