// A Turkish run shows no English: every scene (and the garage's and a drive's panels, the
// on-screen controls drawn) in Turkish. A visible text fails when it reads "Untranslated" (a
// label whose English is not a row), when it is still the English of a row that has a
// different Turkish text (a label or option shown without being translated), or when it holds
// a word that no Turkish row, car name or fixed text has (a text that is no row at all, an
// input field's placeholder included).
#include "platform/headless/dumps.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "settings/WordTable.h"
#include "support/test_world.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <fstream>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace kerbside::test {
namespace {

// The words of `text`: runs of letters (Latin letters and the Turkish ones), so numbers,
// money, times and punctuation never count.
std::vector<std::string> wordsOf(const std::string& text) {
    std::vector<std::string> out;
    std::string word;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        std::size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        len = std::min(len, text.size() - i);
        unsigned point = c;
        if (len == 2) point = ((c & 0x1F) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3F);
        const bool letter = (c < 0x80 && std::isalpha(c)) || (len >= 2 && point >= 0xC0);
        if (letter) {
            word.append(text, i, len);
        } else if (!word.empty()) {
            out.push_back(word);
            word.clear();
        }
        i += len;
    }
    if (!word.empty()) out.push_back(word);
    return out;
}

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
    // Every word a Turkish text may hold: the words of the table's Turkish side, the cars'
    // names and the game's own, and what a rule shows as it is (the race standings' "1st",
    // the gear letters, the dashboard's units).
    std::set<std::string> words = {"Kerbside", "Dash", "TR", "st",  "nd",  "rd",
                                   "th",       "N",    "R",  "KMH", "MPH", "RPM"};
    {
        TestWorld w;
        for (const auto& [key, turkish] : WordTable::Instance(w.assets)->rows)
            for (const std::string& word : wordsOf(turkish))
                words.insert(word);
        std::ifstream cars(w.assets.root() / "data" / "SpawnCars.json");
        ASSERT_TRUE(cars) << "no car catalogue";
        auto catalogue = nlohmann::json::parse(cars);
        for (const auto& car : catalogue["cars"])
            for (const std::string& word : wordsOf(car["vehicleName"].get<std::string>()))
                words.insert(word);
    }
    auto check = [&](const Scene& s, const std::string& where) {
        for (const std::string& text : visibleTexts(s)) {
            if (text == "Untranslated" || english.count(text)) faults[text].insert(where);
            for (const std::string& word : wordsOf(text))
                if (!words.count(word)) faults[text].insert(where);
        }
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
