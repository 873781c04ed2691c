// A path in the data folder may not leave it: not by "..", and not through a link that
// points outside. Links that stay inside, and a data folder that is itself a link, are fine.
#include "platform/data/assets.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace kerbside {
namespace {

namespace fs = std::filesystem;

TEST(AssetsLinks, LinksLeavingTheFolderAreRefusedLikeDotDot) {
    std::string pattern = (fs::temp_directory_path() / "kerbside-assets-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    fs::create_directories(dir / "root/sub");
    fs::create_directories(dir / "outside");
    std::ofstream(dir / "root/sub/inside.json") << "{}";
    std::ofstream(dir / "outside/secret.json") << "{}";
    fs::create_symlink(dir / "root/sub/inside.json", dir / "root/alias.json");
    fs::create_symlink("sub", dir / "root/linked");
    fs::create_symlink(dir / "outside/secret.json", dir / "root/secret.json");
    fs::create_symlink(dir / "outside", dir / "root/away");
    fs::create_symlink(dir / "root", dir / "root-link");

    struct Case {
        const char* path;
        bool found;
    };
    const Case cases[] = {
        {"sub/inside.json", true}, {"alias.json", true},        {"linked/inside.json", true},
        {"secret.json", false},    {"away/secret.json", false}, {"../outside/secret.json", false},
    };
    for (const fs::path& root : {dir / "root", dir / "root-link"}) {
        Assets assets(root);
        for (const Case& c : cases) {
            std::string error;
            fs::path file = assets.resolve(c.path, &error);
            EXPECT_EQ(!file.empty(), c.found) << root << " " << c.path << ": " << error;
            if (!c.found && std::string(c.path).find("..") == std::string::npos) {
                EXPECT_NE(error.find("is a link that leads out of the game's data folder"),
                          std::string::npos)
                    << error;
            }
        }
    }
    fs::remove_all(dir);
}

} // namespace
} // namespace kerbside
