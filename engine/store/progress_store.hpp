#pragma once
// The progress store: everything the game remembers between scenes and between runs.
//
// A typed key-value store (32-bit integer, 32-bit float, string) kept in a SQLite file.
// Every value lives in an in-memory map, so reads never touch the disk and a write is
// visible to the next read at once. Writes also mark their key pending; the engine calls
// commit() at the end of every frame, which writes the pending keys in one transaction
// (WAL journal), so a killed process loses nothing that a finished frame wrote.
//
// A file that is not a readable store of ours is renamed aside with a warning and a fresh
// store is used. A sound file that cannot be written (a full disk, an I/O error, a read-only
// file system, no permission, another copy of the game writing it) is left exactly where and
// as it is: its values are read when they can be, one line says progress will not be saved,
// and the store keeps working in memory; when no file can be read or made at all it starts
// empty in memory. A path that is a device, a pipe or a socket is never opened or moved.
// One process writes a store at a time: the store holds an flock() on `<path>.lock` for its
// whole life (the kernel drops it when the process dies, however it dies).
// Nothing here throws, and no error ever reaches the game: it only sees values; not_saved()
// tells the program at exit whether what the game wrote reached the file.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class ProgressStore {
public:
    // Opens or creates the store at `path`, creating parent folders. The path ":memory:"
    // gives a store that never touches the disk.
    explicit ProgressStore(std::filesystem::path path);
    // A store that never touches the disk (tests, tools, a game started without one).
    static std::unique_ptr<ProgressStore> in_memory();
    ~ProgressStore();  // commits what is pending

    ProgressStore(const ProgressStore&) = delete;
    ProgressStore& operator=(const ProgressStore&) = delete;

    // Absent keys, and keys stored with another type, read as the type's zero.
    int get_int(std::string_view key) const;
    float get_float(std::string_view key) const;
    std::string get_string(std::string_view key) const;

    // Visible to every later read at once; written to the file at the next commit().
    void set_int(std::string_view key, int value);
    void set_float(std::string_view key, float value);
    void set_string(std::string_view key, std::string_view value);

    // Writes every key set since the last commit in one transaction; no I/O when none was.
    void commit();
    // commit() and then move the write-ahead log into the main file.
    void flush();

    const std::filesystem::path& path() const { return path_; }
    // False for in-memory stores, including one that fell back because its file could not
    // be written or made.
    bool is_persistent() const { return db_ != nullptr; }
    // Why some value written to this store has not reached its file, in one line (call it
    // after flush()); empty when everything written is in the file, when nothing was written
    // that the file does not already hold, and always for a store that is in memory by design.
    std::string not_saved() const;
    // Keys written but not yet committed.
    std::size_t pending_count() const { return pending_.size(); }

    // $XDG_DATA_HOME/police-chase/progress.db; when XDG_DATA_HOME is unset, empty or
    // relative: $HOME/.local/share/police-chase/progress.db.
    static std::filesystem::path default_path();

private:
    using Value = std::variant<int, float, std::string>;
    struct Entry {
        Value value;
        bool pending = false;
    };
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept {
            return std::hash<std::string_view>{}(s);
        }
    };
    using Map = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;

    class Checkpointer;  // moves the log into the main file off the frame thread
    static int on_wal_commit(void* self, sqlite3* db, const char* name, int frames);

    void set(std::string_view key, Value value);
    void open();
    void close();

    std::filesystem::path path_;
    Map values_;
    std::vector<Map::value_type*> pending_;  // map nodes keep their address across rehashes
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;  // prepared once: a frame's commit only binds and steps
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    int lock_fd_ = -1;             // flock()ed for the store's life
    std::string save_problem_;     // why this store, given a file, does not write to it
    bool lost_ = false;            // a write changed a value that will not reach the file
    std::string commit_problem_;   // why the last commit failed
    bool commit_failing_ = false;  // log a failing disk once, not once per frame
    bool checkpoint_due_ = false;  // the log has grown long
    std::unique_ptr<Checkpointer> checkpointer_;  // started when the log first grows long
};

// The store the running game uses; the game reaches it as a platform's static key-value API.
// Until set_store() is called this is an in-memory store.
ProgressStore& store();
// Replaces the current store; the old one is committed and closed.
void set_store(std::unique_ptr<ProgressStore> next);

}  // namespace engine
