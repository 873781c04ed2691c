// The store's SQLite file: opening with checks, moving a damaged file aside, loading the
// rows and committing a frame's writes in one transaction. SQL only with bound parameters.
#include "platform/store/store_file.h"

#include "platform/log/log.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <string_view>
#include <system_error>
#include <utility>

namespace kerbside {
namespace {

// Values of the type column.
constexpr int kTypeInt = 1;
constexpr int kTypeFloat = 2;
constexpr int kTypeString = 3;
constexpr int kTypeBytes = 4;

constexpr int kSchemaVersion = 1;

// How an attempt to open ended: ready, damaged (move it aside), or refused (leave it alone).
enum class Outcome { Ok, Damaged, Refused };

struct Attempt {
    Outcome outcome = Outcome::Ok;
    std::string reason;
};

Attempt failure(sqlite3* db, int rc, std::string_view doing) {
    std::string detail = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return {Outcome::Refused, "it is in use by another program (" + detail + ")"};
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return {Outcome::Damaged, detail};
    default:
        return {Outcome::Refused, std::string(doing) + " failed: " + detail};
    }
}

int exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

void rollback(sqlite3* db) {
    if (!sqlite3_get_autocommit(db)) exec(db, "ROLLBACK");
}

// Reads a single-row pragma's first column as text.
int pragmaText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            const auto* text = sqlite3_column_text(st, 0);
            out = text ? reinterpret_cast<const char*>(text) : "";
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(st);
    return rc;
}

std::string columnBytes(sqlite3_stmt* st, int column) {
    const auto* data = static_cast<const char*>(sqlite3_column_blob(st, column));
    int size = sqlite3_column_bytes(st, column);
    return data ? std::string(data, static_cast<std::size_t>(size)) : std::string();
}

// Reads one row's value into `out`; false (with a log line naming the key) for a row this
// game cannot read, which is then left in the file untouched.
bool rowValue(sqlite3_stmt* st, const std::filesystem::path& file, const std::string& key,
              StoreValue& out) {
    int type = sqlite3_column_int(st, 1);
    int stored = sqlite3_column_type(st, 2);
    auto skip = [&](std::string_view why) {
        logging::warning("save file \"" + file.string() + "\": skipped key \"" + key + "\" (" +
                         std::string(why) + ")");
        return false;
    };
    switch (type) {
    case kTypeInt: {
        if (stored != SQLITE_INTEGER) return skip("integer row without an integer value");
        sqlite3_int64 v = sqlite3_column_int64(st, 2);
        if (v < std::numeric_limits<std::int32_t>::min() ||
            v > std::numeric_limits<std::int32_t>::max())
            return skip("integer out of the 32-bit range");
        out = static_cast<std::int32_t>(v);
        return true;
    }
    case kTypeFloat:
        // SQLite stores a NaN as NULL, so NULL in a float row is read back as NaN.
        if (stored == SQLITE_NULL) {
            out = std::numeric_limits<float>::quiet_NaN();
            return true;
        }
        if (stored != SQLITE_FLOAT && stored != SQLITE_INTEGER)
            return skip("float row without a number");
        out = static_cast<float>(sqlite3_column_double(st, 2));
        return true;
    case kTypeString:
        if (stored != SQLITE_TEXT && stored != SQLITE_BLOB) return skip("string row without text");
        out = columnBytes(st, 2);
        return true;
    case kTypeBytes: {
        if (stored != SQLITE_BLOB && stored != SQLITE_NULL) return skip("bytes row without a blob");
        const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(st, 2));
        const int size = sqlite3_column_bytes(st, 2);
        out = StoreBytes{data ? std::vector<std::uint8_t>(data, data + size)
                              : std::vector<std::uint8_t>{}};
        return true;
    }
    default:
        return skip("unknown type " + std::to_string(type));
    }
}

// The entries table's columns as "name type pk" triples joined by ", "; empty when there is
// no such table.
constexpr std::string_view kEntriesShape = "key TEXT 1, type INTEGER 0, value  0";

std::string tableShape(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    std::string shape;
    if (sqlite3_prepare_v2(db, "SELECT name, type, pk FROM pragma_table_info('entries')", -1, &st,
                           nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            if (!shape.empty()) shape += ", ";
            shape += columnBytes(st, 0) + " " + columnBytes(st, 1) + " " + columnBytes(st, 2);
        }
    }
    sqlite3_finalize(st);
    return shape;
}

Attempt loadRows(sqlite3* db, const std::filesystem::path& file, StoreEntries& entries,
                 bool& anyRows) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM entries ORDER BY key", -1, &st,
                                nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
        anyRows = true;
        std::string key = columnBytes(st, 0);
        // Rows come in key order (binary collation sorts as std::string does), so each one
        // goes at the end of the map.
        StoreValue value;
        if (rowValue(st, file, key, value))
            entries.emplace_hint(entries.end(), std::move(key), std::move(value));
        rc = SQLITE_OK;
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return failure(db, rc, "reading the keys");
    return {};
}

// Brings the schema up to date and loads the rows, inside one write transaction. Taking the
// write lock here also proves, before the game starts, that the file can be saved to.
Attempt prepareAndLoad(sqlite3* db, const std::filesystem::path& file, StoreEntries& entries,
                       bool& anyRows) {
    int rc = exec(db, "BEGIN IMMEDIATE");
    if (rc != SQLITE_OK) return failure(db, rc, "locking the file");
    auto fail = [&](Attempt attempt) {
        rollback(db);
        entries.clear();
        return attempt;
    };

    std::string versionText;
    rc = pragmaText(db, "PRAGMA user_version", versionText);
    if (rc != SQLITE_OK) return fail(failure(db, rc, "reading the schema version"));
    // Schema versions, kept in PRAGMA user_version:
    //   0  a new, empty file: the table is created here.
    //   1  entries(key TEXT PRIMARY KEY, type INTEGER, value) WITHOUT ROWID, one row per key;
    //      type 1 = int32 (INTEGER), 2 = float (REAL, NULL for NaN), 3 = string (TEXT),
    //      4 = bytes (BLOB; the recorded runs). Type 4 came later within version 1: a game
    //      from before it skips those rows with a log line and leaves them in the file.
    //   newer  written by a later game: refused rather than misread or played over.
    int version = std::atoi(versionText.c_str());
    if (version == 0 && tableShape(db).empty()) {
        rc = exec(db, "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT "
                      "NULL, value) WITHOUT ROWID");
        if (rc == SQLITE_OK) rc = exec(db, "PRAGMA user_version = 1");
        if (rc != SQLITE_OK) return fail(failure(db, rc, "creating the table"));
    } else if (version > kSchemaVersion) {
        return fail({Outcome::Refused, "it was written by a newer version of the game (schema " +
                                           std::to_string(version) + ")"});
    } else if (std::string shape = tableShape(db); shape != kEntriesShape) {
        // Not the table this game writes (another program's file, or a damaged schema): it
        // is kept aside like a damaged file rather than refused or misread.
        return fail({Outcome::Damaged, "the table \"entries\" has the wrong shape (" +
                                           (shape.empty() ? std::string("missing") : shape) + ")"});
    }

    Attempt loaded = loadRows(db, file, entries, anyRows);
    if (loaded.outcome != Outcome::Ok) return fail(loaded);
    rc = exec(db, "COMMIT");
    if (rc != SQLITE_OK) return fail(failure(db, rc, "finishing the check"));
    return {};
}

std::filesystem::path withSuffix(const std::filesystem::path& p, std::string_view suffix) {
    return std::filesystem::path(p.string() + std::string(suffix));
}

// The save and the files SQLite keeps beside it, when one of them is a symbolic link: writing
// through it would change a file outside the save folder.
std::filesystem::path linkAmongSaveFiles(const std::filesystem::path& file) {
    for (std::string_view suffix : {"", "-wal", "-shm", "-journal"}) {
        std::error_code ec;
        std::filesystem::path p = withSuffix(file, suffix);
        if (std::filesystem::symlink_status(p, ec).type() == std::filesystem::file_type::symlink)
            return p;
    }
    return {};
}

Attempt tryOpen(const std::filesystem::path& file, std::chrono::milliseconds busyWait, sqlite3*& db,
                StoreEntries& entries, bool& anyRows) {
    if (auto link = linkAmongSaveFiles(file); !link.empty())
        return {Outcome::Refused, "\"" + link.string() +
                                      "\" is a symbolic link, which the game does not follow; "
                                      "remove it and start again"};
    int rc =
        sqlite3_open_v2(file.c_str(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (rc != SQLITE_OK) return failure(db, rc, "opening");
    sqlite3_busy_timeout(db, static_cast<int>(busyWait.count()));
    if (sqlite3_db_readonly(db, "main") == 1) {
        // The journal and the lock live beside the file: a folder we cannot write is the
        // usual reason, and the one the player can mend.
        std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
        if (access(folder.c_str(), W_OK) != 0)
            return {Outcome::Refused, "the save folder \"" + folder.string() + "\" is read-only"};
        return {Outcome::Refused, "the file is read-only"};
    }

    std::string check;
    rc = pragmaText(db, "PRAGMA integrity_check(1)", check);
    if (rc != SQLITE_OK) return failure(db, rc, "checking");
    if (check != "ok") {
        // The report spans lines; the log wants one.
        for (char& c : check)
            if (c == '\n') c = ' ';
        return {Outcome::Damaged, "integrity check: " + check};
    }

    std::string mode;
    rc = pragmaText(db, "PRAGMA journal_mode = WAL", mode);
    if (rc != SQLITE_OK) return failure(db, rc, "switching to WAL");
    if (mode != "wal")
        logging::warning("save file \"" + file.string() + "\": WAL journal unavailable, using " +
                         mode);
    rc = exec(db, "PRAGMA synchronous = FULL");
    if (rc != SQLITE_OK) return failure(db, rc, "setting synchronous");

    return prepareAndLoad(db, file, entries, anyRows);
}

bool taken(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::symlink_status(p, ec).type() != std::filesystem::file_type::not_found;
}

// "<file>.corrupt-YYYYmmdd-HHMMSS", with "-N" added when that name (or its WAL or shared-
// memory companion) is already taken.
std::filesystem::path asideName(const std::filesystem::path& file) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string base = file.string() + ".corrupt-" + stamp;
    for (int n = 0;; ++n) {
        std::filesystem::path candidate = n == 0 ? base : base + "-" + std::to_string(n);
        if (!taken(candidate) && !taken(withSuffix(candidate, "-wal")) &&
            !taken(withSuffix(candidate, "-shm")))
            return candidate;
    }
}

// Moves the file and its WAL and shared-memory files to `aside`, so the bad data is kept.
bool moveAside(const std::filesystem::path& file, const std::filesystem::path& aside,
               std::string* error) {
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    if (ec) {
        if (error) *error = "could not move \"" + file.string() + "\" aside: " + ec.message();
        return false;
    }
    for (std::string_view suffix : {"-wal", "-shm"}) {
        if (!taken(withSuffix(file, suffix))) continue;
        std::filesystem::rename(withSuffix(file, suffix), withSuffix(aside, suffix), ec);
        if (ec) {
            if (error)
                *error = "could not move \"" + withSuffix(file, suffix).string() +
                         "\" aside: " + ec.message();
            return false;
        }
    }
    return true;
}

} // namespace

StoreFile::StoreFile(std::filesystem::path path, sqlite3* db) : path_(std::move(path)), db_(db) {}

StoreFile::~StoreFile() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(clear_);
    sqlite3_close(db_);
}

std::unique_ptr<StoreFile> StoreFile::open(const std::filesystem::path& file,
                                           std::chrono::milliseconds busyWait,
                                           StoreEntries& entries, std::string* error) {
    // A second attempt only follows moving a damaged file aside.
    std::filesystem::path setAside;
    for (int attempt = 0; attempt < 2; ++attempt) {
        sqlite3* db = nullptr;
        bool anyRows = false;
        entries.clear();
        Attempt result = tryOpen(file, busyWait, db, entries, anyRows);
        if (result.outcome == Outcome::Ok) {
            std::unique_ptr<StoreFile> opened(new StoreFile(file, db));
            opened->mayHoldRows_ = anyRows;
            opened->setAside_ = setAside;
            if (!opened->prepare(error)) return nullptr;
            return opened;
        }
        sqlite3_close(db);
        if (result.outcome == Outcome::Refused || attempt > 0) {
            if (error) *error = "cannot use save file \"" + file.string() + "\": " + result.reason;
            return nullptr;
        }
        std::filesystem::path aside = asideName(file);
        if (!moveAside(file, aside, error)) return nullptr;
        logging::error("save file \"" + file.string() + "\" is damaged (" + result.reason +
                       "); moved it to \"" + aside.string() + "\" and started a fresh store");
        setAside = aside;
    }
    return nullptr;
}

bool StoreFile::prepare(std::string* error) {
    const char* upsert = "INSERT INTO entries(key, type, value) VALUES(?1, ?2, ?3) "
                         "ON CONFLICT(key) DO UPDATE SET type = excluded.type, "
                         "value = excluded.value";
    int rc = sqlite3_prepare_v3(db_, upsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v3(db_, "DELETE FROM entries", -1, SQLITE_PREPARE_PERSISTENT, &clear_,
                                nullptr);
    if (rc != SQLITE_OK && error)
        *error = "cannot use save file \"" + path_.string() + "\": " + sqlite3_errmsg(db_);
    return rc == SQLITE_OK;
}

bool StoreFile::commit(bool clearFirst, const std::vector<const StoreEntry*>& writes) {
    std::string error;
    if (commitOrFail(clearFirst, writes, &error)) {
        if (failedCommits_ > 0)
            logging::info("save file \"" + path_.string() + "\" written again after " +
                          std::to_string(failedCommits_) + " failed attempts");
        failedCommits_ = 0;
        lastFailure_.clear();
        lastFault_ = SaveFault::None;
        mayHoldRows_ = !writes.empty() || (mayHoldRows_ && !clearFirst);
        return true;
    }
    ++failedCommits_;
    // A lasting fault fails every frame; say it once, and again only if it changes.
    if (error != lastFailure_) {
        logging::error("could not write save file \"" + path_.string() + "\": " + error + "; " +
                       std::to_string(writes.size()) + " changed keys kept for the next try");
        lastFailure_ = error;
    }
    return false;
}

bool StoreFile::commitOrFail(bool clearFirst, const std::vector<const StoreEntry*>& writes,
                             std::string* error) {
    auto fail = [&](int rc) {
        *error = sqlite3_errmsg(db_);
        if (*error == "not an error") *error = sqlite3_errstr(rc);
        int code = sqlite3_extended_errcode(db_);
        if ((code & 0xff) == SQLITE_OK) code = rc;
        // A write the disk had no room for may come back as an I/O error that says so.
        if (sqlite3_system_errno(db_) == ENOSPC) code = SQLITE_FULL;
        lastFault_ = (code & 0xff) == SQLITE_FULL       ? SaveFault::DiskFull
                     : (code & 0xff) == SQLITE_READONLY ? SaveFault::ReadOnly
                                                        : SaveFault::Other;
        rollback(db_);
        return false;
    };
    int rc = exec(db_, "BEGIN IMMEDIATE");
    if (rc != SQLITE_OK) return fail(rc);
    if (clearFirst) {
        rc = sqlite3_step(clear_);
        sqlite3_reset(clear_);
        if (rc != SQLITE_DONE) return fail(rc);
    }
    for (const StoreEntry* entry : writes) {
        const auto& [key, value] = *entry;
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            sqlite3_bind_int(upsert_, 2, kTypeInt);
            sqlite3_bind_int(upsert_, 3, *i);
        } else if (const auto* f = std::get_if<float>(&value)) {
            sqlite3_bind_int(upsert_, 2, kTypeFloat);
            sqlite3_bind_double(upsert_, 3, static_cast<double>(*f));
        } else if (const auto* b = std::get_if<StoreBytes>(&value)) {
            sqlite3_bind_int(upsert_, 2, kTypeBytes);
            if (b->data.empty())
                sqlite3_bind_zeroblob(upsert_, 3, 0);
            else
                sqlite3_bind_blob(upsert_, 3, b->data.data(), static_cast<int>(b->data.size()),
                                  SQLITE_STATIC);
        } else {
            const auto& s = std::get<std::string>(value);
            sqlite3_bind_int(upsert_, 2, kTypeString);
            sqlite3_bind_text(upsert_, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        }
        rc = sqlite3_step(upsert_);
        sqlite3_reset(upsert_);
        if (rc != SQLITE_DONE) return fail(rc);
    }
    rc = exec(db_, "COMMIT");
    if (rc != SQLITE_OK) return fail(rc);
    return true;
}

} // namespace kerbside
