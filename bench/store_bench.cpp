// The save store against plain SQLite, side by side: one frame's commit of 160 changed keys,
// the same 160 upserts as one raw transaction and as 160 autocommits, opening a store of
// 10,000 keys, and a frame that only rewrites unchanged values. Times are wall-clock, since
// most of a commit is waiting for fsync. A store of 300,000 keys is opened and dumped as
// --dump-store writes it, so the two can be compared.
#include "platform/headless/dumps.h"
#include "platform/log/log.h"
#include "platform/store/store.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <random>
#include <string>
#include <vector>

namespace kerbside {
namespace {

namespace fs = std::filesystem;

// The benchmark names registered at the end spell out 160 as plain text, so a change here has to
// be made there too.
constexpr int kFrameKeys = 160;
constexpr int kLoadKeys = 10000;
constexpr int kDumpKeys = 300000;

// A fresh folder under the system's temporary directory, removed again afterwards.
class TempDir {
public:
    // The random suffix gives each benchmark run its own folder, so it starts with no database
    // file.
    TempDir() {
        std::random_device random;
        path_ = fs::temp_directory_path() / ("kerbside-store-bench-" + std::to_string(random()));
        fs::create_directories(path_);
    }
    ~TempDir() {
        // The error_code form reports failure instead of throwing, since an exception leaving a
        // destructor would end the program. The benchmarks declare their TempDir before the store
        // or database, so the file is closed before its folder goes.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    fs::path file(const char* name) const { return path_ / name; }

private:
    fs::path path_;
};

// Index 17 gives "1Wheel17": the prefix cycles through 0 to 15, while the full index at the end
// keeps every key distinct.
std::vector<std::string> keyNames(int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i)
        keys.push_back(std::to_string(i % 16) + "Wheel" + std::to_string(i));
    return keys;
}

// The store's own table and pragmas, opened directly.
class RawDb {
public:
    explicit RawDb(const fs::path& file) {
        sqlite3_open(file.c_str(), &db_);
        sqlite3_exec(db_, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
        // In WAL mode FULL syncs the log at each commit. NORMAL would leave the syncing to
        // checkpoints, and the raw figures would no longer include that wait.
        sqlite3_exec(db_, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
        // There is no IF NOT EXISTS, so this expects a new file. The table must exist before the
        // upsert below can be prepared against it.
        sqlite3_exec(db_,
                     "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                     "value) WITHOUT ROWID",
                     nullptr, nullptr, nullptr);
        // Prepared once and reused by every upsert, which keeps SQL parsing out of the timed
        // loops.
        sqlite3_prepare_v2(db_,
                           "INSERT INTO entries(key, type, value) VALUES(?1, ?2, ?3) "
                           "ON CONFLICT(key) DO UPDATE SET type = excluded.type, "
                           "value = excluded.value",
                           -1, &upsert_, nullptr);
    }
    ~RawDb() {
        // The statement goes first: sqlite3_close refuses to close a connection that still has an
        // unfinalized statement.
        sqlite3_finalize(upsert_);
        sqlite3_close(db_);
    }
    bool upsert(const std::string& key, int value) {
        // SQLITE_STATIC makes SQLite read the caller's bytes without copying them, so the key must
        // stay alive until the step below is done.
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert_, 2, 1);
        sqlite3_bind_int(upsert_, 3, value);
        int rc = sqlite3_step(upsert_);
        // A stepped statement must be reset before it can be bound again. The result was saved
        // first because it decides the return value.
        sqlite3_reset(upsert_);
        return rc == SQLITE_DONE;
    }
    bool exec(const char* sql) {
        return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
};

// On failure the benchmark is marked as skipped and null comes back; the caller still has to
// return by itself.
std::unique_ptr<Store> openStore(const fs::path& file, benchmark::State& state) {
    std::string error;
    auto store = Store::open(file, &error);
    if (!store) state.SkipWithError(error.c_str());
    return store;
}

void storeCommit(benchmark::State& state) {
    TempDir dir;
    auto store = openStore(dir.file("save.db"), state);
    if (!store) return;
    auto keys = keyNames(kFrameKeys);
    int value = 0;
    for (auto _ : state) {
        // The value rises with each pass, 1 and then 2, so all 160 keys differ from what the
        // previous commit held.
        ++value;
        for (const auto& key : keys)
            store->setInt(key, value);
        store->commitFrame();
    }
    // One commit is expected per pass: 500 iterations must leave a count of 500, or the timing is
    // rejected.
    if (store->commitCount() != static_cast<std::uint64_t>(state.iterations()))
        state.SkipWithError("a commit did not land");
}

void rawTransaction(benchmark::State& state) {
    TempDir dir;
    RawDb db(dir.file("raw.db"));
    auto keys = keyNames(kFrameKeys);
    int value = 0;
    for (auto _ : state) {
        ++value;
        bool ok = db.exec("BEGIN IMMEDIATE");
        // The upsert stands left of && so that it still runs after an earlier failure; the other
        // way round, the rest of the keys would be skipped.
        for (const auto& key : keys)
            ok = db.upsert(key, value) && ok;
        // COMMIT is attempted even when an upsert failed, so the transaction is not simply left
        // open for the next BEGIN.
        ok = db.exec("COMMIT") && ok;
        if (!ok) state.SkipWithError("raw transaction failed");
    }
}

// With no BEGIN, each upsert is a transaction of its own, so one iteration pays for 160 commits
// where rawTransaction pays for one.
void rawAutocommit(benchmark::State& state) {
    TempDir dir;
    RawDb db(dir.file("raw.db"));
    auto keys = keyNames(kFrameKeys);
    int value = 0;
    for (auto _ : state) {
        ++value;
        bool ok = true;
        for (const auto& key : keys)
            ok = db.upsert(key, value) && ok;
        if (!ok) state.SkipWithError("autocommit failed");
    }
}

// A store file of `count` keys, a third each ints, floats and strings.
bool fillStore(const fs::path& file, int count, benchmark::State& state) {
    // The store is local and destroyed on return, so callers open the file afresh.
    auto store = openStore(file, state);
    if (!store) return false;
    for (int i = 0; i < count; ++i) {
        std::string key = "key" + std::to_string(i);
        // Keys 0, 1 and 2 hold the int 0, the float 0.25 and the string "34 TR 2". With 10,000
        // keys that makes 3,334 ints and 3,333 of each other type.
        switch (i % 3) {
        case 0:
            store->setInt(key, i);
            break;
        case 1:
            store->setFloat(key, static_cast<float>(i) * 0.25f);
            break;
        default:
            store->setString(key, "34 TR " + std::to_string(i));
            break;
        }
    }
    return true;
}

void storeOpen(benchmark::State& state) {
    TempDir dir;
    fs::path file = dir.file("save.db");
    const int count = static_cast<int>(state.range(0));
    if (!fillStore(file, count, state)) return;
    for (auto _ : state) {
        auto store = openStore(file, state);
        // Comparing the entry count shows that the whole file was read, so a partial load cannot
        // pass as a fast one.
        if (!store || store->entries().size() != static_cast<std::size_t>(count)) {
            state.SkipWithError("store did not load every key");
            break;
        }
        // Closing the store is left out of the time. Without the explicit reset it would be
        // destroyed at the end of the pass, with the clock running.
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
}

// What --dump-store does after the game: the store to JSON, then to text.
void storeDumpText(benchmark::State& state) {
    TempDir dir;
    fs::path file = dir.file("save.db");
    const int count = static_cast<int>(state.range(0));
    if (!fillStore(file, count, state)) return;
    // Opened once before the loop, so only building the JSON and turning it into text are timed.
    auto store = openStore(file, state);
    if (!store) return;
    for (auto _ : state) {
        std::string text = dumpText(storeDump(*store));
        benchmark::DoNotOptimize(text.data());
    }
}

void unchangedFrame(benchmark::State& state) {
    TempDir dir;
    auto store = openStore(dir.file("save.db"), state);
    if (!store) return;
    auto keys = keyNames(kFrameKeys);
    for (const auto& key : keys)
        store->setInt(key, 3);
    // This first commit writes the keys and brings the count to 1. The loop then sets the same 3
    // again, and the check at the end requires the count to be still 1.
    store->commitFrame();
    for (auto _ : state) {
        for (const auto& key : keys)
            store->setInt(key, 3);
        store->commitFrame();
    }
    if (store->commitCount() != 1) state.SkipWithError("an unchanged frame was written");
}

BENCHMARK(storeCommit)
    ->Name("Store commit, 160 changed keys")
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK(rawTransaction)
    ->Name("SQLite, 160 upserts in one transaction")
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK(rawAutocommit)
    ->Name("SQLite, 160 upserts as autocommits")
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
// Each Arg is a separate run, and its value reaches the function as state.range(0).
BENCHMARK(storeOpen)
    ->Name("Store open")
    ->Arg(kLoadKeys)
    ->Arg(kDumpKeys)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(storeDumpText)
    ->Name("Store dump")
    ->Arg(kLoadKeys)
    ->Arg(kDumpKeys)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(unchangedFrame)
    ->Name("Store frame, 160 unchanged keys")
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

} // namespace
} // namespace kerbside

// Written out instead of using BENCHMARK_MAIN so that stderr logging is off before any benchmark
// runs. An unrecognized argument exits with 1 before anything is measured.
int main(int argc, char** argv) {
    kerbside::logging::setStderr(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
