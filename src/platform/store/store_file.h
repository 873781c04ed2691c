#pragma once
// The store's backing file: one SQLite database in WAL mode with synchronous=FULL, holding
// one row per key. Opening checks the file and moves a damaged one aside; each commit is a
// single transaction, so a frame's writes land together or not at all.

#include "platform/store/store.h"

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace kerbside {

class StoreFile {
public:
    // Opens or creates `file`, checks it and loads its rows into `entries`. A damaged file is
    // moved aside (and logged) and a fresh one started. Returns nullptr with `error` set when
    // the file must not be used: busy or locked past `busyWait`, written by a newer game,
    // read-only, or failing for any other reason.
    static std::unique_ptr<StoreFile> open(const std::filesystem::path& file,
                                           std::chrono::milliseconds busyWait,
                                           StoreEntries& entries, std::string* error);
    ~StoreFile();
    StoreFile(const StoreFile&) = delete;
    StoreFile& operator=(const StoreFile&) = delete;

    // One transaction: empties the table first when `clearFirst`, then writes every entry of
    // `writes`. Returns false (and logs why) when nothing landed.
    bool commit(bool clearFirst, const std::vector<const StoreEntry*>& writes);

    const std::filesystem::path& path() const { return path_; }
    // Why the last commit failed (None after one that landed), and SQLite's words for it.
    SaveFault lastFault() const { return lastFault_; }
    const std::string& lastFailure() const { return lastFailure_; }
    // False only when the table is known to be empty (rows skipped at load count as rows).
    bool mayHoldRows() const { return mayHoldRows_; }
    // Where a damaged file was moved when this one was started fresh; empty otherwise.
    const std::filesystem::path& setAside() const { return setAside_; }

private:
    StoreFile(std::filesystem::path path, sqlite3* db);
    bool prepare(std::string* error);
    bool commitOrFail(bool clearFirst, const std::vector<const StoreEntry*>& writes,
                      std::string* error);

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* clear_ = nullptr;
    bool mayHoldRows_ = true;
    std::filesystem::path setAside_;
    // Failed commits since the last one that landed, so a lasting fault is logged once.
    int failedCommits_ = 0;
    std::string lastFailure_;
    SaveFault lastFault_ = SaveFault::None;
};

} // namespace kerbside
