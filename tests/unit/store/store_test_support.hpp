#pragma once
// What the store's tests share: a temporary folder, raw looks at a file through a connection
// of its own, the lines the logger got, and the fixture that mutes the log.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.hpp"

namespace store_test {

namespace fs = std::filesystem;

// A fresh folder under the system temp dir, removed with everything in it.
class TempDir {
public:
    TempDir() {
        std::string templ = (fs::temp_directory_path() / "police-store-XXXXXX").string();
        if (!mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
        path_ = templ;
    }
    ~TempDir() {
        std::error_code ec;
        // Give back permissions a test took away, or the removal would fail.
        for (auto it = fs::recursive_directory_iterator(path_, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
        }
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

inline std::string read_bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline void write_bytes(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::string random_bytes(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string out(n, '\0');
    for (char& c : out) c = static_cast<char>(rng());
    return out;
}

// Runs SQL on a file through a connection of its own, as another program would.
inline void raw_exec(const fs::path& p, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
    const std::string message = err ? err : "";
    sqlite3_free(err);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

// The integer stored under `key` as seen by a separate connection, if any.
inline std::optional<long long> raw_int(const fs::path& p, const std::string& key) {
    sqlite3* db = nullptr;
    std::optional<long long> out;
    if (sqlite3_open_v2(p.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM progress WHERE key = ?", -1, &st, nullptr) ==
            SQLITE_OK) {
            sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(st) == SQLITE_ROW) out = sqlite3_column_int64(st, 0);
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
}

// Lines the logger received while a test step ran.
class LogCapture {
public:
    LogCapture() : cursor_(engine::Logger::get().next_sequence()) {}
    std::vector<std::string> lines() const {
        auto cursor = cursor_;
        return engine::Logger::get().since(cursor);
    }
    std::vector<std::string> starting_with(std::string_view prefix) const {
        std::vector<std::string> out;
        for (auto& line : lines()) {
            if (line.rfind(prefix, 0) == 0) out.push_back(line);
        }
        return out;
    }

private:
    std::uint64_t cursor_;
};

inline std::vector<fs::path> aside_files(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        const bool side = name.ends_with("-wal") || name.ends_with("-shm");
        if (name.starts_with("progress.db.damaged-") && !side) out.push_back(e.path());
    }
    std::sort(out.begin(), out.end());
    return out;
}

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Logger::get().set_echo(false); }
    void TearDown() override { engine::Logger::get().set_echo(true); }

    fs::path db() const { return dir.path() / "progress.db"; }

    TempDir dir;
};

}  // namespace store_test
