// Files the game writes beside the save, its log, and the data it reads are never reached
// through a symbolic link that leads elsewhere: the link is refused with a message naming it,
// and the file it points at is left as it was.
#include "support/files.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using kerbside::test::readFile;
using kerbside::test::shellQuote;

// Sibling folders under one temporary directory. `outside` is not passed to the game, so a change
// there can only have come through the link under test.
struct Folders {
    fs::path assets, data, state, outside;
};

// One refusal case. `make` runs inside the test body, once SetUp has filled the folders it
// receives.
struct Link {
    const char* name;
    // Makes the link; returns the file it points at.
    std::function<fs::path(const Folders&)> make;
    // Expected exit status. A linked log file expects 0, since the game runs on without it, while
    // a linked save file or scene ends the run.
    int code;
    const char* says;
};

// Test names show the case, not its bytes.
void PrintTo(const Link& c, std::ostream* os) {
    *os << c.name;
}

// Creates the parent of `link` but not that of `target`, so the target's folder must exist
// already; SetUp makes `outside` for this.
fs::path linkTo(const fs::path& link, const fs::path& target, const std::string& content) {
    fs::create_directories(link.parent_path());
    std::ofstream(target, std::ios::binary) << content;
    // Throws if something already stands at `link`, which is why the scene case removes the real
    // file first.
    fs::create_symlink(target, link);
    return target;
}

const Link links[] = {
    {"lock file",
     [](const Folders& f) { return linkTo(f.data / "save.db.lock", f.outside / "a", "keep"); }, 3,
     "save.db.lock\" is a symbolic link"},
    {"save file",
     [](const Folders& f) { return linkTo(f.data / "save.db", f.outside / "a", "keep"); }, 3,
     "save.db\" is a symbolic link"},
    {"save journal",
     [](const Folders& f) { return linkTo(f.data / "save.db-wal", f.outside / "a", "keep"); }, 3,
     "save.db-wal\" is a symbolic link"},
    {"log file",
     [](const Folders& f) {
         // SetUp only names the state folder; linkTo creates it together with `kerbside` on the
         // way to the link.
         return linkTo(f.state / "kerbside/kerbside.log", f.outside / "a", "keep");
     },
     0, "kerbside.log\": it is a symbolic link"},
    {"scene file",
     [](const Folders& f) {
         fs::path scene = f.assets / "scenes/Panel.json";
         // Read before the file is removed, so the link leads to a complete copy of the scene. The
         // refusal then has to come from the link itself and not from missing or broken content.
         std::string text = readFile(scene);
         fs::remove(scene);
         return linkTo(scene, f.outside / "Panel.json", text);
     },
     4, "\"scenes/Panel.json\" is a link that leads out of the game's data folder"},
};

class SymlinkRefusal : public ::testing::TestWithParam<Link> {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "kerbside-links-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        f = {dir / "assets", dir / "data", dir / "state", dir / "outside"};
        // Works on a copy because the scene case replaces a file in it with a link.
        fs::copy(std::string(KERBSIDE_TEST_DIR) + "/fixtures/assets", f.assets,
                 fs::copy_options::recursive);
        fs::create_directories(f.data);
        fs::create_directories(f.outside);
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir;
    Folders f;
};

TEST_P(SymlinkRefusal, IsRefusedNamingTheLinkAndNothingOutsideIsWritten) {
    const Link& l = GetParam();
    const fs::path target = l.make(f);
    // Taken after the link is made and before the game starts, as the reference for the unchanged
    // check below.
    const std::string before = readFile(target);
    std::string cmd = "XDG_STATE_HOME=" + shellQuote(f.state.string()) + " " +
                      shellQuote(KERBSIDE_BINARY) + " --headless --scene Panel --frames 3" +
                      " --assets " + shellQuote(f.assets.string()) + " --data-dir " +
                      shellQuote(f.data.string()) + " >/dev/null 2>" +
                      shellQuote((dir / "err").string());
    // std::system returns a wait status, not the exit code, so it has to be unpacked with the
    // macros below before it is compared with 3, 4 or 0.
    int status = std::system(cmd.c_str());
    const std::string err = readFile(dir / "err");
    ASSERT_TRUE(WIFEXITED(status)) << err;
    EXPECT_EQ(WEXITSTATUS(status), l.code) << err;
    EXPECT_NE(err.find(l.says), std::string::npos) << err;
    EXPECT_EQ(readFile(target), before) << "the linked file was written";
    std::set<fs::path> outside;
    for (const auto& e : fs::directory_iterator(f.outside))
        outside.insert(e.path());
    // Comparing the whole set catches a deleted target as well as a new file made next to it, such
    // as a journal beside "a".
    EXPECT_EQ(outside, std::set<fs::path>{target}) << "a file was made outside the folders";
}

INSTANTIATE_TEST_SUITE_P(Links, SymlinkRefusal, ::testing::ValuesIn(links), [](const auto& info) {
    // Test names may hold only letters, digits and underscores, so "lock file" becomes
    // "lock_file".
    std::string name = info.param.name;
    for (char& c : name)
        if (c == ' ') c = '_';
    return name;
});

} // namespace
