/*
 * Puts a thin layer between SQLite and its default file layer, so that writes can be made to fail
 * on demand. shimOpen has the real layer open its file in the space behind the shim's header, and
 * later calls on that file are passed on through shimMethods. Writes and size hints check the full
 * flag first; reads, locks, syncs and truncation carry on as usual. The constructor stores the
 * former default in realVfs, which the whole file shares, and the destructor restores it. One
 * instance may live at a time, and databases opened through it must be closed before it goes.
 */
#include "platform/store/full_disk_vfs.h"

#include <cstring>

namespace kerbside::test {
namespace {

// Our file header, with the real layer's file right behind it.
struct ShimFile {
    // Must stay the first member, because SQLite's sqlite3_file pointer is cast straight to
    // ShimFile.
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* real(sqlite3_file* f) {
    return reinterpret_cast<ShimFile*>(f)->real;
}

int shimClose(sqlite3_file* f) {
    int rc = real(f)->pMethods ? real(f)->pMethods->xClose(real(f)) : SQLITE_OK;
    return rc;
}
int shimRead(sqlite3_file* f, void* p, int n, sqlite3_int64 o) {
    return real(f)->pMethods->xRead(real(f), p, n, o);
}
int shimWrite(sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
    // Refused before the real layer is called, so not even part of the data reaches the disk.
    if (FullDiskVfs::full) return SQLITE_FULL;
    return real(f)->pMethods->xWrite(real(f), p, n, o);
}
int shimTruncate(sqlite3_file* f, sqlite3_int64 size) {
    return real(f)->pMethods->xTruncate(real(f), size);
}
int shimSync(sqlite3_file* f, int flags) {
    return real(f)->pMethods->xSync(real(f), flags);
}
int shimFileSize(sqlite3_file* f, sqlite3_int64* size) {
    return real(f)->pMethods->xFileSize(real(f), size);
}
int shimLock(sqlite3_file* f, int l) {
    return real(f)->pMethods->xLock(real(f), l);
}
int shimUnlock(sqlite3_file* f, int l) {
    return real(f)->pMethods->xUnlock(real(f), l);
}
int shimCheckReservedLock(sqlite3_file* f, int* out) {
    return real(f)->pMethods->xCheckReservedLock(real(f), out);
}
int shimFileControl(sqlite3_file* f, int op, void* arg) {
    // Growing a file ahead of the writes is a write too.
    if (op == SQLITE_FCNTL_SIZE_HINT && FullDiskVfs::full) return SQLITE_FULL;
    return real(f)->pMethods->xFileControl(real(f), op, arg);
}
int shimSectorSize(sqlite3_file* f) {
    return real(f)->pMethods->xSectorSize(real(f));
}
int shimDeviceCharacteristics(sqlite3_file* f) {
    return real(f)->pMethods->xDeviceCharacteristics(real(f));
}
int shimShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
}
int shimShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void shimShmBarrier(sqlite3_file* f) {
    real(f)->pMethods->xShmBarrier(real(f));
}
int shimShmUnmap(sqlite3_file* f, int deleteFlag) {
    return real(f)->pMethods->xShmUnmap(real(f), deleteFlag);
}

// Version 2: no memory-mapped reads, so every write goes through xWrite.
const sqlite3_io_methods shimMethods = {
    2,
    shimClose,
    shimRead,
    shimWrite,
    shimTruncate,
    shimSync,
    shimFileSize,
    shimLock,
    shimUnlock,
    shimCheckReservedLock,
    shimFileControl,
    shimSectorSize,
    shimDeviceCharacteristics,
    shimShmMap,
    shimShmLock,
    shimShmBarrier,
    shimShmUnmap,
    nullptr,
    nullptr,
};

// Set before the shim is registered, since shimOpen relies on it.
sqlite3_vfs* realVfs = nullptr;

int shimOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* shim = reinterpret_cast<ShimFile*>(f);
    // shim + 1 is the first byte after the header, where the enlarged szOsFile has reserved room
    // for the real file.
    shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
    // Zeroed so that pMethods reads null if the real open fails before setting it.
    std::memset(shim->real, 0, static_cast<std::size_t>(realVfs->szOsFile));
    int rc = realVfs->xOpen(realVfs, name, shim->real, flags, outFlags);
    // SQLite calls xClose whenever pMethods is set, even after a failed open, so this has to
    // mirror what the real layer left.
    shim->base.pMethods = shim->real->pMethods ? &shimMethods : nullptr;
    return rc;
}

} // namespace

FullDiskVfs::FullDiskVfs() {
    realVfs = sqlite3_vfs_find(nullptr);
    // The copy keeps the real layer's other functions, such as delete and access, so just opening
    // needs replacing.
    vfs_ = *realVfs;
    vfs_.zName = "kerbside-full-disk";
    vfs_.szOsFile = static_cast<int>(sizeof(ShimFile)) + realVfs->szOsFile;
    vfs_.xOpen = shimOpen;
    vfs_.pNext = nullptr;
    full = false;
    // The 1 makes this the default, so connections that name no file layer go through it. One that
    // asks for "unix" goes round it.
    sqlite3_vfs_register(&vfs_, 1);
}

FullDiskVfs::~FullDiskVfs() {
    full = false;
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(realVfs, 1);
}

} // namespace kerbside::test
