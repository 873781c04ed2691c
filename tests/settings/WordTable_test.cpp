// The word table file: the game's 71 rows to the character, then ours; a bad file is refused
// naming the file and the row; and every label of every scene shows a key of it.
#include "settings/WordTable.h"

#include "settings/GameLanguage.h"

#include "platform/data/assets.h"
#include "platform/ui/notices.h"
#include "platform/ui/text.h"
#include "settings/Say.h"
#include "support/test_world.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <unistd.h>

namespace kerbside::test {
namespace {

// The loaded rows are compared by position as well as by text, so a row inserted, dropped or
// reordered in the game's list fails here even when every text is still present.
TEST(WordTable, TheGameTableComesFirstToTheCharacter) {
    Assets assets(Assets::defaultRoot());
    const WordTable* table = WordTable::Instance(assets);
    ASSERT_NE(table, nullptr);
    // Strictly more than 71, because our own rows must follow the game's. It also keeps the
    // highest index used below, 70, inside the vector.
    ASSERT_GT(table->rows.size(), 71u);
    // Spot rows where a tidy hand would "fix" the text: numbered as in the table.
    struct Row {
        std::size_t number;
        const char* english;
        const char* turkish;
    };
    const Row rows[] = {
        {1, "English", "English"},
        {2, "Türkçe", "Türkçe"},
        {8, "Speed", "Hız"},
        {29, "SUSPANSION", "SÜSPANSİYON"},
        {36, "FRONT  OFFSET", "ÖN OFFSET"},
        {40, "Player Name  ...", "Oyuncu Adı  ..."},
        {46, "CONTROL ASSISTANT", "KONTROL  YARDIMCISI"},
        {62, "NEXT", "İLERİ"},
        {64, "ADS Loading..", "ADS Yükleniyor"},
        {68,
         "Pleasse markthe \"I Agree\" checkbox to indicate your approval of the Privacy policy "
         "and Terms Of Services.",
         "Gizlilik politikasını ve Hizmet Şartlarını onayladığınızı belirtmek için lütfen "
         "\"Kabul Ediyorum\" onay kutusunu işaretleyin."},
        {71, "I AGREE", "KABUL EDİYORUM"},
    };
    for (const Row& r : rows) {
        // Row numbers count from 1 and the vector from 0, so row 71 is read from rows[70].
        EXPECT_EQ(table->rows[r.number - 1].first, r.english) << "row " << r.number;
        EXPECT_EQ(table->rows[r.number - 1].second, r.turkish) << "row " << r.number;
    }
    // The loaded rows join both lists, so they cannot show where one ends. Counting the raw
    // "table" list catches a game row moved to the head of "ours", which would keep its position
    // and pass the loop above.
    const auto& doc = assets.json(WordTable::file);
    EXPECT_EQ(doc["table"].size(), 71u);
}

struct BadTable : ::testing::Test {
    // The process id keeps test processes running side by side out of each other's folder. Tests
    // within one process share the name, which is why TearDown removes the whole folder.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kerbside_words_" + std::to_string(::getpid()));
    void SetUp() override { std::filesystem::create_directories(dir / "data"); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string loadError(const std::string& content) {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before Assets reads it.
        std::ofstream(dir / "data/word_table.json") << content;
        Assets assets(dir);
        std::string error;
        EXPECT_EQ(WordTable::load(assets, WordTable::file, error), nullptr);
        return error;
    }
};

TEST_F(BadTable, IsRefusedNamingTheFileAndTheRow) {
    struct Case {
        const char* content;
        const char* says;
    };
    // Row numbers run on across both lists: with two rows in "table", the first row of "ours" is
    // row 3. The last case is cut off in mid-list, so only the file name is expected of its
    // message.
    const Case cases[] = {
        {R"({"table": [["A", "a"], ["B", "b"]], "ours": [["A", "x"]]})",
         "row 3 (\"ours\"): the key \"A\" is already row 1"},
        {R"({"table": [["A", "a"], ["A", "b"]]})", "row 2 (\"table\"): the key \"A\""},
        {R"({"table": [["A", "a"], ["B"]]})", "row 2 (\"table\"): expected [\"English\""},
        {R"({"table": [["A", 3]]})", "row 1"},
        {R"({"table": {"A": "a"}})", "\"table\" is not a list"},
        {R"({"rows": []})", "expected an object with a \"table\" list"},
        {R"({"table": [], "our": []})", "unknown member \"our\""},
        {R"({"table": [["A", "a"],)", "word_table.json"},
    };
    for (const Case& c : cases) {
        std::string error = loadError(c.content);
        EXPECT_NE(error.find("data/word_table.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.content << " -> " << error;
    }
}

// A table that cannot be read leaves the game in English rather than "Untranslated", and is
// told once a run: one log line and one notice, however many scenes start.
TEST_F(BadTable, ShowsEnglishAndIsToldOnceNamingTheFileAndTheRow) {
    std::ofstream(dir / "data/word_table.json") << R"({"table": [["A", "a"], ["A", "b"]]})";
    // TestWorld reads the scene list from its asset root as it is built, so this copy needs a
    // build list, even an empty one, before the world is made.
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes/build_list.json") << R"({"scenes": []})";
    TestWorld t(nullptr, dir);
    // Set before any scene exists, since an object added to a live empty scene starts at once.
    t.platform.device->setSystemLanguage("Turkish");
    for (int scene = 0; scene < 3; ++scene) {
        SCOPED_TRACE(scene);
        Scene& s = t.emptyScene();
        auto& language = s.createObject("Language").add<GameLanguage>();
        EXPECT_EQ(language.currentLanguage, "turkish");
        // The language is still recorded as Turkish, yet the key comes back unchanged; "a" would
        // mean that part of the refused table was used.
        EXPECT_EQ(language.Say("A"), "A");
        const Notice* notice = t.platform.notices.find("word-table");
        if (scene == 0) {
            ASSERT_NE(notice, nullptr);
            EXPECT_NE(notice->detail.find("data/word_table.json: row 2"), std::string::npos)
                << notice->detail;
            // Without this, the notice of the first scene would still be found in the second and
            // look like a repeat.
            t.platform.notices.clear("word-table"); // the player closes it
        } else {
            EXPECT_EQ(notice, nullptr) << "told again";
        }
    }
    // The capture lives as long as the world, so this counts over all three scenes.
    int lines = 0;
    for (const auto& line : t.log.lines)
        if (line.find("cannot load the word table") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
}

// Turkish never shows "Untranslated" on a shipped label.
TEST(WordTable, EveryLabelOfEverySceneIsAKey) {
    TestWorld t;
    const WordTable* table = WordTable::Instance(t.assets);
    ASSERT_NE(table, nullptr);
    std::set<std::string> keys;
    for (const auto& [english, turkish] : table->rows)
        keys.insert(english);
    std::size_t labels = 0;
    for (const SceneEntry& scene : t.world.sceneList().entries()) {
        SCOPED_TRACE(scene.name);
        t.load(scene.name);
        for (Say* say : t.scene().findAll<Say>(true)) {
            ++labels;
            // The lookup is exact, so a label that differs from its row by one space or capital
            // fails.
            EXPECT_TRUE(keys.count(say->defaultText))
                << say->object().path() << ": \"" << say->defaultText << "\" is not a key";
            EXPECT_NE(say->object().get<Text>(), nullptr) << say->object().path();
        }
    }
    // Guards against an empty pass: with no scenes or no labels found, the loops above would check
    // nothing and succeed.
    EXPECT_GT(labels, 100u);
}

} // namespace
} // namespace kerbside::test
