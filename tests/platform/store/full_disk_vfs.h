#pragma once
// An SQLite file layer over the real one whose writes can be made to fail as on a full disk,
// for tests that cannot mount a small file system. Installed as the default while it lives.

#include <sqlite3.h>

#include <atomic>

namespace kerbside::test {

class FullDiskVfs {
public:
    FullDiskVfs();
    ~FullDiskVfs();
    FullDiskVfs(const FullDiskVfs&) = delete;
    FullDiskVfs& operator=(const FullDiskVfs&) = delete;

    // While true, every write and every growth of a file fails with SQLITE_FULL.
    static inline std::atomic<bool> full{false};

private:
    sqlite3_vfs vfs_{};
};

} // namespace kerbside::test
