#pragma once
// One game per save: an exclusive advisory lock on "<save file>.lock", held for the life of
// the process. The kernel drops it with the process, so a killed game never blocks the next
// start. The holder writes its process id into the file so a second copy can name it.

#include <filesystem>
#include <memory>
#include <string>

namespace kerbside {

class SaveLock {
public:
    // Why a lock was not taken.
    enum class Refusal { None, InUse, ReadOnlyFolder, Other };

    // Takes the lock beside `saveFile` (its folder must exist). Returns nullptr with `error`
    // and `refusal` set when another process holds it or the file cannot be made.
    static std::unique_ptr<SaveLock> acquire(const std::filesystem::path& saveFile,
                                             std::string& error, Refusal* refusal = nullptr);
    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    const std::filesystem::path& path() const { return path_; }
    static std::filesystem::path lockFileFor(const std::filesystem::path& saveFile);

private:
    SaveLock(std::filesystem::path path, int fd) : path_(std::move(path)), fd_(fd) {}
    std::filesystem::path path_;
    int fd_ = -1;
};

} // namespace kerbside
