// A file written whole or not at all: through a temporary file and a rename, an existing file
// kept when asked, and a failure (no space, a folder that is a file) told with no half file
// left behind.
#include "platform/device/whole_file.h"

#include "support/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace kerbside {
namespace {

namespace fs = std::filesystem;

struct Folder {
    fs::path path = fs::temp_directory_path() / ("kerbside-whole-" + std::to_string(getpid()));
    Folder() {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Folder() { fs::remove_all(path); }
    // What the folder holds, temporary files included.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (auto& e : fs::directory_iterator(path))
            out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
};

std::vector<std::uint8_t> bytes(std::size_t n, std::uint8_t v = 7) {
    return std::vector<std::uint8_t>(n, v);
}

TEST(WholeFile, WritesThroughATemporaryFileAndKeepsOrReplacesWhatIsThere) {
    Folder f;
    const fs::path file = f.path / "shot.png";
    ASSERT_TRUE(writeWholeFile(file, bytes(1000), Existing::Keep).ok());
    EXPECT_EQ(test::readFile(file), std::string(1000, '\7'));
    EXPECT_EQ(f.names(), std::vector<std::string>{"shot.png"});

    // Kept: the old file stays as it was and the write is refused.
    WriteResult again = writeWholeFile(file, bytes(10, 9), Existing::Keep);
    EXPECT_FALSE(again.ok());
    EXPECT_EQ(again.code, EEXIST);
    EXPECT_NE(again.error.find("shot.png"), std::string::npos);
    EXPECT_EQ(test::readFile(file).size(), 1000u);
    EXPECT_EQ(f.names(), std::vector<std::string>{"shot.png"});

    ASSERT_TRUE(writeWholeFile(file, bytes(10, 9), Existing::Replace).ok());
    EXPECT_EQ(test::readFile(file), std::string(10, '\11'));
    EXPECT_EQ(f.names(), std::vector<std::string>{"shot.png"});
}

TEST(WholeFile, AFolderThatIsAFileIsToldAndLeavesNothing) {
    Folder f;
    test::writeFile(f.path / "Kerbside", "not a folder");
    WriteResult r = writeWholeFile(f.path / "Kerbside" / "shot.png", bytes(100));
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.fault, WriteFault::Other);
    EXPECT_NE(r.error.find("Kerbside/shot.png"), std::string::npos) << r.error;
    EXPECT_EQ(f.names(), std::vector<std::string>{"Kerbside"});
    EXPECT_EQ(test::readFile(f.path / "Kerbside"), "not a folder");
}

TEST(WholeFile, NoRoomForTheBytesIsAFullDiskAndNoHalfFileIsLeft) {
    Folder f;
    // The kernel's file size limit refuses the write past 4 KB, as a full disk would.
    struct rlimit was {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &was), 0);
    auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = was;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    WriteResult r = writeWholeFile(f.path / "shot.png", bytes(100000), Existing::Keep);
    setrlimit(RLIMIT_FSIZE, &was);
    std::signal(SIGXFSZ, oldSignal);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.fault, WriteFault::DiskFull);
    EXPECT_TRUE(f.names().empty()) << f.names().front();
}

TEST(WholeFile, TheSystemsReasonsMeanWhatThePlayerIsTold) {
    const std::pair<int, WriteFault> cases[] = {
        {0, WriteFault::None},          {ENOSPC, WriteFault::DiskFull},
        {EDQUOT, WriteFault::DiskFull}, {EFBIG, WriteFault::DiskFull},
        {EROFS, WriteFault::ReadOnly},  {EACCES, WriteFault::ReadOnly},
        {EPERM, WriteFault::ReadOnly},  {ENOTDIR, WriteFault::Other},
        {EIO, WriteFault::Other},
    };
    for (auto [err, fault] : cases)
        EXPECT_EQ(writeFaultOf(err), fault) << err;
}

} // namespace
} // namespace kerbside
