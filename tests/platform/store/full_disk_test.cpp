// Saving on a full disk: the last whole frame stays on disk, the rest is kept in memory, the
// player is told for as long as commits fail, and the first commit that lands clears it.
#include "platform/store/full_disk_vfs.h"
#include "platform/store/store.h"
#include "support/test_world.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

namespace kerbside {
namespace {

namespace fs = std::filesystem;

// What another program reading the file sees: a key's integer, or -1 when it is not there.
int onDisk(const fs::path& file, const char* key) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, "unix");
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM entries WHERE key = ?1", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, key, -1, SQLITE_STATIC);
    int value = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
    sqlite3_finalize(st);
    sqlite3_close(db);
    return value;
}

TEST(FullDisk, NoticeWhileCommitsFailNothingLostOnceThereIsSpace) {
    test::FullDiskVfs vfs;
    const fs::path dir = fs::temp_directory_path() / ("kerbside-full-" + std::to_string(getpid()));
    fs::remove_all(dir);
    std::string error;
    auto store = Store::open(dir / "save.db", &error);
    ASSERT_NE(store, nullptr) << error;
    {
        test::TestWorld w(std::move(store));
        w.emptyScene();
        w.store->setInt("totalMoneyKey", 9500);
        w.frames(1);

        // A purchase on a full disk: money taken and item owned, in one frame.
        test::FullDiskVfs::full = true;
        w.store->setInt("totalMoneyKey", 7000);
        w.store->setInt("0Wheel2", 3);
        w.frames(3);
        const Notice* notice = w.platform.notices.find("save");
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->title, "Your progress can't be saved: the disk is full. It is kept and "
                                 "will be saved when there is space.");
        EXPECT_NE(notice->detail.find("save.db"), std::string::npos) << notice->detail;
        EXPECT_EQ(w.store->saveFault(), SaveFault::DiskFull);
        EXPECT_TRUE(w.store->hasUnsavedChanges());
        EXPECT_EQ(w.store->getInt("totalMoneyKey"), 7000);         // memory has it
        EXPECT_EQ(onDisk(dir / "save.db", "totalMoneyKey"), 9500); // the last whole frame
        EXPECT_EQ(onDisk(dir / "save.db", "0Wheel2"), -1);
        // Failing frames say it once, not once a frame.
        int said = 0;
        for (auto& line : w.log.errors)
            said += line.find("could not write save file") != std::string::npos;
        EXPECT_EQ(said, 1);

        test::FullDiskVfs::full = false;
        w.frames(1);
        EXPECT_FALSE(w.platform.notices.has("save"));
        EXPECT_FALSE(w.store->hasUnsavedChanges());
        EXPECT_EQ(onDisk(dir / "save.db", "totalMoneyKey"), 7000);
        EXPECT_EQ(onDisk(dir / "save.db", "0Wheel2"), 3);
    }
    fs::remove_all(dir);
}

} // namespace
} // namespace kerbside
