// The save's lock file. flock() locks belong to the open file, not the process, so even a
// second open in the same process is refused, and closing the file is the only release.
#include "platform/store/save_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

namespace kerbside {
namespace {

// The holder's process id as it wrote it, or 0 when the file holds none.
long holderPid(int fd) {
    char buffer[32] = {};
    ssize_t n = pread(fd, buffer, sizeof buffer - 1, 0);
    if (n <= 0) return 0;
    long pid = 0;
    for (ssize_t i = 0; i < n && buffer[i] >= '0' && buffer[i] <= '9'; ++i) {
        pid = pid * 10 + (buffer[i] - '0');
        if (pid > 1'000'000'000) return 0; // not a pid
    }
    return pid;
}

bool folderReadOnly(const std::filesystem::path& folder) {
    return access(folder.empty() ? "." : folder.c_str(), W_OK) != 0 &&
           (errno == EACCES || errno == EROFS || errno == EPERM);
}

} // namespace

std::filesystem::path SaveLock::lockFileFor(const std::filesystem::path& saveFile) {
    return std::filesystem::path(saveFile.string() + ".lock");
}

std::unique_ptr<SaveLock> SaveLock::acquire(const std::filesystem::path& saveFile,
                                            std::string& error, Refusal* refusal) {
    auto refuse = [&](Refusal why, std::string message) {
        if (refusal) *refusal = why;
        error = std::move(message);
        return nullptr;
    };
    const std::filesystem::path path = lockFileFor(saveFile);
    // Never through a link: truncating and writing the pid would land on whatever it names.
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        int err = errno;
        if (err == ELOOP)
            return refuse(Refusal::Other, "the lock file \"" + path.string() +
                                              "\" is a symbolic link, which the game does not "
                                              "follow; remove it and start again");
        std::filesystem::path folder = saveFile.parent_path();
        if (err == EROFS || ((err == EACCES || err == EPERM) && folderReadOnly(folder)))
            return refuse(Refusal::ReadOnlyFolder, "the save folder \"" +
                                                       (folder.empty() ? "." : folder.string()) +
                                                       "\" is read-only");
        return refuse(Refusal::Other, "cannot create the lock file \"" + path.string() +
                                          "\": " + std::strerror(err));
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int err = errno;
        if (err == EWOULDBLOCK) {
            long pid = holderPid(fd);
            close(fd);
            return refuse(Refusal::InUse,
                          "the save \"" + saveFile.string() +
                              "\" is in use by another running copy of the game" + " (" +
                              (pid > 0 ? "process " + std::to_string(pid) + ", " : "") +
                              "lock file \"" + path.string() + "\")");
        }
        close(fd);
        return refuse(Refusal::Other,
                      "cannot lock \"" + path.string() + "\": " + std::strerror(err));
    }
    // Who holds it, for the copy that is turned away. A full disk may refuse the few bytes;
    // the lock holds all the same.
    std::string pid = std::to_string(static_cast<long>(getpid())) + "\n";
    if (ftruncate(fd, 0) == 0) {
        [[maybe_unused]] ssize_t written = pwrite(fd, pid.data(), pid.size(), 0);
    }
    if (refusal) *refusal = Refusal::None;
    return std::unique_ptr<SaveLock>(new SaveLock(path, fd));
}

SaveLock::~SaveLock() {
    // Emptied first, so a stale pid is never read for a lock nobody holds.
    if (ftruncate(fd_, 0) != 0) {
    }
    close(fd_);
}

} // namespace kerbside
