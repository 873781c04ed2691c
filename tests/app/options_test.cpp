/*
 * Feeds argument lists to parseOptions and checks what lands in Options or, when it returns false,
 * what the error text says. Each test builds its own Options, so nothing carries over from one
 * test to another. The last test leaves the parser aside and checks where storeFile puts the save,
 * for which it briefly changes an environment variable of the whole process.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace kerbside {
namespace {

TEST(Options, ReadsEveryOption) {
    Options o;
    std::string error;
    ASSERT_TRUE(parseOptions({"--headless", "--scene", "MainMenu", "--frames", "120", "--step",
                              "0.02", "--data-dir", "d", "--assets=a", "--script", "s.txt",
                              "--dump-store", "store.json", "--dump-ui", "--dump-scene=-"},
                             o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.scene, "MainMenu");
    EXPECT_EQ(o.frames, 120);
    // seconds is empty unless given, which is how a run limited by frames is told from one limited
    // by time.
    EXPECT_FALSE(o.seconds);
    EXPECT_FLOAT_EQ(o.step, 0.02f);
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.assetsDir, "a");
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_TRUE(o.dumpStore.wanted);
    EXPECT_EQ(o.dumpStore.file, "store.json");
    // A dump followed by another option, or by "-", goes to standard output.
    EXPECT_TRUE(o.dumpUi.wanted);
    EXPECT_TRUE(o.dumpUi.file.empty());
    EXPECT_TRUE(o.dumpScene.wanted);
    EXPECT_TRUE(o.dumpScene.file.empty());
}

TEST(Options, Defaults) {
    Options o;
    std::string error;
    ASSERT_TRUE(parseOptions({}, o, error));
    EXPECT_FALSE(o.headless);
    EXPECT_TRUE(o.scene.empty());
    EXPECT_FLOAT_EQ(o.step, 1.0f / 60.0f);
    EXPECT_FALSE(o.dumpStore.wanted);
    ASSERT_TRUE(parseOptions({"--screenshot", "shot.png", "--seconds", "2.5"}, o, error));
    EXPECT_EQ(o.screenshot, "shot.png");
    EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
}

TEST(Options, RefusesBadArgumentsNamingTheOption) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // Covers unknown, missing, malformed and conflicting arguments. 99999999999 is all digits but
    // does not fit in 32 bits, and "nan" would read as a valid float, so a check that the text
    // parses is not enough.
    const Case cases[] = {
        {{"--fly"}, "--fly"},
        {{"stray"}, "stray"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "-3"}, "--frames"},
        {{"--frames", "ten"}, "--frames"},
        {{"--frames", "99999999999"}, "--frames"},
        {{"--seconds", "nan"}, "--seconds"},
        {{"--step", "0"}, "--step"},
        {{"--step", "5"}, "--step"},
        {{"--scene="}, "--scene needs a value"},
        {{"--headless=yes"}, "takes no value"},
        {{"--frames", "1", "--seconds", "1"}, "not both"},
        {{"--screenshot", "shot.jpg"}, ".png"},
        {{"--headless", "--screenshot", "shot.png"}, "window"},
        {{"--display", "1280"}, "--display needs a size"},
        {{"--display", "0x720"}, "--display"},
        {{"--display", "1280x-1"}, "--display"},
        {{"--display", "99999x720"}, "--display"},
        {{"--display", "12.5x720"}, "--display"},
        {{"--system-language"}, "--system-language needs a value"},
    };
    for (const auto& c : cases) {
        Options o;
        std::string error;
        EXPECT_FALSE(parseOptions(c.args, o, error)) << c.args[0];
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST(Options, DisplayAndSystemLanguage) {
    Options o;
    std::string error;
    ASSERT_TRUE(parseOptions({}, o, error));
    EXPECT_FALSE(o.display);
    EXPECT_TRUE(o.systemLanguage.empty());
    ASSERT_TRUE(parseOptions({"--headless", "--display", "1080x2340", "--system-language=Turkish"},
                             o, error))
        << error;
    // Has to be an ASSERT: the lines below dereference the optional, which is undefined when it is
    // empty.
    ASSERT_TRUE(o.display);
    EXPECT_EQ(o.display->width, 1080);
    EXPECT_EQ(o.display->height, 2340);
    EXPECT_EQ(o.systemLanguage, "Turkish");
    // A capital X separates the two sizes as well.
    ASSERT_TRUE(parseOptions({"--display=800X600"}, o, error)) << error;
    EXPECT_EQ(o.display->width, 800);
}

TEST(Options, StoreFileFollowsTheDataFolder) {
    Options o;
    o.dataDir = "somewhere";
    EXPECT_EQ(storeFile(o), std::filesystem::path("somewhere") / "save.db");

    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied before setenv runs, because changing the variable may invalidate the pointer from
    // getenv. Afterwards old serves only as a null check.
    std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", "xdg", 1);
    EXPECT_EQ(storeFile(Options{}), std::filesystem::path("xdg") / "kerbside" / "save.db");
    // Puts the variable back, or removes it if it was not set, so that later tests in this process
    // do not look for their data under "xdg".
    if (old)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

} // namespace
} // namespace kerbside
