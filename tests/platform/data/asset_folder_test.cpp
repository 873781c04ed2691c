// Which data folder a program reads, by where it lives: installed, in its build folder, or
// told by $KERBSIDE_ASSETS.

#include "platform/data/asset_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace fs = std::filesystem;

namespace kerbside {
namespace {

class AssetFolder : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "kerbside-assetdir-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        // A source tree with its build folder, a game installed elsewhere, one installed into
        // a prefix inside the build folder, and a lone copy of the binary with no data.
        for (const char* folder :
             {"src/assets", "src/build/tests", "usr/bin", "usr/share/kerbside/assets",
              "src/build/stage/bin", "src/build/stage/share/kerbside/assets", "lone/bin"})
            fs::create_directories(dir / folder);
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path find(const fs::path& executable, const char* override = nullptr) {
        return findAssetFolder({executable.empty() ? fs::path() : dir / executable,
                                dir / "src/build", dir / "src/assets", override});
    }

    fs::path dir;
};

TEST_F(AssetFolder, InstalledProgramsReadBesideThemselvesAndBuildOnesTheSourceTree) {
    struct Case {
        const char* executable;
        const char* expected; // relative to the test folder
    } cases[] = {
        {"usr/bin/kerbside", "usr/share/kerbside/assets"},
        {"src/build/kerbside", "src/assets"},
        {"src/build/tests/kerbside_tests", "src/assets"},
        // Installed into the build folder: still an installed game.
        {"src/build/stage/bin/kerbside", "src/build/stage/share/kerbside/assets"},
        // No data beside it, and the source tree still there: the missing installed folder,
        // which the game reports, never the source tree.
        {"lone/bin/kerbside", "lone/share/kerbside/assets"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(find(c.executable), (dir / c.expected).lexically_normal()) << c.executable;
}

TEST_F(AssetFolder, TheEnvironmentOverridesUnlessEmpty) {
    EXPECT_EQ(find("usr/bin/kerbside", "/some/data"), fs::path("/some/data"));
    EXPECT_EQ(find("src/build/kerbside", "/some/data"), fs::path("/some/data"));
    EXPECT_EQ(find("src/build/kerbside", ""), dir / "src/assets");
}

TEST_F(AssetFolder, ABuildFolderReachedThroughASymlinkStillCounts) {
    fs::create_directory_symlink(dir / "src/build", dir / "linked");
    EXPECT_EQ(findAssetFolder({dir / "src/build/kerbside", dir / "linked", dir / "src/assets"}),
              dir / "src/assets");
    // A sibling whose name starts the same is not inside it.
    fs::create_directories(dir / "src/build-other");
    EXPECT_EQ(
        findAssetFolder({dir / "src/build-other/kerbside", dir / "src/build", dir / "src/assets"}),
        dir / "src/share/kerbside/assets");
}

TEST_F(AssetFolder, TheRunningProgramIsKnown) {
    const fs::path self = executablePath();
    EXPECT_TRUE(fs::is_regular_file(self)) << self;
    EXPECT_EQ(self.filename(), "kerbside_tests");
}

} // namespace
} // namespace kerbside
