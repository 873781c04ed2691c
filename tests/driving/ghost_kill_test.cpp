// A game killed at any moment leaves the old ghost or the new one, whole, beside the best time
// written in the same frame: never half a ghost, never a ghost of another time.

#include "core/save_keys.h"
#include "driving/run_recording.h"
#include "platform/log/log.h"
#include "platform/store/store.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace kerbside {
namespace {

namespace fs = std::filesystem;

// What a win writes in its frame: the best time and the run that made it.
[[noreturn]] void keepWinning(const fs::path& file, int first) {
    std::string error;
    auto store = Store::open(file, &error);
    if (!store) _exit(3);
    for (int win = first;; ++win) {
        RunRecording r;
        r.header.timeMillis = win;
        r.steps.resize(static_cast<std::size_t>(500 + win % 2000));
        for (std::size_t i = 0; i < r.steps.size(); ++i)
            r.steps[i].position = glm::vec3(float(i), float(win % 97), 0.5f);
        store->setFloat(keys::carSeconds(0), static_cast<float>(win));
        store->setBytes(keys::parkingGhost(0), r.encode());
        store->commitFrame();
    }
}

TEST(GhostKill, AKilledGameLeavesAWholeGhostBesideItsBestTime) {
    const fs::path dir =
        fs::temp_directory_path() / ("kerbside-ghost-kill-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const fs::path file = dir / "save.db";
    logging::setStderr(false);
    std::mt19937 rng(11);
    int seen = 0, last = 0;
    for (int kill = 0; kill < 12; ++kill) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) keepWinning(file, last + 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(60 + rng() % 200));
        ::kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << status;

        std::string error;
        auto store = Store::open(file, &error);
        ASSERT_TRUE(store) << error;
        ASSERT_TRUE(store->setAsideFile().empty()) << "the save was damaged";
        if (!store->hasKey(keys::parkingGhost(0))) continue;
        std::string why;
        auto ghost =
            RunRecording::decode(store->getBytes(keys::parkingGhost(0)), RunKind::Parking, 0, &why);
        ASSERT_TRUE(ghost) << "kill " << kill << ": " << why;
        const int best = static_cast<int>(store->getFloat(keys::carSeconds(0)));
        EXPECT_EQ(ghost->header.timeMillis, best) << "kill " << kill;
        EXPECT_EQ(ghost->steps.size(), static_cast<std::size_t>(500 + best % 2000));
        EXPECT_GE(best, last) << "a committed win was lost";
        last = best;
        ++seen;
    }
    logging::setStderr(true);
    fs::remove_all(dir);
    EXPECT_GT(seen, 6);
}

} // namespace
} // namespace kerbside
