// A Turkish run shows no English: every scene (and the garage's and a drive's panels, the
// on-screen controls drawn) in Turkish. A visible text fails when it reads "Untranslated" (a
// label whose English is not a row) or when it is still the English of a row that has a
// different Turkish text (a label or option shown without being translated).
#include "platform/headless/dumps.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "settings/WordTable.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace kerbside::test {
namespace {

TEST(TurkishEverywhere, EveryVisibleTextIsTurkish) {
    std::set<std::string> english; // the rows whose Turkish differs from their English
    {
        TestWorld w;
        const WordTable* table = WordTable::Instance(w.assets);
        ASSERT_NE(table, nullptr);
        for (const auto& [key, turkish] : table->rows)
            if (key != turkish) english.insert(key);
    }
    std::map<std::string, std::set<std::string>> faults; // text -> where
    auto check = [&](const Scene& s, const std::string& where) {
        for (const std::string& text : visibleTexts(s))
            if (text == "Untranslated" || english.count(text)) faults[text].insert(where);
    };
    auto turkishStore = [](bool later) {
        auto store = std::make_unique<Store>();
        store->setString("GameLanguage", "turkish");
        store->setInt("npa", 1);
        if (later) store->setInt("Startgame", 1);
        return store;
    };
    {
        TestWorld w(turkishStore(false));
        w.platform.input.setTouchScreenOnly(true);
        for (const auto& entry : w.world.sceneList().entries()) {
            w.world.loadSceneNow(entry.name);
            w.frames(3);
            check(w.scene(), entry.name);
        }
    }
    // The garage's panels, and the pause panel and its settings in a drive.
    const std::vector<std::pair<std::string, std::vector<std::string>>> visits = {
        {"MainMenu", {"Canvas/Settings/SettingsButton"}},
        {"MainMenu", {"Canvas/SelectCarPanel/DriveButton"}},
        {"MainMenu", {"Canvas/LevelSelect/ParkingButton"}},
        {"MainMenu", {"Canvas/SelectCarPanel/ModCarPanel"}},
        {"OpenWorldMap", {"Canvas/PauseButton"}},
        {"OpenWorldMap", {"Canvas/PauseButton", "PauseCanvas/PausePanel/Box/SettingsButton"}},
    };
    for (const auto& [scene, taps] : visits) {
        TestWorld w(turkishStore(true));
        w.platform.input.setTouchScreenOnly(true);
        w.store->setInt("ispark", 1);
        Scene& s = w.load(scene);
        w.frames(1);
        for (const std::string& path : taps) {
            Object* o = s.findByPath(path);
            ASSERT_NE(o, nullptr) << path;
            ASSERT_NE(o->get<Button>(), nullptr) << path;
            o->get<Button>()->click();
            w.frames(1);
        }
        w.frames(2);
        check(s, scene + " after " + taps.back());
    }
    for (const auto& [text, where] : faults) {
        std::string places;
        for (const std::string& p : where)
            places += (places.empty() ? "" : ", ") + p;
        ADD_FAILURE() << "\"" << text << "\" shows in a Turkish run: " << places;
    }
}

} // namespace
} // namespace kerbside::test
