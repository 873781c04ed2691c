// Every scene's interface at the screens players have: a 4:3 monitor, the usual laptop and
// desktop sizes, a phone held sideways and a small 800x600 window. Nothing may stand off
// the screen and no two usable controls may overlap, with each of the garage's panels open.
#include "platform/headless/dumps.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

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
    // The order within a row matters, since later buttons belong to panels the earlier ones open.
    // The empty row checks the garage as loaded.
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
        // Prefixes each fault with its size and state, as in "800x600 MainMenu after a later
        // start: ...".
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
        // The store is filled first because moving it into the world leaves this pointer null.
        auto store = std::make_unique<Store>();
        store->setInt("Startgame", 1);
        store->setInt("npa", 1);
        test::TestWorld w(std::move(store));
        w.platform.input.setScreenSize(screen);
        for (const auto& taps : garagePanels) {
            // Loading again for each row clears the panels the last row opened; the world and its
            // store carry on.
            Scene& s = w.load("MainMenu");
            w.frames(1);
            for (const std::string& path : taps) {
                Object* o = s.findByPath(path);
                ASSERT_NE(o, nullptr) << path;
                ASSERT_NE(o->get<Button>(), nullptr) << path;
                // Called directly, so no pointer position is involved and a covered button would
                // still be pressed.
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

} // namespace
} // namespace kerbside
