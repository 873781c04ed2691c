// Where photos go: the user-dirs.dirs line read as a shell would read it ($HOME put in,
// quotes taken off), else ~/Pictures where it exists, else the game's data folder.
#include "platform/device/pictures_folder.h"

#include "support/files.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace kerbside {
namespace {

namespace fs = std::filesystem;

TEST(PicturesFolder, TheUserDirsLineIsReadWithHomePutIn) {
    struct Case {
        const char* text;
        const char* expected; // "" for no folder named
    };
    const Case cases[] = {
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/ayse/Bilder"},
        {"XDG_PICTURES_DIR=\"${HOME}/Resimler\"", "/home/ayse/Resimler"},
        {"# a comment\nXDG_MUSIC_DIR=\"$HOME/Music\"\n  XDG_PICTURES_DIR=\"/media/photos\"\r\n",
         "/media/photos"},
        {"XDG_PICTURES_DIR=$HOME/Pics # mine\n", "/home/ayse/Pics"},
        {"XDG_PICTURES_DIR=\"$HOME/My \\\"Best\\\" Pics\"", "/home/ayse/My \"Best\" Pics"},
        {"XDG_PICTURES_DIR=\"$HOME\"", "/home/ayse"},
        {"XDG_PICTURES_DIR=\"/a\"\nXDG_PICTURES_DIR=\"/b\"", "/b"}, // the last one wins
        {"XDG_PICTURES_DIR=\"$HOMEWARD/x\"", ""},                   // not $HOME: relative
        {"XDG_PICTURES_DIR=\"Pictures\"", ""},                      // relative: no folder
        {"# XDG_PICTURES_DIR=\"/commented\"", ""},
        {"XDG_DOCUMENTS_DIR=\"$HOME/Documents\"", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(picturesDirIn(c.text, "/home/ayse"), fs::path(c.expected)) << c.text;
}

TEST(PicturesFolder, FallsBackToPicturesThenToTheDataFolder) {
    const fs::path root =
        fs::temp_directory_path() / ("kerbside-pictures-" + std::to_string(getpid()));
    struct Case {
        const char* name;
        const char* userDirs; // the file's text in ~/.config (nullptr: no file)
        bool configHome;      // the file sits under XDG_CONFIG_HOME instead
        bool picturesExists;  // ~/Pictures is there
        const char* expected; // below the home folder ("@data" for the data folder)
    };
    const Case cases[] = {
        {"named", "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n", false, true, "Fotos"},
        {"config home", "XDG_PICTURES_DIR=\"$HOME/Elsewhere\"\n", true, false, "Elsewhere"},
        {"no line", "XDG_MUSIC_DIR=\"$HOME/Music\"\n", false, true, "Pictures"},
        {"no file", nullptr, false, true, "Pictures"},
        {"no file, no Pictures", nullptr, false, false, "@data"},
        {"no line, no Pictures", "XDG_MUSIC_DIR=\"$HOME/Music\"\n", false, false, "@data"},
    };
    for (const Case& c : cases) {
        const fs::path home = root / "home";
        const fs::path data = root / "data";
        fs::remove_all(root);
        fs::create_directories(home);
        const fs::path config = c.configHome ? root / "xdg" : home / ".config";
        if (c.userDirs) {
            fs::create_directories(config);
            test::writeFile(config / "user-dirs.dirs", c.userDirs);
        }
        if (c.picturesExists) fs::create_directories(home / "Pictures");
        const std::string xdg = c.configHome ? config.string() : "";
        const fs::path expected = std::string(c.expected) == "@data" ? data : home / c.expected;
        EXPECT_EQ(picturesFolder(home.string(), xdg, data), expected) << c.name;
    }
    // A relative XDG_CONFIG_HOME is ignored: ~/.config is read.
    fs::create_directories(root / "home/.config");
    test::writeFile(root / "home/.config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Here\"");
    EXPECT_EQ(picturesFolder((root / "home").string(), "relative/config", root / "data"),
              root / "home/Here");
    // No home at all: the data folder.
    EXPECT_EQ(picturesFolder("", "", root / "data"), root / "data");
    fs::remove_all(root);
}

} // namespace
} // namespace kerbside
