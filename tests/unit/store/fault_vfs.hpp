#pragma once
// A SQLite VFS over the default one that fails on demand the way a machine does: a full
// disk, a failing disk, a read-only file system, a file the user may not open. While a
// FaultVfs lives it is SQLite's default, so a ProgressStore opened then goes through it; the
// faults are switched on and off while it lives. Root can run every test that uses it: the
// refusals come from here, not from permissions root would ignore.
//
// Only what SQLite does is faulted; the store's own lock file and renames see the real disk.
#include <sqlite3.h>

#include <atomic>

namespace store_test {

class FaultVfs {
public:
    enum Fault : unsigned {
        none = 0,
        // Writes fail with SQLITE_FULL, and growing the shared memory beside a WAL file with
        // an I/O error, both with ENOSPC, as a full disk makes SQLite's unix VFS fail.
        full_disk = 1u << 0,
        // Writes and growing the shared memory fail with an I/O error (EIO).
        write_error = 1u << 1,
        // Reads of the store file fail with an I/O error (EIO).
        read_error = 1u << 2,
        // A read-only file system: files open read-only, none can be made (EROFS), and the
        // shared memory of a WAL file cannot be made where there is none.
        read_only = 1u << 3,
        // The store file may not be opened at all (EACCES).
        no_access = 1u << 4,
    };

    FaultVfs();   // registers itself as SQLite's default VFS
    ~FaultVfs();  // makes the one before it the default again; no connection may be open
    FaultVfs(const FaultVfs&) = delete;
    FaultVfs& operator=(const FaultVfs&) = delete;

    void set(unsigned faults) {
        faults_ = faults;
        last_errno_ = 0;
    }
    bool has(Fault f) const { return (faults_.load() & f) != 0; }
    int failures() const { return failures_; }  // calls failed so far

    // For the callbacks.
    sqlite3_vfs* base() const { return base_; }
    void failed(int system_errno);  // counts a failure; xGetLastError then reports the errno
    int last_errno() const { return last_errno_; }

private:
    sqlite3_vfs vfs_{};
    sqlite3_vfs* base_ = nullptr;
    std::atomic<unsigned> faults_{none};
    std::atomic<int> failures_{0};
    std::atomic<int> last_errno_{0};
};

}  // namespace store_test
