// A scene change to a scene whose file is bad never strands the player: the loading screen
// goes away, the scene the player was in runs on, and a notice names the scene and its file.
#include "core/Loading.h"
#include "core/MainMenu.h"
#include "platform/scene/object.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace kerbside {
namespace {

namespace fs = std::filesystem;

// A copy of the real data folder (links out of it are refused), with one scene file cut short.
class TruncatedSceneAssets {
public:
    explicit TruncatedSceneAssets(const std::string& sceneFile) {
        static std::atomic<int> counter{0};
        root_ = fs::temp_directory_path() / ("kerbside-truncated-" + std::to_string(getpid()) +
                                             "-" + std::to_string(counter++));
        fs::remove_all(root_);
        fs::create_directories(root_ / "scenes");
        const fs::path real = fs::absolute(Assets::defaultRoot());
        for (const auto& entry : fs::directory_iterator(real))
            if (entry.path().filename() != "scenes")
                fs::copy(entry.path(), root_ / entry.path().filename(),
                         fs::copy_options::recursive);
        for (const auto& scene : fs::directory_iterator(real / "scenes")) {
            if (scene.path().filename() == sceneFile) continue;
            fs::copy_file(scene.path(), root_ / "scenes" / scene.path().filename());
        }
        std::ifstream in(real / "scenes" / sceneFile);
        std::stringstream whole;
        whole << in.rdbuf();
        std::ofstream(root_ / "scenes" / sceneFile)
            << whole.str().substr(0, whole.str().size() / 3);
    }
    ~TruncatedSceneAssets() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    const fs::path& root() const { return root_; }

private:
    fs::path root_;
};

struct Case {
    const char* from;       // the scene the player is in
    const char* brokenFile; // the scene file cut short
    const char* brokenName;
};

class FailedSceneLoad : public ::testing::TestWithParam<Case> {};

TEST_P(FailedSceneLoad, OldSceneRunsOnWithTheNoticeUpAndTheOverlayHidden) {
    const Case& c = GetParam();
    TruncatedSceneAssets assets(c.brokenFile);
    test::TestWorld w(nullptr, assets.root());
    w.store->setInt("npa", 1); // consent given: the start-up scene goes straight on
    w.store->setString("PlayerNickname", "Tester");
    w.store->setInt("Startgame", 1);
    w.load(c.from);
    Object* overlay = nullptr;
    if (std::string(c.from) == "Startup") {
        w.seconds(8); // the intro, then the load
        overlay = w.scene().findFirst<Loading>(true)->loadingScreen;
    } else {
        w.frames(2);
        auto* menu = w.scene().findFirst<MainMenu>(true);
        menu->SelectOpenWorldMap(0);
        overlay = menu->loadingScreen;
        EXPECT_TRUE(overlay->activeInHierarchy());
        w.seconds(2);
    }
    EXPECT_EQ(w.scene().name(), c.from);
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->activeInHierarchy());
    const Notice* notice = w.platform.notices.find("scene-load");
    ASSERT_NE(notice, nullptr);
    EXPECT_NE(notice->detail.find(std::string("\"") + c.brokenName + "\""), std::string::npos)
        << notice->detail;
    EXPECT_NE(notice->detail.find(std::string("scenes/") + c.brokenFile), std::string::npos)
        << notice->detail;
    EXPECT_TRUE(w.log.contains(std::string("scenes/") + c.brokenFile));

    // The old scene still runs, and the next good load takes the notice away.
    const int before = w.time().frameCount;
    w.frames(30);
    EXPECT_EQ(w.time().frameCount, before + 30);
    ASSERT_TRUE(w.world.loadSceneNow("Offroad"));
    EXPECT_FALSE(w.platform.notices.has("scene-load"));
}

INSTANTIATE_TEST_SUITE_P(, FailedSceneLoad,
                         ::testing::Values(Case{"Startup", "MainMenu.json", "MainMenu"},
                                           Case{"MainMenu", "OpenWorldMap.json", "OpenWorldMap"}),
                         [](const auto& info) { return std::string(info.param.from); });

} // namespace
} // namespace kerbside
