// The real binary, headless, on the runner's small test scenes.
#include "support/files.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using kerbside::test::readFile;
using kerbside::test::shellQuote;
using kerbside::test::writeFile;

// Everything one run of the program left behind. `code` is its exit status, or -1 when the shell
// did not end by exiting; `out` and `err` hold the two streams in full.
struct Result {
    int code = -1;
    std::string out;
    std::string err;
};

// Gives each test its own temporary folder, and `run` keeps the script, the captured streams, the
// state and, by default, the save in it. Tests therefore share no files and can run side by side,
// while several runs within one test see the same save.
class Binary : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X in place, so it needs a writable buffer; afterwards
        // `pattern` holds the real folder name.
        std::string pattern = (fs::temp_directory_path() / "kerbside-binary-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        // Only named here, not created: most tests start the program with no save folder at all,
        // and a test that plants a save has to create the folder first.
        data = dir / "data";
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the binary headless on the test scenes; `script` (if any) is written to a file
    // named script.txt.
    Result run(std::vector<std::string> args, const std::string& script = {},
               const fs::path& dataDir = {}) {
        // std::system hands the text to a shell, so every path and argument is quoted. The
        // assignment in front of the command applies to this one process and leaves the test's own
        // environment alone.
        std::string cmd = "XDG_STATE_HOME=" + shellQuote((dir / "state").string()) + " " +
                          shellQuote(KERBSIDE_BINARY) + " --headless --assets " +
                          shellQuote(std::string(KERBSIDE_TEST_DIR) + "/fixtures/assets") +
                          " --data-dir " + shellQuote((dataDir.empty() ? data : dataDir).string());
        // With an empty script the option is left out altogether, so a script.txt from an earlier
        // run in the same test is not replayed, and a test can pass a `--script` of its own in
        // `args`.
        if (!script.empty()) {
            writeFile(dir / "script.txt", script);
            cmd += " --script " + shellQuote((dir / "script.txt").string());
        }
        // The caller's arguments come last, so an option with an optional value, such as
        // `--dump-store`, can end the command line with nothing after it.
        for (auto& a : args)
            cmd += " " + shellQuote(a);
        // Both files are truncated on each run, so a Result never mixes in the output of the run
        // before.
        cmd +=
            " >" + shellQuote((dir / "out").string()) + " 2>" + shellQuote((dir / "err").string());
        int status = std::system(cmd.c_str());
        Result r;
        // std::system returns a wait status, not the exit code itself; on Linux an exit of 2
        // arrives as 512 and is unpacked to 2 here. A crash gives -1 or, when the shell reports
        // it, 128 plus the signal number, so it cannot pass for the 0 to 3 these tests expect.
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = readFile(dir / "out");
        r.err = readFile(dir / "err");
        return r;
    }

    fs::path dir;
    fs::path data;
};

TEST_F(Binary, HelpListsOptionsAndScriptLinesAndVersionPrints) {
    Result help = run({"--help"});
    EXPECT_EQ(help.code, 0);
    for (const char* word : {"--dump-scene", "--data-dir", "expect-no-text", "tap-text", "restart"})
        EXPECT_NE(help.out.find(word), std::string::npos) << word;
    Result version = run({"--version"});
    EXPECT_EQ(version.code, 0);
    // Searching backwards from position 0 can match only at the very start, so this means "begins
    // with".
    EXPECT_EQ(version.out.rfind("kerbside ", 0), 0u);
}

// Every component type named anywhere in a node tree: its own components and its children's.
void collectComponentTypes(const nlohmann::json& node, std::set<std::string>& out) {
    // A file may hold a list of nodes or a single one; lists are unrolled here so that the rest
    // deals with one object.
    if (node.is_array()) {
        for (const auto& n : node)
            collectComponentTypes(n, out);
        return;
    }
    if (!node.is_object()) return;
    // Only the `type` directly on a component counts. The component's other fields are not
    // searched, so a `type` nested inside one of them is not taken for a component.
    if (auto c = node.find("components"); c != node.end() && c->is_array())
        for (const auto& component : *c)
            if (component.contains("type")) out.insert(component["type"].get<std::string>());
    for (const char* key : {"children", "objects"})
        if (auto k = node.find(key); k != node.end()) collectComponentTypes(*k, out);
}

TEST_F(Binary, ListComponentsNamesEveryComponentOfTheShippedScenesAndPrefabs) {
    std::set<std::string> used;
    for (const char* folder : {"scenes", "prefabs"})
        for (const auto& entry :
             fs::recursive_directory_iterator(fs::path(KERBSIDE_SOURCE_ASSET_DIR) / folder))
            if (entry.path().extension() == ".json")
                collectComponentTypes(nlohmann::json::parse(readFile(entry.path())), used);
    // Without this, a wrong folder or a renamed key would leave `used` empty and the loop over it
    // below would pass without checking anything.
    ASSERT_GT(used.size(), 40u); // the walk found the scenes' components

    Result r = run({"--list-components"});
    ASSERT_EQ(r.code, 0) << r.err;
    // A folder is a line of one word; a component under it is indented by two spaces, its
    // fields and operations by four.
    std::map<std::string, std::string> folderOf;
    std::string folder;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) {
        // The last folder line applies to all components until the next one. After `core`, the
        // line `  CarSpawn` stores folderOf["CarSpawn"] = "core", while `    index: int` has a
        // space as its third character and is skipped. Reading line[2] is valid because the
        // two-space match guarantees a length of at least two.
        if (!line.empty() && line.find(' ') == std::string::npos) folder = line;
        if (line.rfind("  ", 0) == 0 && line[2] != ' ') folderOf[line.substr(2)] = folder;
    }
    for (const auto& type : used)
        EXPECT_TRUE(folderOf.count(type)) << type << " is used in the assets but not listed";

    // A component that was not listed gives an empty string here, which fails the comparison.
    EXPECT_EQ(folderOf["CarSpawn"], "core");
    EXPECT_EQ(folderOf["Button"], "platform/ui");
    // The newline in front ties the name to the component level, and the text after it requires
    // `index` to be the first line below it.
    EXPECT_NE(r.out.find("\n  CarSpawn\n    index: int\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("    carPrice: reference to Text\n"), std::string::npos);
    EXPECT_NE(r.out.find("    BuyCar()\n"), std::string::npos);
    EXPECT_NE(r.out.find("    onValueChanged: event(int)\n"), std::string::npos);

    Result help = run({"--help"});
    EXPECT_NE(help.out.find("--list-components"), std::string::npos);
}

// The exit status tells the kinds of failure apart: 2 for a bad option, 1 for a script line that
// failed, 3 for a save store that cannot be opened.
TEST_F(Binary, BadOptionsExitTwoWithAMessage) {
    Result r = run({"--frames", "lots"});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("--frames"), std::string::npos);
}

// What is not a script file is a bad option: a folder, a device, a file too big to be one.
TEST_F(Binary, ScriptThatIsNotAFileOfScriptLinesExitsTwo) {
    fs::create_directories(dir / "folder");
    {
        // The inner scope closes the stream, so its buffered text is on disk before the file is
        // resized.
        std::ofstream big(dir / "big.txt", std::ios::binary);
        big << "frames 1\n";
    }
    // 17 MB is just over the limit the message names, and the file starts with a valid line, so
    // its size has to be what gets it refused.
    fs::resize_file(dir / "big.txt", 17 * 1024 * 1024); // sparse, so it costs no disk
    struct Case {
        fs::path file;
        const char* says;
    };
    const Case cases[] = {
        {dir / "folder", "is a folder"},
        {"/dev/zero", "is not a regular file"},
        {dir / "big.txt", "over the 16 MB"},
    };
    for (const Case& c : cases) {
        Result r = run({"--script", c.file.string()});
        EXPECT_EQ(r.code, 2) << c.file << ": " << r.err;
        EXPECT_NE(r.err.find(c.file.string()), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
}

TEST_F(Binary, ScriptFailuresExitOneNamingTheLine) {
    struct Case {
        const char* script;
        const char* says;
    };
    const Case cases[] = {
        {"frames 1\nwarp 9\n", ":2: warp 9: unknown script line"},
        {"frames 1\n\ntap Canvas/Nowhere\n",
         ":3: tap Canvas/Nowhere: no object \"Canvas/Nowhere\""},
        {"tap Canvas/Secret\n", ":1: tap Canvas/Secret: the button \"Canvas/Secret\" is hidden"},
        {"tap-text \"Secret\"\n", ":1: tap-text \"Secret\": the button \"Canvas/Secret\""},
        {"tap Canvas/Locked\n", "is not usable"},
        {"tap Canvas/Title\n", "has no button"},
        {"dropdown Canvas/Language 2\n", "has 2 options"},
        {"slider Canvas/Volume 11\n", "runs from 0 to 10"},
        {"call * Slider.Explode\n", "no operation \"Explode\""},
        {"call Canvas/Title Slider.SetValue 1\n", "has no Slider"},
        {"call * Slider.SetValue\n", "needs an argument"},
        {"call * Slider.SetValue many\n", "cannot take \"many\""},
        {"expect int money 1\n", "no key \"money\""},
        {"set float money 2.5\nexpect int money 2\n", ":2: expect int money 2: expected int 2, "
                                                      "the store holds float 2.5"},
        {"expect-text \"Ghost\"\n", "no visible text \"Ghost\""},
        {"expect-no-text \"Runner test\"\n", "is visible"},
        {"expect-active Canvas/Secret\n", "is inactive"},
        {"expect-count tag:Player 2\n", "1 active object tagged \"Player\""},
        {"expect-count Canvas/Secret 1\n", "0 active objects at \"Canvas/Secret\""},
        {"expect-scene Empty\n", "the scene is \"Panel\""},
        {"expect-log \"never said\"\n", "no log line"},
        {"scene Nowhere\n", "did not load"},
    };
    for (const auto& c : cases) {
        Result r = run({}, c.script);
        EXPECT_EQ(r.code, 1) << c.script;
        // Every failure is a line that starts with the script's name and line; some cases check the
        // number.
        std::string file = (dir / "script.txt").string();
        std::string want = c.says[0] == ':' ? file + c.says : c.says;
        // The newline put in front of `err` lets the very first line match as well, so the failure
        // must begin a line but other log lines may come before it.
        EXPECT_NE(("\n" + r.err).find("\n" + file + ":"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(want), std::string::npos) << c.script << " -> " << r.err;
    }
}

// A shown modal panel holds every control outside it off, as on screen; its own still work.
TEST_F(Binary, ScriptLinesOnControlsAModalPanelHoldsAreRefusedNamingThePanel) {
    // One line of script per run, because each has to fail by itself; the message must name the
    // panel in the way, not just the control that was refused.
    const char* refused[] = {
        "tap Canvas/Louder\n",          "tap-text \"Louder\"\n",
        "slider Canvas/Volume 3\n",     "toggle Canvas/Sound on\n",
        "dropdown Canvas/Language 1\n", "text Canvas/Plate \"34 AB 12\"\n",
    };
    for (const char* line : refused) {
        Result r = run({"--scene", "Modal"}, line);
        EXPECT_EQ(r.code, 1) << line;
        EXPECT_NE(r.err.find("is blocked by the panel \"Canvas/Dialog\""), std::string::npos)
            << line << " -> " << r.err;
    }
    // Its own controls work, and once it is closed so does everything else.
    Result r = run({"--scene", "Modal"}, "text Canvas/Dialog/Name \"Ayla\"\ntap-text \"Ok\"\n"
                                         "slider Canvas/Volume 3\ntap Canvas/Louder\n");
    // The last two lines of this script use controls refused above, so an exit of 0 shows that
    // closing the panel with "Ok" released them.
    EXPECT_EQ(r.code, 0) << r.err;
}

TEST_F(Binary, SameScriptSameDumps) {
    const std::string script = "tap-text \"Louder\"\nset int money 9500\nset float fuel 0.1\n"
                               "set string plate \"34 TR 053\"\nplace tag:Player 1.23456 0 -2 45\n"
                               "hold throttle 1\nseconds 1\ntext Canvas/Plate \"Şoför\"\n";
    std::string dumps[2];
    for (int i = 0; i < 2; ++i) {
        // Each run gets a fresh save folder, since the second would otherwise start from what the
        // first had stored. The dumps are written beside that folder, not in it.
        fs::path d = dir / ("data" + std::to_string(i));
        Result r = run({"--dump-store", (d.string() + "-store.json"), "--dump-scene",
                        (d.string() + "-scene.json"), "--dump-ui", (d.string() + "-ui.json")},
                       script, d);
        ASSERT_EQ(r.code, 0) << r.err;
        dumps[i] = readFile(d.string() + "-store.json") + readFile(d.string() + "-scene.json") +
                   readFile(d.string() + "-ui.json");
    }
    // Compared as raw text, so the order of entries and the formatting of numbers have to be
    // stable, not only the values.
    EXPECT_EQ(dumps[0], dumps[1]);
    // The float is written in its short form; widened to double, it would read
    // 0.10000000149011612.
    EXPECT_NE(dumps[0].find(R"("fuel": {"float":0.1})"), std::string::npos) << dumps[0];
    EXPECT_NE(dumps[0].find(R"("plate": {"string":"34 TR 053"})"), std::string::npos);
    // Positions are rounded to four decimals, 1.23456 to 1.2346, and the object tagged Player is
    // still where `place` put it after a second of held throttle.
    EXPECT_NE(dumps[0].find(R"("path":"Car","tag":"Player","active":true,)"
                            R"("position":[1.2346,0.0,-2.0],"yaw":45.0)"),
              std::string::npos);
    EXPECT_NE(dumps[0].find(R"("path":"Canvas/Volume","kind":"slider","text":"","usable":true,)"
                            R"("value":7.0)"),
              std::string::npos);
}

TEST_F(Binary, DumpsGoToStandardOutputWithoutAFile) {
    Result r = run({"--dump-store"}, "set int money 5\nframes 1\n");
    EXPECT_EQ(r.code, 0) << r.err;
    // An exact match, so a log line or any other text on standard output would fail it.
    EXPECT_EQ(r.out, "{\n  \"money\": {\"int\":5}\n}\n");
}

TEST_F(Binary, CorruptSaveIsMovedAsideAndTheGameRuns) {
    fs::create_directories(data);
    const std::string garbage(4096, 'x');
    writeFile(data / "save.db", garbage);
    Result r = run({"--dump-store"}, "expect-scene Panel\nset int money 3\nframes 1\n");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "{\n  \"money\": {\"int\":3}\n}\n");
    // The set-aside copy is recognised by its contents, so neither its name nor other files in the
    // folder matter; exactly one copy must exist.
    int kept = 0;
    for (auto& e : fs::directory_iterator(data))
        if (e.path().filename() != "save.db" && readFile(e.path()) == garbage) ++kept;
    EXPECT_EQ(kept, 1) << "the damaged file is kept aside";
}

TEST_F(Binary, UnusableDataFolderExitsThree) {
    // A plain file stands where the save folder should be, so no folder can be opened or created
    // there.
    writeFile(dir / "plain-file", "not a folder");
    Result r = run({}, {}, dir / "plain-file");
    EXPECT_EQ(r.code, 3);
    EXPECT_NE(r.err.find("save store"), std::string::npos) << r.err;
}

TEST_F(Binary, RestartKeepsWhatWasSaved) {
    // The first restart is checked from inside the script, the second by the dump, which is
    // written after the script has ended and so shows what was read back from the save.
    Result r = run({"--dump-store"}, "set int coins 7\nrestart\nexpect int coins 7\n"
                                     "set string plate \"06 ABC 42\"\nrestart\n");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find(R"("plate": {"string":"06 ABC 42"})"), std::string::npos) << r.out;
}

} // namespace
