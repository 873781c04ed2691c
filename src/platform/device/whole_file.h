#pragma once
// Writing a file so that a reader finds either nothing or all of it: the bytes go to a
// temporary file beside the target, are flushed to the disk and renamed into place. A full
// disk or a folder that cannot be written is told, never taken for success, and no half file
// is left behind.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace kerbside {

enum class WriteFault { None, DiskFull, ReadOnly, Other };

struct WriteResult {
    WriteFault fault = WriteFault::None;
    std::string error; // the system's reason, with the file it concerns
    int code = 0;      // its errno
    bool ok() const { return fault == WriteFault::None; }
};

// What a failed call's errno means for the player: no space (a full disk, a quota, a size
// limit), a folder that may not be written, or something else.
WriteFault writeFaultOf(int err);

// Whether an existing file at `path` is replaced or kept (the write then fails).
enum class Existing { Replace, Keep };

// Writes `bytes` to `path` through a temporary file and a rename. The folder must exist.
WriteResult writeWholeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                           Existing existing = Existing::Replace);

} // namespace kerbside
