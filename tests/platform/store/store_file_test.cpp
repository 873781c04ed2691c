// The store on its SQLite file: commits per frame, persistence across reopening, damaged
// files moved aside, busy files refused, failed commits kept for the next try.
#include "platform/log/log.h"
#include "platform/store/store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <fstream>
#include <limits>
#include <unistd.h>
#include <vector>

namespace kerbside {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A second connection to the save file, as another program would hold it.
class RawDb {
public:
    // sqlite3_open opens the file for reading and writing and creates it when it is missing, so a
    // test that wants the store's table opens the store first.
    explicit RawDb(const fs::path& file) {
        EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
        // A lock held by another connection is waited on for up to a second before a statement
        // here fails.
        sqlite3_busy_timeout(db_, 1000);
    }
    ~RawDb() { sqlite3_close(db_); }
    // ASSERT inside a void helper returns from the helper alone: after a failed statement the
    // calling test still runs on, with the failure recorded.
    void exec(const char* sql) {
        char* message = nullptr;
        ASSERT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, &message), SQLITE_OK)
            << sql << ": " << (message ? message : "");
    }
    // Gives the first column of the first row, so it serves for count(*) as well as for a single
    // stored value. No row, or a statement that did not prepare, gives -1, which no count can be.
    int count(const char* sql) {
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db_, sql, -1, &st, nullptr), SQLITE_OK);
        int n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
        sqlite3_finalize(st);
        return n;
    }

private:
    sqlite3* db_ = nullptr;
};

// Stream buffer iterators take the bytes as they are, whitespace included. A file that cannot be
// opened reads as an empty string.
std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Opening for output truncates, so the old content is gone whatever its length. The temporary
// stream closes at the end of the statement, before the caller opens the file again.
void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// Gives each test its own folder and a copy of what is logged while it runs. The folder is not
// created here, so the first open() has to do that.
class StoreFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Parameterised tests have slashes in both names, such as "Cases/StoreDamaged" and
        // "IsRefusedAndLeftAsItWas/Wal". Left in, they would turn the folder name into nested
        // folders.
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name)
            if (c == '/') c = '-';
        dir_ = fs::temp_directory_path() /
               ("kerbside-store-" + name + "-" + std::to_string(::getpid()));
        // Process ids are reused, so a folder left by an aborted run could otherwise bring an old
        // save into this test.
        fs::remove_all(dir_);
        file_ = dir_ / "save.db";
        logging::setStderr(false);
        // The sink holds `this`, so it must be removed before the fixture dies; TearDown does so.
        // The line comes as a view and is copied to outlast the call.
        sink_ = logging::addSink([this](LogLevel level, std::string_view line) {
            log_.push_back({level, std::string(line)});
        });
    }
    void TearDown() override {
        logging::removeSink(sink_);
        logging::setStderr(true);
        fs::remove_all(dir_);
    }

    // A failed open is recorded here but does not end the test, and null is returned, so callers
    // assert on the result before using it. Tests that expect to meet a lock pass a shorter wait
    // to stay quick.
    std::unique_ptr<Store> open(std::chrono::milliseconds busyWait = 2000ms) {
        std::string error;
        auto store = Store::open(file_, &error, busyWait);
        EXPECT_TRUE(store) << error;
        return store;
    }

    // Files in the save folder other than the store's own.
    std::vector<fs::path> asideFiles() const {
        std::vector<fs::path> found;
        // Matching on the prefix leaves out save.db itself and SQLite's -wal and -shm files beside
        // it.
        for (const auto& entry : fs::directory_iterator(dir_))
            if (entry.path().filename().string().starts_with("save.db.corrupt-"))
                found.push_back(entry.path());
        // Directory order is unspecified. StoreDamaged takes the first entry for the older file,
        // which relies on the names sorting in the order they were made.
        std::sort(found.begin(), found.end());
        return found;
    }

    bool logged(LogLevel level, std::string_view text) const {
        for (const auto& [l, line] : log_)
            if (l == level && line.find(text) != std::string::npos) return true;
        return false;
    }

    fs::path dir_;
    fs::path file_;
    int sink_ = 0;
    std::vector<std::pair<LogLevel, std::string>> log_;
};

TEST_F(StoreFileTest, CreatesTheFolderAndKeepsAllFourTypesAcrossReopening) {
    const std::string turkish = "İstanbul'da ığdır şoför çöp güneş";
    // The explicit length keeps all three bytes; built from the bare literal, the string would end
    // at the NUL and hold just "a".
    const std::string withNul("a\0b", 3);
    // Values that a careless format loses: 0.1 and 1/3 have no short exact decimal, -0.0 equals
    // 0.0 in a comparison, and SQLite turns a NaN bound as a double into NULL.
    const std::vector<float> floats = {0.1f,
                                       -0.0f,
                                       1.0f / 3.0f,
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::max(),
                                       -std::numeric_limits<float>::infinity(),
                                       std::numeric_limits<float>::quiet_NaN()};
    // Not text: NULs, bytes no UTF-8 allows, 64 KB of them.
    std::vector<std::uint8_t> bytes(65536);
    // Multiplying by 7, an odd number, puts every byte value once in each block of 256. The shift
    // then moves each block by one, so byte 0 is 0 and byte 256 is 1793 mod 256 = 1, and swapped
    // or repeated blocks would show.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7 + (i >> 8));
    {
        auto store = open();
        ASSERT_TRUE(store);
        EXPECT_TRUE(store->persistent());
        store->setInt("min", std::numeric_limits<std::int32_t>::min());
        store->setInt("max", std::numeric_limits<std::int32_t>::max());
        store->setInt("zero", 0);
        for (std::size_t i = 0; i < floats.size(); ++i)
            store->setFloat("f" + std::to_string(i), floats[i]);
        store->setString("PlayerNickname", turkish);
        store->setString("empty", "");
        store->setString("nul", withNul);
        store->setString("şoför", "key in Turkish");
        store->setBytes("run", bytes);
        store->setBytes("noBytes", {});
    } // destruction flushes
    auto store = open();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->getInt("min"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(store->getInt("max"), std::numeric_limits<std::int32_t>::max());
    // getInt would give 0 for a missing key too, so only hasKey proves that the zero was stored.
    EXPECT_TRUE(store->hasKey("zero"));
    for (std::size_t i = 0; i < floats.size(); ++i) {
        ASSERT_TRUE(store->hasKey("f" + std::to_string(i)));
        // 99 is not among the stored values, so a float that fell back to its default cannot pass
        // for one that was read.
        float back = store->getFloat("f" + std::to_string(i), 99.0f);
        // NaN is unequal even to itself and needs its own check. The rest are compared by their
        // bits, since == would accept 0.0 for -0.0.
        if (std::isnan(floats[i]))
            EXPECT_TRUE(std::isnan(back));
        else
            EXPECT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(floats[i]))
                << i;
    }
    EXPECT_EQ(store->getString("PlayerNickname"), turkish);
    EXPECT_TRUE(store->hasKey("empty"));
    EXPECT_EQ(store->getString("empty", "x"), "");
    EXPECT_EQ(store->getString("nul"), withNul);
    EXPECT_EQ(store->getString("şoför"), "key in Turkish");
    // Types survive too: an int is not read back as a float.
    EXPECT_EQ(store->getFloat("zero", 5.0f), 5.0f);
    EXPECT_EQ(store->getBytes("run"), bytes);
    EXPECT_TRUE(store->hasKey("noBytes"));
    EXPECT_TRUE(store->getBytes("noBytes").empty());
    // Strings and byte runs are separate types: bytes read as a string give the default, and a
    // string read as bytes gives an empty run.
    EXPECT_EQ(store->getString("run", "x"), "x");
    EXPECT_TRUE(store->getBytes("PlayerNickname").empty());
    // Three ints, seven floats, four strings and two byte runs make 16 entries, so nothing was
    // lost and nothing extra was written.
    EXPECT_EQ(store->entries().size(), 3 + floats.size() + 4 + 2);
}

TEST_F(StoreFileTest, OneCommitPerFrameAndNothingBeforeIt) {
    auto store = open();
    ASSERT_TRUE(store);
    // A separate connection sees committed rows alone, which makes it a witness for when the store
    // really writes.
    RawDb raw(file_);
    store->setInt("totalMoneyKey", 9500);
    store->setInt("0Wheel3", 3);
    store->setInt("0WheelID", 3);
    EXPECT_EQ(raw.count("SELECT count(*) FROM entries"), 0) << "written before the frame ended";
    store->commitFrame();
    EXPECT_EQ(store->commitCount(), 1u);
    EXPECT_EQ(raw.count("SELECT count(*) FROM entries"), 3);
    EXPECT_EQ(raw.count("SELECT value FROM entries WHERE key = 'totalMoneyKey'"), 9500);
}

TEST_F(StoreFileTest, UnchangedWritesAndEmptyFramesCostNoCommit) {
    auto store = open();
    ASSERT_TRUE(store);
    store->setInt("a", 1);
    // NaN == NaN is false, so a store comparing floats with == would take the same NaN for a
    // change at every write and commit each time.
    store->setFloat("b", std::numeric_limits<float>::quiet_NaN());
    store->setString("c", "x");
    store->commitFrame();
    ASSERT_EQ(store->commitCount(), 1u);
    // Commits in WAL mode append to this file. Its size checks from outside what commitCount()
    // says from inside.
    auto walSize = fs::file_size(fs::path(file_.string() + "-wal"));

    store->commitFrame();
    store->setInt("a", 1);
    store->setFloat("b", std::numeric_limits<float>::quiet_NaN());
    store->setString("c", "x");
    store->commitFrame();
    store->flush();
    EXPECT_EQ(store->commitCount(), 1u);
    EXPECT_EQ(fs::file_size(fs::path(file_.string() + "-wal")), walSize);

    // -0.0 is a different value from 0.0 as far as the file goes.
    store->setFloat("d", 0.0f);
    store->commitFrame();
    store->setFloat("d", -0.0f);
    store->commitFrame();
    // One commit from the start, one for 0.0 and one for -0.0. Comparing with == would have missed
    // the last and left the count at 2.
    EXPECT_EQ(store->commitCount(), 3u);
}

TEST_F(StoreFileTest, DeleteAllEmptiesTheFileInTheSameCommitAsLaterWrites) {
    {
        auto store = open();
        ASSERT_TRUE(store);
        store->setInt("FirstRunMoney", 3);
        store->setString("PlayerNickname", "Ayşe");
        store->commitFrame();
        store->deleteAll();
        store->setInt("totalMoneyKey", 100);
        store->commitFrame();
        // The clearing and the write after it share the second commit, so no reader can find the
        // file emptied but without the new value.
        EXPECT_EQ(store->commitCount(), 2u);
        // Clearing an already empty store, as a development switch does every frame, is free.
        store->deleteAll();
        store->commitFrame();
        store->deleteAll();
        store->commitFrame();
        store->deleteAll();
        // The third commit removed totalMoneyKey. The clears after it found nothing to remove and
        // added none.
        EXPECT_EQ(store->commitCount(), 3u);
    }
    auto store = open();
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->entries().empty());
}

TEST_F(StoreFileTest, FailedCommitIsLoggedAndRetriedWithAllItsWrites) {
    // Each commit that meets the lock may wait this long before it fails, so the default of two
    // seconds would make the test slow.
    auto store = open(50ms);
    ASSERT_TRUE(store);
    store->setInt("totalMoneyKey", 500);
    store->setInt("1Spoiler2", 3);
    {
        RawDb other(file_);
        // IMMEDIATE takes the write lock at once instead of at the first write. The store's
        // commits then fail, while this connection can still count rows.
        other.exec("BEGIN IMMEDIATE");
        store->commitFrame();
        // A second failure in a row must not drop what the first one kept.
        store->commitFrame();
        EXPECT_EQ(store->commitCount(), 0u);
        EXPECT_EQ(store->getInt("totalMoneyKey"), 500);
        EXPECT_TRUE(logged(LogLevel::Error, file_.string()));
        EXPECT_EQ(other.count("SELECT count(*) FROM entries"), 0);
        other.exec("ROLLBACK");
    }
    store->commitFrame();
    // Failed tries are not counted, and both keys land together in the one commit that succeeds.
    EXPECT_EQ(store->commitCount(), 1u);
    RawDb raw(file_);
    EXPECT_EQ(raw.count("SELECT count(*) FROM entries"), 2);
}

// The cases are lambdas without captures, which convert to the plain function pointer held here.
struct DamageCase {
    const char* name;
    // Spoils the file at `file`, which holds a real store with a few hundred keys.
    void (*spoil)(const fs::path& file);
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures in
// place of the struct's raw bytes.
void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

class StoreDamaged : public StoreFileTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(StoreDamaged, IsMovedAsideAndAFreshStoreStarts) {
    {
        auto store = open();
        ASSERT_TRUE(store);
        // Some 500 values of 40 characters spread over several pages, so halving the file or
        // overwriting its second page hits real content.
        for (int i = 0; i < 500; ++i)
            store->setString("key" + std::to_string(i), std::string(40, 'a' + i % 26));
    }
    GetParam().spoil(file_);
    // Taken after the damage and before the reopening, as the copy moved aside must match the
    // damaged file byte for byte.
    const std::string badBytes = readBytes(file_);

    auto store = open();
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->persistent());
    EXPECT_TRUE(store->entries().empty());
    auto aside = asideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readBytes(aside[0]), badBytes);
    EXPECT_TRUE(logged(LogLevel::Error, file_.string()));
    // The log has to name the kept copy as well as the save, or a player could not find the old
    // data.
    EXPECT_TRUE(logged(LogLevel::Error, aside[0].string()));

    // The fresh store works, and a second damaged file never replaces the first one kept.
    store->setInt("totalMoneyKey", 7);
    // Destroying the store flushes the write and closes the file, so the next line reads it back
    // from disk.
    store.reset();
    EXPECT_EQ(open()->getInt("totalMoneyKey"), 7);
    GetParam().spoil(file_);
    ASSERT_TRUE(open());
    aside = asideFiles();
    ASSERT_EQ(aside.size(), 2u);
    EXPECT_EQ(readBytes(aside[0]), badBytes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoreDamaged,
    ::testing::Values(
        DamageCase{"Garbage",
                   [](const fs::path& f) {
                       std::string bytes;
                       // The bytes run 0, 131, 11 and so on, which is not the text an SQLite file
                       // must begin with.
                       for (int i = 0; i < 8192; ++i)
                           bytes += static_cast<char>(i * 131 % 251);
                       writeBytes(f, bytes);
                   }},
        DamageCase{"Text", [](const fs::path& f) { writeBytes(f, "this is not a save file\n"); }},
        DamageCase{"Truncated",
                   [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2); }},
        DamageCase{"HeaderOnly", [](const fs::path& f) { fs::resize_file(f, 100); }},
        DamageCase{"OverwrittenPage",
                   [](const fs::path& f) {
                       // Opening for both input and output keeps the existing content; output
                       // alone would truncate the file.
                       std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
                       // With SQLite's default 4096-byte pages this is eight bytes into the second
                       // page. The file header on the first page stays whole, so checking the
                       // header alone would not notice this damage.
                       io.seekp(4096 + 8);
                       io << std::string(200, '\x7f');
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

struct LockCase {
    const char* name;
    const char* journalMode;
};

void PrintTo(const LockCase& c, std::ostream* os) {
    *os << c.name;
}

class StoreLocked : public StoreFileTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(StoreLocked, IsRefusedAndLeftAsItWas) {
    {
        auto store = open();
        ASSERT_TRUE(store);
        store->setInt("totalMoneyKey", 9500);
    }
    {
        RawDb holder(file_);
        // The store above is closed by now, which matters because SQLite cannot leave WAL mode
        // while another connection has the file open.
        holder.exec(GetParam().journalMode);
        // With a rollback journal this shuts out readers too. In WAL mode readers may still get
        // in, so there the refusal has to come from more than a failed read.
        holder.exec("BEGIN EXCLUSIVE");
        std::string error;
        EXPECT_EQ(Store::open(file_, &error, 100ms), nullptr);
        EXPECT_NE(error.find(file_.string()), std::string::npos) << error;
        EXPECT_NE(error.find("in use"), std::string::npos) << error;
        holder.exec("ROLLBACK");
    }
    // A busy file is not a damaged one: moving it aside would take the save away from the program
    // that is using it.
    EXPECT_TRUE(asideFiles().empty());
    auto store = open();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->getInt("totalMoneyKey"), 9500);
}

INSTANTIATE_TEST_SUITE_P(Cases, StoreLocked,
                         ::testing::Values(LockCase{"Wal", "PRAGMA journal_mode = WAL"},
                                           LockCase{"RollbackJournal",
                                                    "PRAGMA journal_mode = DELETE"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreFileTest, RowsItCannotReadAreSkippedByName) {
    // The temporary store creates the file and its table, then closes at the end of the statement,
    // leaving an empty save to insert into.
    ASSERT_TRUE(open());
    {
        RawDb raw(file_);
        // The second column is the type. 'strange' has an unknown one, 'wordy' and 'spelt' hold
        // text where an integer and a blob belong, and 'huge' is 2^32, which cut to 32 bits would
        // pass as 0.
        raw.exec("INSERT INTO entries VALUES('good', 1, 42), ('strange', 9, 1), "
                 "('wordy', 1, 'text'), ('huge', 1, 4294967296), ('spelt', 4, 'not a blob')");
    }
    auto store = open();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->getInt("good"), 42);
    EXPECT_EQ(store->entries().size(), 1u);
    // The quotes are part of the text searched for, so each warning must give the exact key.
    for (const char* key : {"\"strange\"", "\"wordy\"", "\"huge\"", "\"spelt\""})
        EXPECT_TRUE(logged(LogLevel::Warning, key)) << key;

    // Clearing also removes the rows memory never held.
    store->deleteAll();
    store->commitFrame();
    RawDb raw(file_);
    EXPECT_EQ(raw.count("SELECT count(*) FROM entries"), 0);
}

TEST_F(StoreFileTest, FileFromANewerGameIsRefused) {
    ASSERT_TRUE(open());
    // The temporary connection closes with the statement, so the refusal below comes from the
    // version number and not from a lock.
    RawDb(file_).exec("PRAGMA user_version = 2");
    std::string error;
    EXPECT_EQ(Store::open(file_, &error), nullptr);
    EXPECT_NE(error.find("newer"), std::string::npos) << error;
    // The file is sound, just newer, so it must stay where the newer game will look for it.
    EXPECT_TRUE(asideFiles().empty());
}

} // namespace
} // namespace kerbside
