#include "store_session.hpp"

#include <stdlib.h>

#include <memory>
#include <system_error>

#include "engine/store/progress_store.hpp"
#include "kits/analytics/analytics.hpp"

namespace fs = std::filesystem;

namespace {

// What a path that is there but is no file is, in words; "" for a regular file or nothing.
std::string not_a_file(const fs::path& p) {
    std::error_code ec;
    switch (fs::status(p, ec).type()) {
        case fs::file_type::directory:
            return "a folder";
        case fs::file_type::character:
            return "a character device";
        case fs::file_type::block:
            return "a block device";
        case fs::file_type::fifo:
            return "a named pipe";
        case fs::file_type::socket:
            return "a socket";
        case fs::file_type::unknown:
            return "not a regular file";
        default:
            return "";  // a file, nothing, or a broken link the store deals with
    }
}

}  // namespace

bool StoreSession::open(const std::optional<fs::path>& given, Otherwise otherwise,
                        const std::string& program, std::string& error) {
    fs::path file;
    if (given) {
        // The store moves a file it cannot read aside; a folder or a device named by mistake
        // must not be, nor written over.
        if (const std::string what = not_a_file(*given); !what.empty()) {
            error =
                "--store " + given->string() + " is " + what + "; give the path of a store file";
            return false;
        }
        file = *given;
        kept_ = true;
    } else if (otherwise == Otherwise::players_own) {
        file = engine::ProgressStore::default_path();
        kept_ = true;
    } else {
        std::string pattern = (fs::temp_directory_path() / (program + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data())) {
            error = "cannot make a temporary folder for the fresh store in " +
                    fs::temp_directory_path().string();
            return false;
        }
        temp_dir_ = pattern;
        file = temp_dir_ / "progress.db";
    }
    engine::set_store(std::make_unique<engine::ProgressStore>(file));
    kits::analytics::set_events_file(file.parent_path() / "events.jsonl");
    return true;
}

std::string StoreSession::close() {
    if (closed_) return {};
    closed_ = true;
    engine::store().flush();
    const std::string why = kept_ ? engine::store().not_saved() : std::string();
    engine::set_store(
        engine::ProgressStore::in_memory());  // closes the file before its folder goes
    if (!temp_dir_.empty()) {
        std::error_code ignored;
        fs::remove_all(temp_dir_, ignored);
    }
    return why;
}

StoreSession::~StoreSession() {
    close();
}
