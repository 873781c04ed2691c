// The save as the binary guards it. One game per save: a second copy on the same data folder
// is turned away with status 3 and the holder's pid, the holder saves on, and a killed holder
// never blocks the next start. A run that ends with changes it could not save exits 5.
#include "platform/store/save_lock.h"
#include "support/files.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using kerbside::test::readFile;

class SaveGuard : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "kerbside-lock-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        data = dir / "data";
        setenv("XDG_STATE_HOME", (dir / "state").c_str(), 1);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Starts the game headless on the test scenes with `extra` arguments; standard error
    // goes to `err`.
    // `fileLimit` caps the size of any file the game writes (0: no cap), as a full disk would.
    pid_t spawn(const std::vector<std::string>& extra, const fs::path& err, rlim_t fileLimit = 0) {
        std::vector<std::string> args = {
            KERBSIDE_BINARY, "--headless",
            "--assets",      std::string(KERBSIDE_TEST_DIR) + "/fixtures/assets",
            "--data-dir",    data.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        pid_t pid = -1;
        if (fileLimit) {
            // Past the cap a write fails (SIGXFSZ ignored, and ignored it stays across exec).
            pid = fork();
            if (pid == 0) {
                signal(SIGXFSZ, SIG_IGN);
                rlimit limit{fileLimit, fileLimit};
                setrlimit(RLIMIT_FSIZE, &limit);
                int out = open("/dev/null", O_WRONLY);
                int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
                dup2(out, 1);
                dup2(errFd, 2);
                execv(argv[0], argv.data());
                _exit(127);
            }
            posix_spawn_file_actions_destroy(&actions);
            return pid;
        }
        EXPECT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        return pid;
    }
    static int wait(pid_t pid) {
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    int run(const std::vector<std::string>& extra) { return wait(spawn(extra, dir / "err")); }
    // Waits until the game at `pid` holds the lock (it writes its pid there once it does).
    bool waitForHolder(pid_t pid) {
        const fs::path lock = kerbside::SaveLock::lockFileFor(data / "save.db");
        for (int i = 0; i < 3000; ++i) {
            if (readFile(lock) == std::to_string(pid) + "\n") return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    fs::path writeScript(const std::string& name, const std::string& text) {
        fs::path p = dir / name;
        std::ofstream(p) << text;
        return p;
    }

    fs::path dir;
    fs::path data;
};

TEST_F(SaveGuard, SecondCopyExitsThreeNamingTheLockAndTheHolderSavesOn) {
    fs::path holderScript = writeScript("holder.txt", "set int first 1\nframes 1\n"
                                                      "frames 200000\nset int last 2\n");
    pid_t holder = spawn({"--script", holderScript.string()}, dir / "holder.err");
    ASSERT_TRUE(waitForHolder(holder));
    // Held still, so it is surely running while the second copy tries.
    kill(holder, SIGSTOP);
    EXPECT_EQ(run({"--frames", "1"}), 3);
    std::string err = readFile(dir / "err");
    EXPECT_NE(err.find("in use by another running copy"), std::string::npos) << err;
    EXPECT_NE(err.find("process " + std::to_string(holder)), std::string::npos) << err;
    EXPECT_NE(err.find("save.db.lock"), std::string::npos) << err;
    kill(holder, SIGCONT);
    EXPECT_EQ(wait(holder), 0) << readFile(dir / "holder.err");

    fs::path check = writeScript("check.txt", "expect int first 1\nexpect int last 2\n");
    EXPECT_EQ(run({"--script", check.string()}), 0) << readFile(dir / "err");
}

TEST_F(SaveGuard, KilledHolderNeverBlocksTheNextStart) {
    pid_t holder = spawn({"--frames", "100000000"}, dir / "holder.err");
    ASSERT_TRUE(waitForHolder(holder));
    kill(holder, SIGKILL);
    wait(holder);
    EXPECT_EQ(run({"--frames", "1"}), 0) << readFile(dir / "err");
}

TEST_F(SaveGuard, ChangesThatCouldNotBeSavedExitFiveSayingSo) {
    // A first run makes the file, so the capped run only has its changes to write.
    ASSERT_EQ(run({"--frames", "1"}), 0) << readFile(dir / "err");
    const std::string big(200000, 'x');
    fs::path script = writeScript("big.txt", "set string note \"" + big + "\"\nframes 3\n");
    EXPECT_EQ(wait(spawn({"--script", script.string()}, dir / "err", 100000)), 5);
    std::string err = readFile(dir / "err");
    EXPECT_NE(err.find("your last changes could not be saved"), std::string::npos) << err;
    EXPECT_NE(err.find("save.db"), std::string::npos) << err;
    // What the file had stays good, and the game starts on it again.
    EXPECT_EQ(run({"--frames", "1"}), 0) << readFile(dir / "err");
}

TEST_F(SaveGuard, SecondLockInOneProcessIsRefusedAndReleasedOnClose) {
    fs::create_directories(data);
    std::string error;
    auto first = kerbside::SaveLock::acquire(data / "save.db", error);
    ASSERT_NE(first, nullptr) << error;
    kerbside::SaveLock::Refusal why{};
    EXPECT_EQ(kerbside::SaveLock::acquire(data / "save.db", error, &why), nullptr);
    EXPECT_EQ(why, kerbside::SaveLock::Refusal::InUse);
    EXPECT_NE(error.find("process " + std::to_string(getpid())), std::string::npos) << error;
    first.reset();
    EXPECT_NE(kerbside::SaveLock::acquire(data / "save.db", error), nullptr) << error;
}

} // namespace
