// The real binary from its first scene on a copy of the game's data, with one start-up input
// damaged at a time: each run gets through the intro and the consent to the garage, shows a
// notice naming what is wrong, and ends well.
#include "platform/data/assets.h"
#include "support/files.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <sys/wait.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using kerbside::test::readFile;
using kerbside::test::shellQuote;
using kerbside::test::writeFile;

std::uint32_t word(const std::string& b, std::size_t at) {
    std::uint32_t v = 0;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

void putWord(std::string& b, std::uint32_t v) {
    b.append(reinterpret_cast<const char*>(&v), 4);
}

// Rewrites the JSON chunk of a binary glTF file, keeping its binary chunk.
void editGlb(const fs::path& file, const std::function<void(nlohmann::json&)>& edit) {
    std::string glb = readFile(file);
    ASSERT_GE(glb.size(), 20u);
    const std::uint32_t jsonLength = word(glb, 12);
    nlohmann::json doc = nlohmann::json::parse(glb.substr(20, jsonLength));
    edit(doc);
    std::string json = doc.dump();
    json.append((4 - json.size() % 4) % 4, ' ');
    std::string rest = glb.substr(20 + jsonLength);
    std::string out = glb.substr(0, 8);
    putWord(out, static_cast<std::uint32_t>(12 + 8 + json.size() + rest.size()));
    putWord(out, static_cast<std::uint32_t>(json.size()));
    putWord(out, 0x4E4F534Au); // "JSON"
    out += json + rest;
    writeFile(file, out);
}

void sql(const fs::path& file, const char* statements) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, statements, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

struct Damage {
    const char* name;
    std::function<void(const fs::path& assets, const fs::path& data)> apply;
    const char* notice; // the notice's id
    const char* names;  // what its detail names
};

// Test names show the case, not its bytes.
void PrintTo(const Damage& c, std::ostream* os) {
    *os << c.name;
}

const Damage damages[] = {
    {"intro missing", [](const fs::path& a, const fs::path&) { fs::remove(a / "video/intro.mp4"); },
     "video-skipped", "video/intro.mp4"},
    {"intro empty",
     [](const fs::path& a, const fs::path&) { writeFile(a / "video/intro.mp4", ""); },
     "video-skipped", "video/intro.mp4"},
    {"intro garbage",
     [](const fs::path& a, const fs::path&) {
         writeFile(a / "video/intro.mp4", std::string(5000, '\x5a'));
     },
     "video-skipped", "video/intro.mp4"},
    {"car model truncated",
     [](const fs::path& a, const fs::path&) {
         fs::path glb = a / "models/cars/coupe.glb";
         writeFile(glb, readFile(glb).substr(0, 3000));
     },
     "car-not-built", "models/cars/coupe.glb"},
    {"car model accessor past its buffer",
     [](const fs::path& a, const fs::path&) {
         editGlb(a / "models/cars/coupe.glb",
                 [](nlohmann::json& doc) { doc["accessors"][0]["count"] = 100000000; });
     },
     "car-not-built", "reaches past its buffer"},
    {"car model node cycle",
     [](const fs::path& a, const fs::path&) {
         editGlb(a / "models/cars/coupe.glb", [](nlohmann::json& doc) {
             int child = doc["nodes"][0]["children"][0];
             doc["nodes"][child]["children"] = nlohmann::json::array({0});
         });
     },
     "car-not-built", "models/cars/coupe.glb"},
    {"save corrupt",
     [](const fs::path&, const fs::path& d) { writeFile(d / "save.db", std::string(4096, 'x')); },
     "save-set-aside", "save.db.corrupt-"},
    {"save table of the wrong shape",
     [](const fs::path&, const fs::path& d) {
         sql(d / "save.db", "CREATE TABLE entries(a, b); PRAGMA user_version = 1;");
     },
     "save-set-aside", "save.db.corrupt-"},
    {"word table with a bad row",
     [](const fs::path& a, const fs::path&) {
         fs::path file = a / "data/word_table.json";
         nlohmann::ordered_json doc = nlohmann::ordered_json::parse(readFile(file));
         doc["ours"][3] = nlohmann::ordered_json::array({"only English"});
         writeFile(file, doc.dump(2));
     },
     "word-table", "data/word_table.json: row"},
};

// A copy of the game's data and an empty save folder; runs the binary on them.
class DamagedData : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "kerbside-damaged-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        fs::copy(fs::canonical(kerbside::Assets::defaultRoot()), dir / "assets",
                 fs::copy_options::recursive);
        fs::create_directories(dir / "data");
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs `script` headless; returns the exit status (standard error in `err`, the
    // visible interface and notices in `ui`).
    int run(const std::string& script) {
        writeFile(dir / "script.txt", script);
        std::string cmd = "XDG_STATE_HOME=" + shellQuote((dir / "state").string()) + " " +
                          shellQuote(KERBSIDE_BINARY) + " --headless --system-language English" +
                          " --assets " + shellQuote((dir / "assets").string()) + " --data-dir " +
                          shellQuote((dir / "data").string()) + " --script " +
                          shellQuote((dir / "script.txt").string()) + " --dump-ui " +
                          shellQuote((dir / "ui.json").string()) + " >/dev/null 2>" +
                          shellQuote((dir / "err").string());
        int status = std::system(cmd.c_str());
        err = readFile(dir / "err");
        ui = nlohmann::json::parse(readFile(dir / "ui.json"), nullptr, false);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    const nlohmann::json* notice(const std::string& id) const {
        if (!ui.is_array()) return nullptr;
        for (const auto& entry : ui)
            if (entry.value("path", "") == "Notice/" + id) return &entry;
        return nullptr;
    }

    fs::path dir;
    std::string err;
    nlohmann::json ui;
};

class DamagedStart : public DamagedData, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedStart, ReachesTheGarageWithANoticeNamingTheFault) {
    const Damage& d = GetParam();
    d.apply(dir / "assets", dir / "data");
    // The intro (skipped or played out), the consent, then the garage.
    EXPECT_EQ(run("seconds 4.5\n"
                  "expect-text \"TERMS OF USE AND PRIVACY\"\n"
                  "toggle Canvas/GDPR/AcceptToggle on\n"
                  "tap Canvas/GDPR/AcceptButton\n"
                  "seconds 2\n"
                  "expect-scene MainMenu\n"),
              0)
        << err;
    const nlohmann::json* shown = notice(d.notice);
    ASSERT_NE(shown, nullptr) << d.name << ": no notice\n" << ui.dump(1);
    EXPECT_NE(shown->value("value", "").find(d.names), std::string::npos) << shown->dump();
    // Told once: the log says it once, not once a scene.
    std::size_t lines = 0;
    for (std::size_t at = err.find(d.names); at != std::string::npos;
         at = err.find(d.names, at + 1))
        ++lines;
    if (std::string(d.notice) != "car-not-built") {
        EXPECT_EQ(lines, 1u) << err;
    }
}

// The garage offers the other cars and no drive in the broken one; a drive started with it
// anyway (the parking or off-road buttons) comes back to the garage with the notice.
TEST_F(DamagedData, ACarThatCannotBeBuiltIsNeverDriven) {
    fs::path glb = dir / "assets/models/cars/coupe.glb";
    writeFile(glb, readFile(glb).substr(0, 3000));
    EXPECT_EQ(run("set int npa 1\n"
                  "set int Startgame 1\n"
                  "scene MainMenu\n"
                  "frames 2\n"
                  "expect-no-text \"DRIVE\"\n"
                  "tap Canvas/SelectCarPanel/NextButton\n"
                  "frames 2\n"
                  "expect-text \"DRIVE\"\n"
                  "tap Canvas/SelectCarPanel/PreviousButton\n"
                  "set int ispark 1\n"
                  "set int SelectedMap 0\n"
                  "scene OpenWorldMap\n"
                  "frames 3\n"
                  "expect-scene MainMenu\n"
                  "expect-no-text \"DRIVE\"\n"),
              0)
        << err;
    const nlohmann::json* shown = notice("car-not-built");
    ASSERT_NE(shown, nullptr) << ui.dump(1);
    EXPECT_NE(shown->value("value", "").find("(car 0): prefabs/cars/coupe.json"), std::string::npos)
        << shown->dump();
    EXPECT_NE(err.find("could not be created; back to the garage"), std::string::npos) << err;
}

INSTANTIATE_TEST_SUITE_P(Inputs, DamagedStart, ::testing::ValuesIn(damages), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

} // namespace
