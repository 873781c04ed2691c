// Scripts reach the mini-game through `call`: operations of several arguments, property
// setters, and the scene dump of the run's state.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Makes one shell word of any text. A single quote closes the quoting, is added escaped, and opens
// it again: it's becomes 'it'\''s'.
std::string quoted(const std::string& s) {
    std::string out = "'";
    for (char c : s)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// A file that cannot be opened reads as an empty string, which runGame takes as no dump.
std::string slurp(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct GameRun {
    int code = -1;
    std::string err;
    nlohmann::json scene;
};

// Runs the real binary in a fresh folder holding its script, state, data and output, so runs share
// nothing with each other or with the user's own save.
GameRun runGame(const std::string& script) {
    std::string pattern = (fs::temp_directory_path() / "kerbside-call-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so the folder's name can be read from the string
    // only after this call.
    EXPECT_NE(mkdtemp(pattern.data()), nullptr);
    fs::path dir = pattern;
    // The temporary stream closes at the end of the statement, so the script is fully on disk
    // before the game starts.
    std::ofstream(dir / "script.txt") << script;
    std::string cmd =
        "XDG_STATE_HOME=" + quoted((dir / "state").string()) + " " + quoted(KERBSIDE_BINARY) +
        " --headless --scene Game --data-dir " + quoted((dir / "data").string()) + " --script " +
        quoted((dir / "script.txt").string()) + " --dump-scene " +
        quoted((dir / "scene.json").string()) + " >/dev/null 2>" + quoted((dir / "err").string());
    int status = std::system(cmd.c_str());
    GameRun r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.err = slurp(dir / "err");
    std::string dump = slurp(dir / "scene.json");
    // Exceptions are off: broken JSON gives a discarded value, which fails the caller's is_array
    // check.
    if (!dump.empty()) r.scene = nlohmann::json::parse(dump, nullptr, false);
    fs::remove_all(dir);
    return r;
}

// The setter jumps to 6 in one step and still changes the level. Pause comes last, so the dump
// shows a time scale of 0 whatever the level change set.
TEST(ScriptCall, SetsTheScoreThroughItsSetterAndTheDumpShowsTheRun) {
    GameRun r = runGame("call * Minigame5Tutorial.NextAnimation Step2 1.5\n"
                        "call * kx_GameManager.StartGame\n"
                        "call * kx_GameManager.point 6\n"
                        "call * kx_GameManager.Pause\n");
    ASSERT_EQ(r.code, 0) << r.err;
    ASSERT_TRUE(r.scene.is_array());
    const nlohmann::json* state = nullptr;
    for (const auto& o : r.scene)
        if (o.value("path", "") == "GameManager") state = &o.at("state").at("kx_GameManager");
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->at("point"), 6);
    EXPECT_EQ(state->at("level"), 2); // 6 items leave the first level
    EXPECT_EQ(state->at("isPause"), true);
    EXPECT_EQ(state->at("timeScale"), 0.0);
    EXPECT_EQ(state->at("isGameOver"), false);
}

// Each bad line gets its own process, which must exit with 1 and name the reason on stderr.
// Arguments are numbered from 1, so "soon" is argument 2.
TEST(ScriptCall, ArgumentsAreCountedAndCheckedOneByOne) {
    struct Case {
        const char* line;
        const char* why;
    } cases[] = {
        {"call * Minigame5Tutorial.NextAnimation Step2", "takes 2 arguments"},
        {"call * Minigame5Tutorial.NextAnimation Step2 soon", "cannot take \"soon\" as argument 2"},
        {"call * kx_GameManager.point", "needs an argument"},
        {"call * kx_GameManager.point 1 2", "takes one argument"},
        {"call * kx_GameManager.StartGame now", "takes no argument"},
    };
    for (const Case& c : cases) {
        GameRun r = runGame(std::string(c.line) + "\n");
        EXPECT_EQ(r.code, 1) << c.line;
        EXPECT_NE(r.err.find(c.why), std::string::npos) << c.line << "\n" << r.err;
    }
}

} // namespace
