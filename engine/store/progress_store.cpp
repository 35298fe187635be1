// Progress store on SQLite.
//
// File layout: one table `progress(key, type, value)` (type 0 integer, 1 float, 2 string),
// tagged with our application id and a schema version in the database header, so that
// any other SQLite file is recognised as "not ours" rather than adopted or overwritten.
//
// Opening: the file must open read-write, pass `PRAGMA quick_check`, carry our id and
// version (or be an empty database, which becomes ours) and load row by row. Any failure
// that says something about the file moves it, with its -wal and -shm side files, to
// `<name>.damaged-YYYYMMDD-HHMMSS` and starts a fresh file. Failures that say something
// about the machine instead (no folder, disk full, locked) leave the file alone and run in
// memory, because moving a good store aside for a passing reason would look like lost
// progress to the player.
//
// Saving: values live in a map; a write marks its node pending. commit() upserts the
// pending nodes with one prepared statement inside one IMMEDIATE transaction. With WAL
// and synchronous=NORMAL a commit is an append to the log without fsync: it survives the
// process being killed. Moving the log into the main file (a checkpoint) costs fsyncs, so
// SQLite's automatic checkpoint, which would run inside some unlucky frame's commit, is
// replaced by a thread with its own connection, woken when the log passes kCheckpointFrames.
// flush() and closing the store checkpoint on the spot.
#include "engine/store/progress_store.hpp"

#include <pwd.h>
#include <sqlite3.h>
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

// What SQLite said, plus the system's own words when a system call failed.
std::string describe(sqlite3* db, int rc) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    const int err = db ? sqlite3_system_errno(db) : 0;
    if (err != 0) {
        text += ": ";
        text += std::strerror(err);
    }
    return text;
}

Outcome classify(int rc) {
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_FULL:
        case SQLITE_INTERRUPT:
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
        problem = text ? text : "";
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

void ProgressStore::set(std::string_view key, Value value) {
    auto it = values_.find(key);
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
        const std::string reason = describe(db_, rc);
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        // Keep the keys pending so the next frame tries again.
        if (!commit_failing_) {
            log_error("progress store: cannot save to " + path_.string() + " (" + reason +
                      "); will keep trying every frame");
        }
        commit_failing_ = true;
        return;
    }
    if (commit_failing_) log_info("progress store: saving to " + path_.string() + " works again");
    commit_failing_ = false;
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
        log_warning("progress store: cannot checkpoint " + path_.string() + " (" +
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

// Opens `path` as a store of ours, handing every row to `load_row`; on success `out` holds
// the connection and its prepared statements.
template <class Loader>
Attempt try_open(const std::filesystem::path& path, bool create, Opened& out, Loader&& load_row) {
    if (!create) {
        std::error_code ec;
        const auto type = std::filesystem::status(path, ec).type();
        if (type == std::filesystem::file_type::directory)
            return {Outcome::damaged, "it is a folder"};
        if (type != std::filesystem::file_type::regular &&
            type != std::filesystem::file_type::not_found) {
            return {Outcome::damaged, "it is not a regular file"};
        }
    }

    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    int rc = sqlite3_open_v2(path.c_str(), &out.db, flags, nullptr);
    if (rc != SQLITE_OK) return fail(out.db, rc);
    sqlite3_extended_result_codes(out.db, 1);
    sqlite3_busy_timeout(out.db, 2000);  // another copy of the game may be mid-commit
    // Until the file proves to be ours, closing must not checkpoint: that would write a
    // found -wal into a damaged file and delete the log, both before we move them aside.
    sqlite3_db_config(out.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (sqlite3_db_readonly(out.db, "main") == 1) {
        return {create ? Outcome::unavailable : Outcome::damaged,
                "it can only be opened read-only"};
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
        if (r != SQLITE_OK) return {Outcome::damaged, "it has no readable progress table"};
        while ((r = sqlite3_step(rows)) == SQLITE_ROW) load_row(rows);
        sqlite3_finalize(rows);
        if (r != SQLITE_DONE) return fail(out.db, r);
        return {};
    };
    if (!empty) {
        if (Attempt loaded = load_all(); loaded.outcome != Outcome::ok) return loaded;
    }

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

}  // namespace

void ProgressStore::open() {
    const std::string name = path_.string();
    const std::string in_memory_only = "; progress will be kept in memory only and lost on exit";

    std::error_code ec;
    if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);
    if (ec) {
        log_error("progress store: cannot create the folder " + path_.parent_path().string() +
                  " (" + ec.message() + ")" + in_memory_only);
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

    auto adopt = [this](Opened& opened) {
        sqlite3_wal_hook(opened.db, &ProgressStore::on_wal_commit,
                         this);  // replaces auto-checkpoint
        std::swap(db_, opened.db);
        std::swap(upsert_, opened.upsert);
        std::swap(begin_, opened.begin);
        std::swap(commit_, opened.commit);
    };

    const bool existed = path_taken(path_);
    if (!existed && path_taken(with_suffix(path_, "-wal"))) {
        // SQLite would delete a log it finds without its store; keep it for whoever wants it.
        std::filesystem::path aside;
        std::string move_error;
        if (move_aside(path_, aside, move_error)) {
            log_warning("progress store: found " + name + "-wal without " + name +
                        "; moved it to " + aside.string() + "-wal and started a fresh store");
        } else {
            log_error("progress store: found " + name + "-wal without " + name +
                      " and cannot move it aside (" + move_error + ")" + in_memory_only);
            return;
        }
    }

    Attempt attempt;
    {
        Opened opened;
        attempt = try_open(path_, !existed, opened, load_row);
        if (attempt.outcome == Outcome::ok) {
            adopt(opened);
        } else if (!existed) {
            log_error("progress store: cannot create " + name + " (" + attempt.reason + ")" +
                      in_memory_only);
            values_.clear();
            return;
        }
    }  // a failed connection is closed here, before its file is renamed

    if (attempt.outcome == Outcome::ok) {
        if (skipped > 0) {
            log_warning("progress store: " + name + ": ignored " + std::to_string(skipped) +
                        " unreadable value(s), first key '" + first_skipped + "'");
        }
        return;
    }
    values_.clear();
    if (attempt.outcome == Outcome::unavailable) {
        log_error("progress store: cannot open " + name + " (" + attempt.reason + ")" +
                  in_memory_only);
        return;
    }

    std::filesystem::path aside;
    std::string move_error;
    if (!move_aside(path_, aside, move_error)) {
        log_error("progress store: " + name + " is not a readable progress store (" +
                  attempt.reason + ") and cannot be moved aside (" + move_error + ")" +
                  in_memory_only);
        return;
    }
    log_warning("progress store: " + name + " is not a readable progress store (" + attempt.reason +
                "); moved it to " + aside.string() + " and started a fresh store");

    Opened fresh;
    attempt = try_open(path_, true, fresh, load_row);
    if (attempt.outcome != Outcome::ok) {
        log_error("progress store: cannot create " + name + " (" + attempt.reason + ")" +
                  in_memory_only);
        values_.clear();
        return;
    }
    adopt(fresh);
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
