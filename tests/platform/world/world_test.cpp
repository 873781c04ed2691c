// Scene changes: at the frame boundary, in the background with progress, by name or index.

#include "platform/data/registry.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <fstream>

namespace kerbside {
namespace {

using test::TestWorld;

// Stores on the way out, so the next scene can see it.
class Leaver : public Component {
public:
    // Counts creations across scenes: the store outlives a scene, so A's Leaver makes it 1 and B's
    // makes it 2.
    void onCreate() override { store().setInt("seen", store().getInt("seen") + 1); }
    void onDestroy() override { store().setInt("left", 1); }
    void onFrame() override {
        // Only a request: this scene is still running its frame, and the swap comes at the frame's
        // end. Clearing the flag below keeps it to one request.
        if (loadNext) world().loadScene("B");
        loadNext = false;
    }
    bool loadNext = false;
    static void describe(TypeBuilder<Leaver>&) {}
};

class WorldScenes : public ::testing::Test {
protected:
    // The process id in the path keeps test processes running at once out of each other's files.
    WorldScenes()
        : dir(std::filesystem::temp_directory_path() /
              ("kerbside-world-" + std::to_string(::getpid()))) {
        // Must come before the writes, since an ofstream does not create missing directories.
        std::filesystem::create_directories(dir / "scenes");
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a test loads it.
        std::ofstream(dir / "scenes/a.json")
            << R"({"objects": [{"name": "InA", "components": [{"type": "Leaver"}]}]})";
        std::ofstream(dir / "scenes/b.json")
            << R"({"objects": [{"name": "InB", "components": [{"type": "Leaver"}]}]})";
        // The name has to match the "type" in the JSON above.
        w.registry.addComponent<Leaver>("Leaver");
        w.assets = Assets(dir);
        // Starts from an empty list so that A gets build index 0 and B index 1, which the tests
        // rely on.
        w.world.sceneList() = SceneList();
        w.world.sceneList().add({"A", "scenes/a.json"});
        w.world.sceneList().add({"B", "scenes/b.json"});
    }
    ~WorldScenes() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
    TestWorld w;
};

TEST_F(WorldScenes, RequestedSceneReplacesTheOldAtTheFrameEnd) {
    ASSERT_TRUE(w.world.loadSceneNow("A"));
    w.scene().findFirst<Leaver>()->loadNext = true;
    w.frames(1);
    EXPECT_EQ(w.scene().name(), "B");
    EXPECT_EQ(w.scene().buildIndex(), 1);
    EXPECT_EQ(w.store->getInt("left"), 1);
    EXPECT_EQ(w.store->getInt("seen"), 2);
    EXPECT_EQ(w.scene().findByPath("InA"), nullptr);
}

TEST_F(WorldScenes, BackgroundLoadReportsProgressThenSwaps) {
    ASSERT_TRUE(w.world.loadSceneNow(0));
    auto load = w.world.loadSceneAsync(1);
    ASSERT_TRUE(load);
    float last = 0.0f;
    int frames = 0;
    // Until the swap, A stays current and progress never falls or passes 0.9; the frame cap ends a
    // load that never finishes.
    while (!load->isDone && frames < 200) {
        EXPECT_EQ(w.scene().name(), "A");
        EXPECT_GE(load->progress, last);
        EXPECT_LE(load->progress, 0.9f);
        last = load->progress;
        w.frames(1);
        ++frames;
    }
    EXPECT_TRUE(load->isDone);
    EXPECT_GT(frames, 2);
    EXPECT_EQ(load->progress, 1.0f);
    EXPECT_EQ(w.scene().name(), "B");
}

TEST_F(WorldScenes, UnknownSceneIsLoggedAndChangesNothing) {
    ASSERT_TRUE(w.world.loadSceneNow("A"));
    EXPECT_FALSE(w.world.loadSceneNow("Nowhere"));
    EXPECT_FALSE(w.world.loadSceneNow(7));
    EXPECT_EQ(w.world.loadSceneAsync(-1), nullptr);
    w.world.loadScene(9);
    // loadScene acts at the frame boundary, so a bad index could only show its effect after a
    // frame.
    w.frames(1);
    EXPECT_EQ(w.scene().name(), "A");
    EXPECT_TRUE(w.log.contains("no scene at build index 7"));
}

} // namespace
} // namespace kerbside
