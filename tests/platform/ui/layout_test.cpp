// Every scene's interface at the screens players have: a 4:3 monitor, the usual laptop and
// desktop sizes, a phone held sideways and a small 800x600 window. Nothing may stand off
// the screen and no two usable controls may overlap (the ad banner counts as one), with each
// of the garage's panels open.
#include "platform/ads/offline_ads.h"
#include "platform/character/touch_walking_controls.h"
#include "platform/headless/dumps.h"
#include "platform/input/bindings.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/vehicle/touch_driving_controls.h"
#include "support/test_world.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace kerbside {
namespace {

// Loads scenes at five screen sizes, turns the dump of each interface into a list of faults and
// reports them together at the end, so one run shows every fault gathered. The checks work on the
// dump's rectangles and flags, not on the scene's objects. First each listed scene is loaded in a
// new world; then a second world, with a prepared store, opens the garage's panels by clicking
// their buttons in order.
struct Box {
    float x, y, w, h;
};

// The entry's rect must be an array of x, y, width and height; layoutFaults drops entries without
// one before calling this.
Box boxOf(const nlohmann::ordered_json& e) {
    const auto& r = e["rect"];
    return {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
}

// The slash test keeps siblings apart: Items/Item10 begins with Items/Item1, but the next
// character is 0, so it is not inside. A path is not inside itself.
bool inside(const std::string& path, const std::string& parent) {
    return path.size() > parent.size() && path.compare(0, parent.size(), parent) == 0 &&
           path[parent.size()] == '/';
}

// What is wrong with the interface as shown, one line per fault.
std::vector<std::string> layoutFaults(const Scene& scene, glm::vec2 screen) {
    std::vector<std::string> faults;
    nlohmann::ordered_json ui = uiDump(scene);
    const float slack = 1.0f; // rounding
    // These point into ui, which must therefore stay alive and unchanged until the pairs have been
    // compared.
    std::vector<const nlohmann::ordered_json*> controls;
    for (const auto& e : ui) {
        if (!e.contains("rect") || e["rect"].is_null()) continue;
        Box b = boxOf(e);
        if (b.x < -slack || b.y < -slack || b.x + b.w > screen.x + slack ||
            b.y + b.h > screen.y + slack)
            faults.push_back(e["path"].get<std::string>() + " is off the screen");
        // Blocked controls are left out, so those held back by an open panel do not count as
        // overlapping it.
        if (e["usable"].get<bool>() && !e["blocked"].get<bool>() && b.w > 0 && b.h > 0)
            controls.push_back(&e);
    }
    for (std::size_t i = 0; i < controls.size(); ++i)
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            std::string a = (*controls[i])["path"], b = (*controls[j])["path"];
            // A control nested in another lies over it by design.
            if (inside(a, b) || inside(b, a)) continue;
            Box p = boxOf(*controls[i]), q = boxOf(*controls[j]);
            // Boxes must overlap by more than the slack on both axes. With p from 0 to 100, a q
            // starting at 99 passes and one at 98 counts, if they also meet vertically.
            if (p.x < q.x + q.w - slack && q.x < p.x + p.w - slack && p.y < q.y + q.h - slack &&
                q.y < p.y + p.h - slack)
                faults.push_back(a + " overlaps " + b);
        }
    return faults;
}

TEST(Layout, EveryScreenAndPanelFitsTheScreenWithoutOverlappingControls) {
    const glm::vec2 sizes[] = {{1024, 768}, {1280, 720}, {1920, 1080}, {2340, 1080}, {800, 600}};
    // The garage's panels, each opened over a later start's garage by the taps a player makes.
    const std::string shop = "Canvas/SelectCarPanel/ModCarPanel", menu = "Canvas/TuningShop/Menu/";
    const std::vector<std::vector<std::string>> garagePanels = {
        {},
        {shop},
        {shop, menu + "WheelButton"},
        {shop, menu + "BodyColorButton"},
        {shop, menu + "PlateButton"},
        {shop, menu + "NeonColorButton"},
        {shop, menu + "WheelButton", "Canvas/TuningShop/Panels/WheelPanel/Items/Item9"},
        {shop + "/StancePanel/StanceButton"},
        {shop + "/UpgradePanel/UpgradeButton"},
        {"Canvas/Settings/SettingsButton"},
        {"Canvas/SelectCarPanel/DriveButton"},
        {"Canvas/LevelSelect/ParkingButton"},
    };
    std::vector<std::string> faults;
    for (glm::vec2 screen : sizes) {
        std::string size = std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y));
        auto check = [&](const Scene& s, const std::string& what) {
            for (auto& f : layoutFaults(s, screen))
                faults.push_back(size + " " + what + ": " + f);
        };
        {
            test::TestWorld w;
            w.platform.input.setScreenSize(screen);
            for (const auto& entry : w.world.sceneList().entries()) {
                w.world.loadSceneNow(entry.name);
                w.frames(3);
                check(w.scene(), entry.name + " (first start)");
            }
        }
        auto store = std::make_unique<Store>();
        store->setInt("Startgame", 1);
        store->setInt("npa", 1);
        test::TestWorld w(std::move(store));
        w.platform.input.setScreenSize(screen);
        // The banner is part of the layout: nothing usable may lie under it.
        w.platform.ads = std::make_unique<OfflineAds>(w.assets);
        for (const auto& taps : garagePanels) {
            Scene& s = w.load("MainMenu");
            w.seconds(1.1); // the banner loads
            for (const std::string& path : taps) {
                Object* o = s.findByPath(path);
                ASSERT_NE(o, nullptr) << path;
                ASSERT_NE(o->get<Button>(), nullptr) << path;
                o->get<Button>()->click();
                w.frames(1);
            }
            w.frames(2);
            check(s,
                  "MainMenu after " + (taps.empty() ? std::string("a later start") : taps.back()));
        }
    }
    for (auto& f : faults)
        ADD_FAILURE() << f;
}

// The share of the screen the interface covers: the union of everything drawn, counted on a
// grid of 4-pixel cells.
float coveredShare(const Scene& scene, glm::vec2 screen) {
    const int cell = 4, cols = int(screen.x) / cell, rows = int(screen.y) / cell;
    std::vector<char> covered(std::size_t(cols) * rows, 0);
    for (const auto& e : uiDump(scene)) {
        if (!e.contains("rect") || e["rect"].is_null()) continue;
        if (e.contains("color") && e["color"][3].get<float>() < 0.05f) continue;
        Box b = boxOf(e);
        for (int y = std::max(0, int(b.y) / cell); y < std::min(rows, int(b.y + b.h) / cell); ++y)
            for (int x = std::max(0, int(b.x) / cell); x < std::min(cols, int(b.x + b.w) / cell);
                 ++x)
                covered[std::size_t(y) * cols + x] = 1;
    }
    return float(std::count(covered.begin(), covered.end(), 1)) / float(covered.size());
}

// The drives a player sees: free roam, on foot, a parking level, off-road and a race under
// way (its countdown over).
struct Drive {
    std::string what, scene;
    int isPark, level;
    bool onFoot = false;
    double settle = 0.05;
};
const Drive drives[] = {{"free roam", "OpenWorldMap", 1, 0},
                        {"walking", "OpenWorldMap", 1, 0, true},
                        {"parking level 1", "OpenWorldMap", 0, 0},
                        {"off-road", "Offroad", 1, 0},
                        {"a race under way", "Race", 1, 0, false, 5.0}};
const glm::vec2 screens[] = {{1024, 768}, {1280, 720}, {1920, 1080}, {2340, 1080}, {800, 600}};

// A world in `d` on a screen of `screen`, on a touch screen or a desktop without a touch,
// with the ad banner loaded.
std::unique_ptr<test::TestWorld> startDrive(const Drive& d, glm::vec2 screen, bool touch) {
    auto store = std::make_unique<Store>();
    store->setInt("Startgame", 1);
    store->setInt("npa", 1);
    store->setInt("ispark", d.isPark);
    store->setInt("CarLevelID", d.level);
    store->setInt("SelectedMap", 1);
    auto w = std::make_unique<test::TestWorld>(std::move(store));
    w->platform.input.setScreenSize(screen);
    w->platform.input.setTouchScreenOnly(touch);
    w->platform.ads = std::make_unique<OfflineAds>(w->assets);
    w->load(d.scene);
    w->frames(3);
    if (d.onFoot) {
        w->platform.input.pressAction(Action::EnterExit);
        w->frames(3);
        EXPECT_NE(w->scene().findWithTag("Character"), nullptr) << "nobody got out";
    }
    w->seconds(std::max(d.settle, 1.1)); // the banner loads
    return w;
}

std::string named(const Drive& d, glm::vec2 screen) {
    return d.what + " at " + std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y));
}

// On a desktop without a touch, a drive shows the road: no touch controls, a dashboard of at
// most 8 % of the screen, and all of the interface together at most 15 %.
TEST(Layout, ADriveOnADesktopShowsTheRoad) {
    for (glm::vec2 screen : screens)
        for (const Drive& d : drives) {
            auto w = startDrive(d, screen, false);
            Scene& s = w->scene();
            const std::string where = named(d, screen);
            for (auto* c : s.findAll<TouchDrivingControls>())
                EXPECT_FALSE(c->drawn()) << where;
            for (auto* c : s.findAll<TouchWalkingControls>())
                EXPECT_FALSE(c->drawn()) << where;
            if (!d.onFoot) {
                Object* dash = s.findByPath("Canvas/DashboardPanel");
                ASSERT_NE(dash, nullptr) << where;
                EXPECT_TRUE(dash->activeInHierarchy()) << where;
                Rect r = dash->get<RectTransform>()->screenRect(screen);
                EXPECT_LE(r.size().x * r.size().y, 0.08f * screen.x * screen.y) << where;
            }
            EXPECT_LE(coveredShare(s, screen), 0.15f) << where;
            for (auto& f : layoutFaults(s, screen))
                ADD_FAILURE() << where << ": " << f;
        }
}

// On a touch screen the touch layers are drawn in every drive: they stand on the screen and
// clear of each other, the dashboard and the banner.
TEST(Layout, TouchControlsInEveryDriveStayClearOfEachOtherAndTheBanner) {
    for (glm::vec2 screen : screens)
        for (const Drive& d : drives) {
            auto w = startDrive(d, screen, true);
            Scene& s = w->scene();
            const std::string where = named(d, screen) + " (touch)";
            bool drawn = false;
            for (auto* c : s.findAll<TouchDrivingControls>())
                drawn = drawn || c->drawn();
            for (auto* c : s.findAll<TouchWalkingControls>())
                drawn = drawn || c->drawn();
            EXPECT_TRUE(drawn) << where;
            for (auto& f : layoutFaults(s, screen))
                ADD_FAILURE() << where << ": " << f;
        }
}

} // namespace
} // namespace kerbside
