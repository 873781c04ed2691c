/*
 * Puts the bytes in a uniquely named sibling of the target and then renames that file into place,
 * so the target's own name is touched only by the last step. writeWholeFile goes through write,
 * fsync, close and rename in that order; the first error is the one reported, and the temporary
 * file is then unlinked. writeFaultOf sorts the errno into the few kinds a caller tells apart.
 */
#include "platform/device/whole_file.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace kerbside {

namespace {

WriteResult failed(int err, const std::filesystem::path& file) {
    return {writeFaultOf(err), file.string() + ": " + std::strerror(err), err};
}

// One write may take fewer bytes than asked, so this goes on from `done` until all are taken.
// Empty input succeeds without a call.
bool writeAll(int fd, std::span<const std::uint8_t> bytes, int& err) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            err = n < 0 ? errno : ENOSPC; // a write that takes nothing has no room
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Renames without replacing a file that is there; where the file system cannot promise
// that, a look first and a plain rename.
int renameKeeping(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // These two mean that the flag or the call is not supported; another error, such as EEXIST, is
    // final.
    if (errno != EINVAL && errno != ENOSYS) return errno;
    if (::access(to.c_str(), F_OK) == 0) return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

} // namespace

WriteFault writeFaultOf(int err) {
    switch (err) {
    case 0:
        return WriteFault::None;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return WriteFault::DiskFull;
    case EROFS:
    case EACCES:
    case EPERM:
        return WriteFault::ReadOnly;
    default:
        return WriteFault::Other;
    }
}

WriteResult writeWholeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                           Existing existing) {
    static std::atomic<unsigned> serial{0};
    // A sibling keeps the rename within one folder; process id and serial keep parallel writers
    // apart.
    std::filesystem::path temporary = path;
    temporary.replace_filename("." + path.filename().string() + ".tmp-" +
                               std::to_string(::getpid()) + "-" + std::to_string(++serial));
    const int fd =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return failed(errno, path);
    int err = 0;
    bool ok = writeAll(fd, bytes, err);
    // Flushed before the rename, so a crash cannot leave the new name on a half file.
    if (ok && ::fsync(fd) != 0) ok = false, err = errno;
    // The descriptor is closed even after a failed write, but its error counts only if none came
    // before.
    if (::close(fd) != 0 && ok) ok = false, err = errno;
    if (ok) {
        err = existing == Existing::Keep
                  ? renameKeeping(temporary, path)
                  : (::rename(temporary.c_str(), path.c_str()) == 0 ? 0 : errno);
        ok = err == 0;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return failed(err, path);
    }
    return {};
}

} // namespace kerbside
