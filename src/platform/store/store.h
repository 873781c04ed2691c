#pragma once
// The saved-state store: text keys mapping to one int32, float, string or run of bytes each.
//
// Memory is the truth while the game runs. Writes are collected and committed to the
// backing file in one transaction per frame that changed something (commitFrame), and at
// flush() and on destruction, so all writes of one frame land together or not at all.
// Writing the value a key already holds changes nothing and costs no I/O.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kerbside {

// A run of bytes the game packs itself (a recorded run); kept as it is, never read as text.
struct StoreBytes {
    std::vector<std::uint8_t> data;
    bool operator==(const StoreBytes&) const = default;
};

using StoreValue = std::variant<std::int32_t, float, std::string, StoreBytes>;
using StoreEntries = std::map<std::string, StoreValue, std::less<>>;
using StoreEntry = StoreEntries::value_type;

class StoreFile;

// Why the last commit did not reach the file (None once one has).
enum class SaveFault { None, DiskFull, ReadOnly, Other };

class Store {
public:
    // A store that lives in memory only (tests, and the fallback when nothing can be opened).
    Store();
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // Opens (or creates) the store file and its folder. A file that cannot be read or fails
    // its integrity check is moved aside and a fresh store starts; a busy or locked file is
    // retried for `busyWait` and then refused (returns nullptr with `error` set) rather than
    // played over. Any other failure to open is refused the same way.
    static std::unique_ptr<Store> open(const std::filesystem::path& file, std::string* error,
                                       std::chrono::milliseconds busyWait = kDefaultBusyWait);
    static constexpr std::chrono::milliseconds kDefaultBusyWait{2000};

    // Typed reads: a missing key, or a key holding another type, reads as the default.
    std::int32_t getInt(std::string_view key, std::int32_t fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0.0f) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    // The bytes under a key; empty when it is missing or holds another type.
    std::vector<std::uint8_t> getBytes(std::string_view key) const;
    bool hasKey(std::string_view key) const;

    void setInt(std::string_view key, std::int32_t value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);
    void setBytes(std::string_view key, std::vector<std::uint8_t> value);

    // The mini-game's boolean wrapper: true is stored as 1; reads true only for exactly 1.
    bool getBool(std::string_view key, bool fallback) const;
    void setBool(std::string_view key, bool value);

    // Removes every key.
    void deleteAll();

    // Commits the writes collected since the last commit, if any. Called once per frame.
    // A commit that fails is logged and its writes stay pending for the next one.
    void commitFrame();
    // Commits now (same as commitFrame, named for the callers that mean it).
    void flush() { commitFrame(); }

    // Number of commits that reached the file (tests use it to see that nothing was written).
    std::uint64_t commitCount() const { return commits_; }
    bool persistent() const { return file_ != nullptr; }
    // Changes held in memory that the file does not have yet (a commit failed, or none ran).
    bool hasUnsavedChanges() const { return file_ && (pendingClear_ || !pending_.empty()); }
    std::size_t unsavedCount() const { return pending_.size(); }
    // Why saving fails at the moment, and what the file layer said.
    SaveFault saveFault() const { return fault_; }
    const std::string& saveError() const { return faultText_; }
    const std::filesystem::path& filePath() const;
    // Where a damaged save was moved when this store started fresh; empty otherwise.
    const std::filesystem::path& setAsideFile() const;

    const StoreEntries& entries() const { return values_; }

    // Told the key of every read and existence test (tools that learn which keys the game
    // reads); empty by default.
    std::function<void(std::string_view)> readWatcher;

private:
    void write(std::string_view key, StoreValue value);
    template <typename T> const T* read(std::string_view key, const char* wanted) const;

    StoreEntries values_;
    // Entries changed since the last commit (a key may be listed more than once until the
    // commit sorts them out), and whether the file must be emptied before them. Only a
    // persistent store collects them.
    std::vector<const StoreEntry*> pending_;
    bool pendingClear_ = false;
    std::unique_ptr<StoreFile> file_;
    std::uint64_t commits_ = 0;
    SaveFault fault_ = SaveFault::None;
    std::string faultText_;
    // Keys already reported as holding another type than a read asked for (once each).
    mutable std::set<std::string, std::less<>> wrongTypeReported_;
    // Keys refused for bytes that are not UTF-8 text (reported once each).
    std::set<std::string, std::less<>> notTextReported_;
};

} // namespace kerbside
