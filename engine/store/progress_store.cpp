// Progress store on SQLite.
//
// File layout: one table `progress(key, type, value)` (type 0 integer, 1 float, 2 string),
// tagged with our application id and a schema version in the database header, so that
// any other SQLite file is recognised as "not ours" rather than adopted or overwritten.
//
// Opening: a path that is a device, a pipe or a socket is left alone (in memory, one line).
// Otherwise the store takes the lock beside the file first: only the process holding it
// writes the file. The file must then open read-write, pass `PRAGMA quick_check`, carry our
// id and version (or be an empty database, which becomes ours) and load row by row. A
// failure that says something about the file (it is not a database, it is corrupt, another
// program's, a folder, a link loop) moves it, with its -wal and -shm side files, to
// `<name>.damaged-YYYYMMDD-HHMMSS` and starts a fresh file. A failure that says something
// about the machine instead (a full disk, an I/O error, a read-only file system, no
// permission, busy, the lock held by another copy of the game) leaves the file where and as
// it is: it is read through a read-only connection, or when even that needs to write (a
// WAL file's shared memory on a full disk) and no log is beside it, as an immutable file;
// its values are used and progress is not saved. Moving a good store aside for a passing
// reason would look like lost progress to the player.
//
// Saving: values live in a map; a write marks its node pending. commit() upserts the
// pending nodes with one prepared statement inside one IMMEDIATE transaction. With WAL
// and synchronous=NORMAL a commit is an append to the log without fsync: it survives the
// process being killed. Moving the log into the main file (a checkpoint) costs fsyncs, so
// SQLite's automatic checkpoint, which would run inside some unlucky frame's commit, is
// replaced by a thread with its own connection, woken when the log passes kCheckpointFrames.
// flush() and closing the store checkpoint on the spot.
//
// The lock is an flock() on `<name>.lock` held from opening to closing: separate from the
// file itself, because SQLite's own POSIX locks on it would be dropped when any other
// descriptor of it closed, and released by the kernel when the process ends, however it ends.
#include "engine/store/progress_store.hpp"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include "engine/core/log.hpp"

namespace engine {
namespace {

constexpr std::int64_t kApplicationId = 0x50435354;  // "PCST" in the database header
constexpr std::int64_t kSchemaVersion = 1;

constexpr int kCheckpointFrames = 1000;  // about 4 MB of log, SQLite's own default

constexpr int kTypeInt = 0;
constexpr int kTypeFloat = 1;
constexpr int kTypeString = 2;

enum class Outcome {
    ok,
    damaged,      // the file is not a usable store of ours: move it aside
    unavailable,  // the machine is in the way: leave the file alone
};

struct Attempt {
    Outcome outcome = Outcome::ok;
    std::string reason;
};

// SQLite's messages may span lines (integrity_check starts with "*** in database main ***"
// and a line break); every line the store writes is one line.
std::string one_line(std::string_view text) {
    if (text.find_first_of("\r\n") == std::string_view::npos) return std::string(text);
    std::string out;
    for (std::size_t i = 0; i <= text.size();) {
        std::size_t end = text.find_first_of("\r\n", i);
        if (end == std::string_view::npos) end = text.size();
        std::string_view piece = text.substr(i, end - i);
        while (!piece.empty() && (piece.front() == ' ' || piece.front() == '\t'))
            piece.remove_prefix(1);
        while (!piece.empty() && (piece.back() == ' ' || piece.back() == '\t'))
            piece.remove_suffix(1);
        if (!piece.empty()) {
            if (!out.empty()) out += out.back() == ':' || out.back() == ';' ? " " : "; ";
            out += piece;
        }
        i = end + 1;
    }
    return out;
}

void say_info(std::string_view text) {
    log_info(one_line(text));
}
void say_warning(std::string_view text) {
    log_warning(one_line(text));
}
void say_error(std::string_view text) {
    log_error(one_line(text));
}

// What SQLite said, plus the system's own words when a system call failed.
std::string describe(sqlite3* db, int rc) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    const int err = db ? sqlite3_system_errno(db) : 0;
    if (err != 0) {
        text += ": ";
        text += std::strerror(err);
    }
    return one_line(text);
}

// Only what the file holds makes it damaged; what the machine does (a full disk, a failing
// disk, a read-only file system, a missing permission, another connection) does not.
Outcome classify(int rc) {
    switch (rc & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_FORMAT:
        case SQLITE_EMPTY:
            return Outcome::damaged;
        case SQLITE_IOERR:
            // A read that found the file shorter than its header says is the file's fault.
            return rc == SQLITE_IOERR_SHORT_READ ? Outcome::damaged : Outcome::unavailable;
        case SQLITE_CANTOPEN:
            // The path itself was looked at before opening (a folder, a link loop, a link to
            // nothing are damage found there): what cannot be opened now is the machine's
            // doing (no permission, no space, too many open files, side files that cannot be
            // made on a read-only file system).
            return Outcome::unavailable;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_FULL:
        case SQLITE_INTERRUPT:
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH:
        case SQLITE_PROTOCOL:
        case SQLITE_NOLFS:
            return Outcome::unavailable;
        default:
            return Outcome::damaged;
    }
}

Attempt fail(sqlite3* db, int rc) {
    return {classify(rc), describe(db, rc)};
}

// Runs a statement that yields at most one integer (pragmas, counts).
int query_int(sqlite3* db, const char* sql, std::int64_t& out) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(st);
    out = 0;
    if (rc == SQLITE_ROW) out = sqlite3_column_int64(st, 0);
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) rc = SQLITE_OK;
    sqlite3_finalize(st);
    return rc;
}

// quick_check answers "ok" or lists problems; the first one is enough for the message.
int quick_check(sqlite3* db, std::string& problem) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &st, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        problem = text ? one_line(text) : "";
        if (problem == "ok") problem.clear();
        rc = SQLITE_OK;
    }
    sqlite3_finalize(st);
    return rc;
}

std::string stamp_now() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

bool path_taken(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::symlink_status(p, ec).type() != std::filesystem::file_type::not_found;
}

std::filesystem::path with_suffix(const std::filesystem::path& p, std::string_view suffix) {
    std::filesystem::path out = p;
    out += suffix;
    return out;
}

// A name next to `p` that neither the file nor its side files would overwrite.
std::filesystem::path aside_name(const std::filesystem::path& p) {
    const std::filesystem::path base = with_suffix(p, ".damaged-" + stamp_now());
    std::filesystem::path candidate = base;
    for (int n = 2; path_taken(candidate) || path_taken(with_suffix(candidate, "-wal")) ||
                    path_taken(with_suffix(candidate, "-shm"));
         ++n) {
        candidate = with_suffix(base, "-" + std::to_string(n));
    }
    return candidate;
}

// Moves the file and its side files together: a log left behind would be replayed into
// the fresh store, and keeping the pair lets someone open the damaged copy later.
bool move_aside(const std::filesystem::path& p, std::filesystem::path& aside, std::string& error) {
    aside = aside_name(p);
    std::error_code ec;
    if (path_taken(p)) std::filesystem::rename(p, aside, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    for (const char* side : {"-wal", "-shm"}) {
        const auto from = with_suffix(p, side);
        if (!path_taken(from)) continue;
        std::filesystem::rename(from, with_suffix(aside, side), ec);
        if (ec) {
            error = "moved " + p.string() + " but not its " + side + " file: " + ec.message();
            return false;
        }
    }
    return true;
}

// What is at the store's path, looked at without opening it.
struct Found {
    bool taken = false;   // something is there, even a broken link
    Attempt attempt;      // damaged: not a store whatever it holds; unavailable: cannot tell
    std::string special;  // a device, pipe or socket: named here, and never opened or moved
};

Found look_at(const std::filesystem::path& p) {
    Found found;
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0) {
        if (errno == ENOENT) return found;
        found.taken = true;  // cannot tell: let opening say what is wrong
        found.attempt = {Outcome::unavailable, std::strerror(errno)};
        return found;
    }
    found.taken = true;
    if (::stat(p.c_str(), &st) != 0) {
        const int err = errno;
        if (err == ELOOP) {
            found.attempt = {Outcome::damaged, "it is a link that leads back to itself"};
        } else if (err == ENOENT || err == ENOTDIR) {
            found.attempt = {Outcome::damaged, "it is a link to nothing"};
        } else {
            found.attempt = {Outcome::unavailable, std::strerror(err)};
        }
        return found;
    }
    if (S_ISREG(st.st_mode)) return found;
    if (S_ISDIR(st.st_mode)) {
        found.attempt = {Outcome::damaged, "it is a folder"};
    } else if (S_ISCHR(st.st_mode)) {
        found.special = "a character device";
    } else if (S_ISBLK(st.st_mode)) {
        found.special = "a block device";
    } else if (S_ISFIFO(st.st_mode)) {
        found.special = "a named pipe";
    } else if (S_ISSOCK(st.st_mode)) {
        found.special = "a socket";
    } else {
        found.special = "not a regular file";
    }
    return found;
}

// Why a file or folder cannot be written, from the errno a write-open or creation gave.
std::string cannot_write(int err, const std::filesystem::path& where) {
    switch (err) {
        case EROFS:
            return "the file system is read-only";
        case EACCES:
        case EPERM:
            return "no permission to write " + where.string();
        default:
            return std::strerror(err);
    }
}

// Why the store's file opened read-only: asked of the system, in words for the player.
std::string read_only_reason(const std::filesystem::path& file) {
    if (::access(file.c_str(), W_OK) != 0) return cannot_write(errno, file);
    const std::filesystem::path folder =
        file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    if (::access(folder.c_str(), W_OK | X_OK) != 0) return cannot_write(errno, folder);
    return "it opens read-only";
}

// The lock file beside the store, or beside the file a link leads to: two links to one store
// share one lock.
std::filesystem::path lock_path(const std::filesystem::path& p) {
    std::error_code ec;
    const std::filesystem::path real = std::filesystem::canonical(p, ec);
    return with_suffix(ec ? p : real, ".lock");
}

// Opens and locks `file`: the descriptor, or -1 with `err` set (EWOULDBLOCK: held elsewhere).
// A file system without locks (some network mounts) gets no lock rather than no store.
int take_lock(const std::filesystem::path& file, int& err) {
    err = 0;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        err = errno;
        // Locking needs no write permission: a lock file left by a run with more rights, or
        // one on a file system mounted read-only since, still locks.
        fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) return -1;
    }
    err = 0;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const int e = errno;
        if (e == EWOULDBLOCK || e == EAGAIN) {
            ::close(fd);
            err = EWOULDBLOCK;
            return -1;
        }
        return fd;  // ENOLCK, EINVAL, EOPNOTSUPP: nothing to lock with here
    }
    return fd;
}

// A file: URI for `p` (for the immutable query parameter).
std::string file_uri(const std::filesystem::path& p) {
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(p, ec);
    const std::string s = (ec ? p : full).string();
    std::string out = "file:";
    static const char hex[] = "0123456789ABCDEF";
    for (const unsigned char c : s) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '/' || c == '-' || c == '_' || c == '.' ||
                           c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out + "?immutable=1";
}

std::filesystem::path home_folder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    // No HOME (started by a service, say): ask the password database.
    std::vector<char> buf(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buf.data(), buf.size(), &found) == 0 && found &&
        found->pw_dir && *found->pw_dir) {
        return found->pw_dir;
    }
    return {};
}

}  // namespace

// Runs passive checkpoints on request. A passive checkpoint never blocks the frame thread's
// commits; whatever it could not copy is copied next time. It logs nothing: the logger
// belongs to the frame thread, and a checkpoint that fails only leaves the log longer.
class ProgressStore::Checkpointer {
public:
    explicit Checkpointer(const std::filesystem::path& path) {
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            sqlite3_close_v2(db_);
            db_ = nullptr;
            return;
        }
        thread_ = std::thread([this] { run(); });
    }
    ~Checkpointer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        if (thread_.joinable()) thread_.join();
        if (db_) sqlite3_close_v2(db_);
    }
    void request() {
        {
            std::lock_guard lock(mutex_);
            requested_ = true;
        }
        wake_.notify_one();
    }

private:
    void run() {
        // A connection only learns the file is in WAL mode from its first read; until then
        // a checkpoint request is silently a no-op.
        sqlite3_exec(db_, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return requested_ || stopping_; });
            if (stopping_) return;
            requested_ = false;
            lock.unlock();
            sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
            lock.lock();
        }
    }

    sqlite3* db_ = nullptr;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool requested_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

// Called by SQLite inside the COMMIT step; commit() acts on it once the step is done.
int ProgressStore::on_wal_commit(void* self, sqlite3*, const char*, int frames) {
    if (frames >= kCheckpointFrames) static_cast<ProgressStore*>(self)->checkpoint_due_ = true;
    return SQLITE_OK;
}

ProgressStore::ProgressStore(std::filesystem::path path) : path_(std::move(path)) {
    if (path_ != ":memory:") open();
}

std::unique_ptr<ProgressStore> ProgressStore::in_memory() {
    return std::make_unique<ProgressStore>(":memory:");
}

ProgressStore::~ProgressStore() {
    commit();
    checkpointer_.reset();
    close();  // the last connection to close checkpoints and removes the log
    if (lock_fd_ >= 0) ::close(lock_fd_);  // only once the file is closed
}

int ProgressStore::get_int(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return 0;
    const int* v = std::get_if<int>(&it->second.value);
    return v ? *v : 0;
}

float ProgressStore::get_float(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return 0.0f;
    const float* v = std::get_if<float>(&it->second.value);
    return v ? *v : 0.0f;
}

std::string ProgressStore::get_string(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return {};
    const std::string* v = std::get_if<std::string>(&it->second.value);
    return v ? *v : std::string{};
}

void ProgressStore::set_int(std::string_view key, int value) {
    set(key, value);
}
void ProgressStore::set_float(std::string_view key, float value) {
    set(key, value);
}
void ProgressStore::set_string(std::string_view key, std::string_view value) {
    set(key, std::string(value));
}

namespace {

// Whether two values read back the same (floats bit for bit, so NaN equals NaN).
template <class V>
bool same_value(const V& a, const V& b) {
    if (a.index() != b.index()) return false;
    if (const float* f = std::get_if<float>(&a)) {
        return std::memcmp(f, &std::get<float>(b), sizeof(float)) == 0;
    }
    return a == b;
}

// An absent key reads as zero of every type.
template <class V>
bool reads_as_absent(const V& v) {
    if (const int* i = std::get_if<int>(&v)) return *i == 0;
    if (const float* f = std::get_if<float>(&v)) return same_value(v, V{0.0f});
    return std::get<std::string>(v).empty();
}

}  // namespace

void ProgressStore::set(std::string_view key, Value value) {
    auto it = values_.find(key);
    // A store that cannot write its file notes whether the file now differs from the game.
    const bool lost =
        !save_problem_.empty() &&
        (it == values_.end() ? !reads_as_absent(value) : !same_value(it->second.value, value));
    if (lost) lost_ = true;
    if (it == values_.end()) {
        it = values_.emplace(std::string(key), Entry{std::move(value)}).first;
    } else {
        it->second.value = std::move(value);
    }
    if (db_ && !it->second.pending) {
        it->second.pending = true;
        pending_.push_back(&*it);
    }
}

std::string ProgressStore::not_saved() const {
    if (db_ && !pending_.empty()) {
        return "cannot save to " + path_.string() + " (" +
               (commit_problem_.empty() ? std::string("not committed") : commit_problem_) + ")";
    }
    return lost_ ? save_problem_ : std::string();
}

void ProgressStore::commit() {
    if (pending_.empty() || !db_) return;

    int rc = sqlite3_step(begin_);
    sqlite3_reset(begin_);
    for (std::size_t i = 0; rc == SQLITE_DONE && i < pending_.size(); ++i) {
        const auto& [key, entry] = *pending_[i];
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (const int* v = std::get_if<int>(&entry.value)) {
            sqlite3_bind_int(upsert_, 2, kTypeInt);
            sqlite3_bind_int(upsert_, 3, *v);
        } else if (const float* f = std::get_if<float>(&entry.value)) {
            sqlite3_bind_int(upsert_, 2, kTypeFloat);
            sqlite3_bind_double(upsert_, 3, *f);  // SQLite stores NaN as NULL; load maps it back
        } else {
            const auto& s = std::get<std::string>(entry.value);
            sqlite3_bind_int(upsert_, 2, kTypeString);
            sqlite3_bind_text(upsert_, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        }
        rc = sqlite3_step(upsert_);
        sqlite3_reset(upsert_);
    }
    sqlite3_clear_bindings(upsert_);  // bindings point into the map
    if (rc == SQLITE_DONE) {
        rc = sqlite3_step(commit_);
        sqlite3_reset(commit_);
    }

    if (rc != SQLITE_DONE) {
        commit_problem_ = describe(db_, rc);
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        // Keep the keys pending so the next frame tries again.
        if (!commit_failing_) {
            say_error("progress store: cannot save to " + path_.string() + " (" + commit_problem_ +
                      "); will keep trying every frame");
        }
        commit_failing_ = true;
        return;
    }
    if (commit_failing_) say_info("progress store: saving to " + path_.string() + " works again");
    commit_failing_ = false;
    commit_problem_.clear();
    for (auto* node : pending_) node->second.pending = false;
    pending_.clear();
    if (checkpoint_due_) {
        checkpoint_due_ = false;
        if (!checkpointer_) checkpointer_ = std::make_unique<Checkpointer>(path_);
        checkpointer_->request();
    }
}

void ProgressStore::flush() {
    commit();
    if (!db_) return;
    const int rc =
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        say_warning("progress store: cannot checkpoint " + path_.string() + " (" +
                    describe(db_, rc) + "); the values are safe in its -wal file");
    }
}

void ProgressStore::close() {
    for (sqlite3_stmt** st : {&upsert_, &begin_, &commit_}) {
        sqlite3_finalize(*st);
        *st = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

namespace {

struct Opened {
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;

    ~Opened() {
        sqlite3_finalize(upsert);
        sqlite3_finalize(begin);
        sqlite3_finalize(commit);
        if (db) sqlite3_close_v2(db);
    }
};

std::string create_schema_sql() {
    return "BEGIN;"
           "CREATE TABLE progress(key TEXT PRIMARY KEY NOT NULL,"
           "                      type INTEGER NOT NULL CHECK (type BETWEEN 0 AND 2),"
           "                      value) WITHOUT ROWID;"
           "PRAGMA application_id = " +
           std::to_string(kApplicationId) +
           ";PRAGMA user_version = " + std::to_string(kSchemaVersion) + ";COMMIT;";
}

enum class Access {
    write,           // an existing file, to be the store
    create,          // a new file, to be the store
    read,            // only read, through a read-only connection
    read_exclusive,  // only read, with the log's index in this process's memory, not beside
                     // the file (where a full disk cannot grow it); needs the file writable
    read_immutable,  // only read, without the shared memory beside the file (no log there)
};

// Opens `path` as a store of ours, handing every row to `load_row`. For writing, `out` then
// holds the connection and its prepared statements; a reading connection writes nothing.
template <class Loader>
Attempt try_open(const std::filesystem::path& path, Access access, Opened& out, Loader&& load_row) {
    const bool writing = access == Access::write || access == Access::create;
    int flags =
        writing || access == Access::read_exclusive ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
    if (access == Access::create) flags |= SQLITE_OPEN_CREATE;
    std::string name = path.string();
    if (access == Access::read_immutable) {
        flags |= SQLITE_OPEN_URI;
        name = file_uri(path);
    }
    int rc = sqlite3_open_v2(name.c_str(), &out.db, flags, nullptr);
    if (rc != SQLITE_OK) return fail(out.db, rc);
    sqlite3_extended_result_codes(out.db, 1);
    sqlite3_busy_timeout(out.db, 2000);  // a program outside the game may be mid-commit
    // Until the file proves to be ours, closing must not checkpoint: that would write a
    // found -wal into a damaged file and delete the log, both before we move them aside.
    sqlite3_db_config(out.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // SQLite opens a file it may not write read-only: the machine's doing, not the file's.
    if (writing && sqlite3_db_readonly(out.db, "main") == 1) {
        return {Outcome::unavailable, read_only_reason(path)};
    }
    // Set before the first read, exclusive locking keeps a WAL file's index in the heap.
    if (access == Access::read_exclusive &&
        (rc = sqlite3_exec(out.db, "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr)) !=
            SQLITE_OK) {
        return fail(out.db, rc);
    }

    std::int64_t app_id = 0, version = 0, tables = 0;
    if ((rc = query_int(out.db, "PRAGMA application_id", app_id)) != SQLITE_OK ||
        (rc = query_int(out.db, "PRAGMA user_version", version)) != SQLITE_OK ||
        (rc = query_int(out.db, "SELECT count(*) FROM sqlite_schema", tables)) != SQLITE_OK) {
        return fail(out.db, rc);
    }
    const bool empty = app_id == 0 && version == 0 && tables == 0;
    if (!empty && app_id != kApplicationId) {
        return {Outcome::damaged, "it is a SQLite database of another program"};
    }
    if (!empty && version != kSchemaVersion) {
        return {Outcome::damaged, "it has store schema version " + std::to_string(version) +
                                      ", this game reads version " +
                                      std::to_string(kSchemaVersion)};
    }
    std::string problem;
    if ((rc = quick_check(out.db, problem)) != SQLITE_OK) return fail(out.db, rc);
    if (!problem.empty()) return {Outcome::damaged, "integrity check failed: " + problem};

    // Read everything before changing anything: a file found wanting here is moved aside
    // byte for byte as it was (switching it to WAL first would rewrite its header).
    auto load_all = [&]() -> Attempt {
        sqlite3_stmt* rows = nullptr;
        int r =
            sqlite3_prepare_v2(out.db, "SELECT key, type, value FROM progress", -1, &rows, nullptr);
        if (r != SQLITE_OK) {
            const Attempt a = fail(out.db, r);
            sqlite3_finalize(rows);
            // No such table is the file's doing; a disk that fails the read is not.
            if (a.outcome == Outcome::unavailable) return a;
            return {Outcome::damaged, "it has no readable progress table"};
        }
        while ((r = sqlite3_step(rows)) == SQLITE_ROW) load_row(rows);
        sqlite3_finalize(rows);
        if (r != SQLITE_DONE) return fail(out.db, r);
        return {};
    };
    if (!empty) {
        if (Attempt loaded = load_all(); loaded.outcome != Outcome::ok) return loaded;
    }
    if (!writing) return {};

    std::int64_t ignored = 0;
    if ((rc = query_int(out.db, "PRAGMA journal_mode = WAL", ignored)) != SQLITE_OK ||
        (rc = sqlite3_exec(out.db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr)) !=
            SQLITE_OK ||
        // A burst of commits can outrun the checkpoints; give the disk back afterwards.
        (rc = sqlite3_exec(out.db, "PRAGMA journal_size_limit = 8388608", nullptr, nullptr,
                           nullptr)) != SQLITE_OK) {
        return fail(out.db, rc);
    }
    if (empty && (rc = sqlite3_exec(out.db, create_schema_sql().c_str(), nullptr, nullptr,
                                    nullptr)) != SQLITE_OK) {
        const Attempt a = fail(out.db, rc);
        sqlite3_exec(out.db, "ROLLBACK", nullptr, nullptr, nullptr);
        return a;
    }

    const char* upsert =
        "INSERT INTO progress(key, type, value) VALUES (?1, ?2, ?3)"
        " ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
    if ((rc = sqlite3_prepare_v3(out.db, upsert, -1, SQLITE_PREPARE_PERSISTENT, &out.upsert,
                                 nullptr)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v3(out.db, "BEGIN IMMEDIATE", -1, SQLITE_PREPARE_PERSISTENT,
                                 &out.begin, nullptr)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v3(out.db, "COMMIT", -1, SQLITE_PREPARE_PERSISTENT, &out.commit,
                                 nullptr)) != SQLITE_OK) {
        return fail(out.db, rc);
    }
    sqlite3_db_config(out.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return {};
}

// A log with frames in it: reading the main file alone would miss what they hold.
bool has_log(const std::filesystem::path& p) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(with_suffix(p, "-wal"), ec);
    return !ec && size > 0;
}

// Removes what a failed creation left (an empty file, side files): it was made by this
// process under its lock a moment ago, and would otherwise read as an empty store.
void remove_made(const std::filesystem::path& p, const bool (&existed)[3]) {
    const std::filesystem::path files[3] = {p, with_suffix(p, "-wal"), with_suffix(p, "-shm")};
    for (int i = 0; i < 3; ++i) {
        std::error_code ec;
        if (!existed[i]) std::filesystem::remove(files[i], ec);
    }
}

}  // namespace

void ProgressStore::open() {
    const std::string name = path_.string();
    const std::string in_memory_only = "; progress will be kept in memory only and lost on exit";

    std::error_code ec;
    if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);
    if (ec) {
        save_problem_ =
            "cannot create the folder " + path_.parent_path().string() + " (" + ec.message() + ")";
        say_error("progress store: " + save_problem_ + in_memory_only);
        return;
    }

    // A device, pipe or socket is not ours to open, let alone to rename.
    const Found found = look_at(path_);
    if (!found.special.empty()) {
        save_problem_ = name + " is " + found.special + ", not a store file";
        say_error("progress store: " + save_problem_ + "; it is left as it is" + in_memory_only);
        return;
    }

    // Rows that cannot be read are skipped, named once in a summary, and left in the file.
    std::size_t skipped = 0;
    std::string first_skipped;
    auto load_row = [&](sqlite3_stmt* row) {
        const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        std::string key(k ? k : "", static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
        const int type = sqlite3_column_int(row, 1);
        const int storage = sqlite3_column_type(row, 2);
        std::optional<Value> value;
        if (type == kTypeInt && storage == SQLITE_INTEGER) {
            const std::int64_t v = sqlite3_column_int64(row, 2);
            if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
                value = static_cast<int>(v);
            }
        } else if (type == kTypeFloat && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
            value = static_cast<float>(sqlite3_column_double(row, 2));
        } else if (type == kTypeFloat && storage == SQLITE_NULL) {
            value = std::numeric_limits<float>::quiet_NaN();
        } else if (type == kTypeString && storage == SQLITE_TEXT) {
            const auto* s = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
            value = std::string(s, static_cast<std::size_t>(sqlite3_column_bytes(row, 2)));
        }
        if (value) {
            values_.insert_or_assign(std::move(key), Entry{std::move(*value)});
        } else if (skipped++ == 0) {
            first_skipped = std::move(key);
        }
    };
    auto forget = [&] {
        values_.clear();
        skipped = 0;
        first_skipped.clear();
    };
    auto skipped_note = [&] {
        return std::to_string(skipped) + " unreadable value(s), first key '" + first_skipped + "'";
    };

    // The file cannot be written now: use what it holds, touch nothing, and say so once.
    // `reason` says why it cannot be written; empty: another copy of the game holds it.
    auto read_only = [&](const std::string& reason) {
        forget();
        const std::string problem = reason.empty() ? name + " is in use by another copy of the game"
                                                   : "cannot write " + name + " (" + reason + ")";
        save_problem_ = problem;
        if (!path_taken(path_)) {
            say_error("progress store: " + problem + in_memory_only);
            return;
        }
        const bool existed[3] = {true, path_taken(with_suffix(path_, "-wal")),
                                 path_taken(with_suffix(path_, "-shm"))};
        Attempt read;
        {
            Opened reader;
            read = try_open(path_, Access::read, reader, load_row);
        }
        // Reading a WAL file sets up its shared memory beside it, which a full disk or a
        // read-only folder refuses. With no log there the main file holds everything; with
        // one, and no other copy of the game using it, the index can live in our memory.
        if (read.outcome == Outcome::unavailable && has_log(path_) && lock_fd_ >= 0) {
            forget();
            Opened reader;
            read = try_open(path_, Access::read_exclusive, reader, load_row);
        }
        if (read.outcome == Outcome::unavailable && !has_log(path_)) {
            forget();
            Opened reader;
            read = try_open(path_, Access::read_immutable, reader, load_row);
        }
        // Side files the reading made go again, unless another copy of the game uses them.
        if (lock_fd_ >= 0) remove_made(path_, existed);
        if (read.outcome == Outcome::damaged) {
            forget();
            say_error("progress store: " + problem + ", and it is not a readable progress store (" +
                      read.reason + "); it is left as it is" + in_memory_only);
            return;
        }
        if (read.outcome == Outcome::unavailable) {
            forget();
            if (read.reason == reason) {
                save_problem_ = "cannot open " + name + " (" + reason + ")";
            } else {
                save_problem_ = problem + "; cannot read it either (" + read.reason + ")";
            }
            say_error("progress store: " + save_problem_ + in_memory_only);
            return;
        }
        say_error("progress store: " + problem + "; using the " + std::to_string(values_.size()) +
                  " value(s) read from it" + (skipped ? " (ignored " + skipped_note() + ")" : "") +
                  ", progress will not be saved");
    };

    // One process writes the file at a time.
    int lock_error = 0;
    const std::filesystem::path lock_file = lock_path(path_);
    lock_fd_ = take_lock(lock_file, lock_error);
    if (lock_fd_ < 0) {
        const std::filesystem::path folder =
            lock_file.has_parent_path() ? lock_file.parent_path() : std::filesystem::path(".");
        read_only(lock_error == EWOULDBLOCK ? std::string() : cannot_write(lock_error, folder));
        return;
    }

    auto adopt = [this](Opened& opened) {
        sqlite3_wal_hook(opened.db, &ProgressStore::on_wal_commit,
                         this);  // replaces auto-checkpoint
        std::swap(db_, opened.db);
        std::swap(upsert_, opened.upsert);
        std::swap(begin_, opened.begin);
        std::swap(commit_, opened.commit);
    };
    // Makes a fresh store where there is none; false (and said why) when it cannot be made.
    auto create = [&]() {
        const bool existed[3] = {path_taken(path_), path_taken(with_suffix(path_, "-wal")),
                                 path_taken(with_suffix(path_, "-shm"))};
        Attempt made;
        {
            Opened fresh;
            made = try_open(path_, Access::create, fresh, load_row);
            if (made.outcome == Outcome::ok) {
                adopt(fresh);
                return true;
            }
        }  // closed before what it made goes
        remove_made(path_, existed);
        forget();
        save_problem_ = "cannot create " + name + " (" + made.reason + ")";
        say_error("progress store: " + save_problem_ + in_memory_only);
        return false;
    };

    if (!found.taken && path_taken(with_suffix(path_, "-wal"))) {
        // SQLite would delete a log it finds without its store; keep it for whoever wants it.
        std::filesystem::path aside;
        std::string move_error;
        if (move_aside(path_, aside, move_error)) {
            say_warning("progress store: found " + name + "-wal without " + name +
                        "; moved it to " + aside.string() + "-wal and started a fresh store");
        } else {
            save_problem_ = "found " + name + "-wal without " + name +
                            " and cannot move it aside (" + move_error + ")";
            say_error("progress store: " + save_problem_ + in_memory_only);
            return;
        }
    }
    if (!found.taken) {
        create();
        return;
    }

    Attempt attempt = found.attempt;
    if (attempt.outcome == Outcome::ok) {
        const bool existed[3] = {true, path_taken(with_suffix(path_, "-wal")),
                                 path_taken(with_suffix(path_, "-shm"))};
        {
            Opened opened;
            attempt = try_open(path_, Access::write, opened, load_row);
            if (attempt.outcome == Outcome::ok) adopt(opened);
        }  // a failed connection is closed here, before its file is read again or renamed
        // Side files a full disk let SQLite begin but not fill are not left beside the store.
        if (attempt.outcome == Outcome::unavailable) remove_made(path_, existed);
    }

    if (attempt.outcome == Outcome::ok) {
        if (skipped > 0) say_warning("progress store: " + name + ": ignored " + skipped_note());
        return;
    }
    forget();
    if (attempt.outcome == Outcome::unavailable) {
        // Not the file's fault: it stays where and as it is.
        read_only(attempt.reason);
        return;
    }

    std::filesystem::path aside;
    std::string move_error;
    if (!move_aside(path_, aside, move_error)) {
        save_problem_ = name + " is not a readable progress store (" + attempt.reason +
                        ") and cannot be moved aside (" + move_error + ")";
        say_error("progress store: " + save_problem_ + in_memory_only);
        return;
    }
    say_warning("progress store: " + name + " is not a readable progress store (" + attempt.reason +
                "); moved it to " + aside.string() + " and started a fresh store");
    create();
}

std::filesystem::path ProgressStore::default_path() {
    std::filesystem::path base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME");
        xdg && *xdg && std::filesystem::path(xdg).is_absolute()) {
        base = xdg;
    } else {
        base = home_folder() / ".local" / "share";
    }
    return base / "police-chase" / "progress.db";
}

namespace {
std::unique_ptr<ProgressStore>& current_store() {
    // The logger must outlive the store, whose destructor may still report a failing save.
    Logger::get();
    static std::unique_ptr<ProgressStore> current;
    return current;
}
}  // namespace

ProgressStore& store() {
    auto& current = current_store();
    if (!current) current = ProgressStore::in_memory();
    return *current;
}

void set_store(std::unique_ptr<ProgressStore> next) {
    auto old = std::move(current_store());
    current_store() = std::move(next);
    old.reset();  // commits and closes
}

}  // namespace engine
