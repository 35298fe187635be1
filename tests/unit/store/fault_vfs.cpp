/*
 * Puts a wrapper in front of the default SQLite VFS so that tests can make storage calls fail on
 * demand. Constructing a FaultVfs registers it as the default; files opened through it pair a
 * FaultFile with the real file's own state. Calls arrive through the VFS table or kMethods and go
 * on to the real implementation unless a fault set on the owner applies. An injected failure
 * returns a SQLite code and records an errno through failed(), which x_get_last_error then
 * reports. Open files point back to their FaultVfs, so they must be closed before it is destroyed.
 */
#include "fault_vfs.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace store_test {
namespace {

// Our file in front of the default VFS's file, which follows it in the same allocation.
struct FaultFile {
    // ours() casts the sqlite3_file pointer from SQLite straight back to FaultFile, which works
    // only while this member sits at offset 0.
    sqlite3_file base;  // first: SQLite sees this
    FaultVfs* owner;
    int flags;            // as opened
    char shm_path[4096];  // "<file>-shm" of a main database file, else empty
    // The real file starts right after this struct; the constructor sets szOsFile to the sum of
    // both sizes so that SQLite allocates room for it.
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};
// With 8-byte pointers the members take 8 + 8 + 4 + 4096 = 4116 bytes, padded to 4120, which is
// 515 * 8.
static_assert(sizeof(FaultFile) % 8 == 0, "the real file after ours must stay aligned");

FaultVfs* owner_of(sqlite3_vfs* vfs) {
    return static_cast<FaultVfs*>(vfs->pAppData);
}
FaultFile* ours(sqlite3_file* f) {
    return reinterpret_cast<FaultFile*>(f);
}
const sqlite3_io_methods* real_methods(sqlite3_file* f) {
    return ours(f)->real()->pMethods;
}

// ---- file methods: forwarded, but for the faults ---------------------------------------

int x_close(sqlite3_file* f) {
    return real_methods(f)->xClose(ours(f)->real());
}
int x_read(sqlite3_file* f, void* buf, int amount, sqlite3_int64 offset) {
    FaultFile* file = ours(f);
    // Only main database files fail to read; journals and other files still reach the real method.
    if (file->owner->has(FaultVfs::read_error) && (file->flags & SQLITE_OPEN_MAIN_DB)) {
        file->owner->failed(EIO);
        return SQLITE_IOERR_READ;
    }
    return real_methods(f)->xRead(file->real(), buf, amount, offset);
}
int x_write(sqlite3_file* f, const void* buf, int amount, sqlite3_int64 offset) {
    FaultFile* file = ours(f);
    // Tested before write_error, so with both faults set a write reports a full disk. Neither test
    // looks at the kind of file.
    if (file->owner->has(FaultVfs::full_disk)) {
        file->owner->failed(ENOSPC);
        return SQLITE_FULL;
    }
    if (file->owner->has(FaultVfs::write_error)) {
        file->owner->failed(EIO);
        return SQLITE_IOERR_WRITE;
    }
    return real_methods(f)->xWrite(file->real(), buf, amount, offset);
}
int x_truncate(sqlite3_file* f, sqlite3_int64 size) {
    return real_methods(f)->xTruncate(ours(f)->real(), size);
}
int x_sync(sqlite3_file* f, int flags) {
    FaultFile* file = ours(f);
    // Syncing fails under write_error only; a full disk stops writes but not this.
    if (file->owner->has(FaultVfs::write_error)) {
        file->owner->failed(EIO);
        return SQLITE_IOERR_FSYNC;
    }
    return real_methods(f)->xSync(file->real(), flags);
}
int x_file_size(sqlite3_file* f, sqlite3_int64* size) {
    return real_methods(f)->xFileSize(ours(f)->real(), size);
}
int x_lock(sqlite3_file* f, int level) {
    return real_methods(f)->xLock(ours(f)->real(), level);
}
int x_unlock(sqlite3_file* f, int level) {
    return real_methods(f)->xUnlock(ours(f)->real(), level);
}
int x_check_reserved(sqlite3_file* f, int* out) {
    return real_methods(f)->xCheckReservedLock(ours(f)->real(), out);
}
int x_file_control(sqlite3_file* f, int op, void* arg) {
    return real_methods(f)->xFileControl(ours(f)->real(), op, arg);
}
int x_sector_size(sqlite3_file* f) {
    return real_methods(f)->xSectorSize(ours(f)->real());
}
int x_device_characteristics(sqlite3_file* f) {
    return real_methods(f)->xDeviceCharacteristics(ours(f)->real());
}
// The unix VFS makes and grows the shared memory itself; a region the -shm file already
// holds needs no disk, a new one does.
int x_shm_map(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    FaultFile* file = ours(f);
    FaultVfs* owner = file->owner;
    struct stat st {};
    const bool exists = file->shm_path[0] && ::stat(file->shm_path, &st) == 0;
    // Regions count from 0, so region 1 of 32768 bytes needs a file of at least 65536. The cast
    // comes before the multiplication so that the product is computed as off_t.
    const bool held = exists && st.st_size >= static_cast<off_t>(region + 1) * size;
    // Read-only refuses only when there is no -shm file at all; one that exists but is too short
    // goes on to the real method.
    if (!held && owner->has(FaultVfs::read_only) && !exists) {
        *out = nullptr;
        owner->failed(EROFS);
        return SQLITE_CANTOPEN;
    }
    // With extend at 0 SQLite is only asking whether the region exists, which takes no disk space,
    // so the space and write faults leave that call alone.
    if (!held && extend && owner->has(FaultVfs::full_disk)) {
        *out = nullptr;
        owner->failed(ENOSPC);
        return SQLITE_IOERR_SHMSIZE;
    }
    if (!held && extend && owner->has(FaultVfs::write_error)) {
        *out = nullptr;
        owner->failed(EIO);
        return SQLITE_IOERR_SHMSIZE;
    }
    return real_methods(f)->xShmMap(file->real(), region, size, extend, out);
}
int x_shm_lock(sqlite3_file* f, int offset, int n, int flags) {
    return real_methods(f)->xShmLock(ours(f)->real(), offset, n, flags);
}
void x_shm_barrier(sqlite3_file* f) {
    real_methods(f)->xShmBarrier(ours(f)->real());
}
int x_shm_unmap(sqlite3_file* f, int delete_flag) {
    return real_methods(f)->xShmUnmap(ours(f)->real(), delete_flag);
}
int x_fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return real_methods(f)->xFetch(ours(f)->real(), offset, amount, out);
}
int x_unfetch(sqlite3_file* f, sqlite3_int64 offset, void* p) {
    return real_methods(f)->xUnfetch(ours(f)->real(), offset, p);
}

// Filled by position, so the order must be that of sqlite3_io_methods. Version 3 tells SQLite that
// the table runs as far as xFetch and xUnfetch.
const sqlite3_io_methods kMethods = {
    3,
    x_close,
    x_read,
    x_write,
    x_truncate,
    x_sync,
    x_file_size,
    x_lock,
    x_unlock,
    x_check_reserved,
    x_file_control,
    x_sector_size,
    x_device_characteristics,
    x_shm_map,
    x_shm_lock,
    x_shm_barrier,
    x_shm_unmap,
    x_fetch,
    x_unfetch,
};

// ---- the VFS: forwarded to the default one, which must see itself, not us ---------------

int x_open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* f, int flags, int* out_flags) {
    FaultVfs* owner = owner_of(vfs);
    sqlite3_vfs* base = owner->base();
    FaultFile* file = ours(f);
    // Cleared before any early return: SQLite takes a null pMethods to mean that there is no open
    // file to close.
    file->base.pMethods = nullptr;
    file->owner = owner;
    file->shm_path[0] = '\0';
    if (owner->has(FaultVfs::no_access) && (flags & SQLITE_OPEN_MAIN_DB)) {
        owner->failed(EACCES);
        return SQLITE_CANTOPEN;
    }
    if (owner->has(FaultVfs::read_only) && (flags & SQLITE_OPEN_READWRITE)) {
        // The open is downgraded, not refused: READWRITE | CREATE | MAIN_DB becomes READONLY |
        // MAIN_DB. CREATE has to go too, since it is only valid together with READWRITE.
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    if (name && (flags & SQLITE_OPEN_MAIN_DB)) {
        const std::string shm = std::string(name) + "-shm";
        // The terminating zero must fit as well, so at most 4095 characters are kept. A longer
        // path stays empty, and x_shm_map then treats every region as not yet held.
        if (shm.size() < sizeof file->shm_path) {
            std::memcpy(file->shm_path, shm.c_str(), shm.size() + 1);
        }
    }
    file->flags = flags;
    const int rc = base->xOpen(base, name, file->real(), flags, out_flags);
    if (rc != SQLITE_OK) {
        // With CREATE stripped, opening a missing file fails here and is recorded as EROFS.
        if (owner->has(FaultVfs::read_only)) owner->failed(EROFS);
        // SQLite calls xClose only when pMethods is set; the real file cleans up after itself.
        return rc;
    }
    file->base.pMethods = &kMethods;
    return SQLITE_OK;
}
int x_delete(sqlite3_vfs* vfs, const char* name, int sync_dir) {
    FaultVfs* owner = owner_of(vfs);
    if (owner->has(FaultVfs::read_only)) {
        owner->failed(EROFS);
        return SQLITE_IOERR_DELETE;
    }
    return owner->base()->xDelete(owner->base(), name, sync_dir);
}
int x_access(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
    FaultVfs* owner = owner_of(vfs);
    const int rc = owner->base()->xAccess(owner->base(), name, flags, out);
    // The real answer comes first and only a question about writing is overridden; tests for
    // existence keep their result.
    if (rc == SQLITE_OK && flags == SQLITE_ACCESS_READWRITE && owner->has(FaultVfs::read_only)) {
        *out = 0;
    }
    return rc;
}
int x_full_pathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
    return owner_of(vfs)->base()->xFullPathname(owner_of(vfs)->base(), name, size, out);
}
void* x_dl_open(sqlite3_vfs* vfs, const char* name) {
    return owner_of(vfs)->base()->xDlOpen(owner_of(vfs)->base(), name);
}
void x_dl_error(sqlite3_vfs* vfs, int size, char* out) {
    owner_of(vfs)->base()->xDlError(owner_of(vfs)->base(), size, out);
}
void (*x_dl_sym(sqlite3_vfs* vfs, void* handle, const char* symbol))(void) {
    return owner_of(vfs)->base()->xDlSym(owner_of(vfs)->base(), handle, symbol);
}
void x_dl_close(sqlite3_vfs* vfs, void* handle) {
    owner_of(vfs)->base()->xDlClose(owner_of(vfs)->base(), handle);
}
int x_randomness(sqlite3_vfs* vfs, int size, char* out) {
    return owner_of(vfs)->base()->xRandomness(owner_of(vfs)->base(), size, out);
}
int x_sleep(sqlite3_vfs* vfs, int microseconds) {
    return owner_of(vfs)->base()->xSleep(owner_of(vfs)->base(), microseconds);
}
int x_current_time(sqlite3_vfs* vfs, double* out) {
    return owner_of(vfs)->base()->xCurrentTime(owner_of(vfs)->base(), out);
}
int x_get_last_error(sqlite3_vfs* vfs, int size, char* out) {
    FaultVfs* owner = owner_of(vfs);
    const int injected = owner->last_errno();
    // A recorded errno takes precedence over the real VFS's, and the out buffer is then left
    // untouched.
    if (injected != 0) return injected;
    return owner->base()->xGetLastError(owner->base(), size, out);
}
int x_current_time_int64(sqlite3_vfs* vfs, sqlite3_int64* out) {
    return owner_of(vfs)->base()->xCurrentTimeInt64(owner_of(vfs)->base(), out);
}

}  // namespace

FaultVfs::FaultVfs() {
    base_ = sqlite3_vfs_find(nullptr);
    // Version 2 added xCurrentTimeInt64, which x_current_time_int64 forwards to without checking.
    if (!base_ || base_->iVersion < 2) throw std::runtime_error("no default SQLite VFS to wrap");
    vfs_.iVersion = 2;
    vfs_.szOsFile = static_cast<int>(sizeof(FaultFile)) + base_->szOsFile;
    vfs_.mxPathname = base_->mxPathname;
    vfs_.zName = "police-fault";
    vfs_.pAppData = this;
    vfs_.xOpen = x_open;
    vfs_.xDelete = x_delete;
    vfs_.xAccess = x_access;
    vfs_.xFullPathname = x_full_pathname;
    vfs_.xDlOpen = x_dl_open;
    vfs_.xDlError = x_dl_error;
    vfs_.xDlSym = x_dl_sym;
    vfs_.xDlClose = x_dl_close;
    vfs_.xRandomness = x_randomness;
    vfs_.xSleep = x_sleep;
    vfs_.xCurrentTime = x_current_time;
    vfs_.xGetLastError = x_get_last_error;
    vfs_.xCurrentTimeInt64 = x_current_time_int64;
    // The 1 makes this the default VFS, so code that opens a database without naming a VFS gets
    // it. SQLite keeps the address of vfs_, so this object must stay where it is while registered.
    if (sqlite3_vfs_register(&vfs_, 1) != SQLITE_OK) {
        throw std::runtime_error("cannot register the fault VFS");
    }
}

FaultVfs::~FaultVfs() {
    sqlite3_vfs_unregister(&vfs_);
    // The base VFS was never unregistered; registering it again with 1 just makes it the default
    // once more.
    sqlite3_vfs_register(base_, 1);
}

// Only keeps the record; each caller picks and returns its own SQLite code.
void FaultVfs::failed(int system_errno) {
    ++failures_;
    last_errno_ = system_errno;
}

}  // namespace store_test
