#include "store_session.hpp"

#include <stdlib.h>

#include <memory>
#include <system_error>

#include "engine/store/progress_store.hpp"
#include "kits/analytics/analytics.hpp"

namespace fs = std::filesystem;

bool StoreSession::open(const std::optional<fs::path>& given, Otherwise otherwise,
                        const std::string& program, std::string& error) {
    fs::path file;
    if (given) {
        // The store moves a file it cannot read aside; a folder named by mistake must not be.
        std::error_code ec;
        if (fs::is_directory(*given, ec)) {
            error = "--store " + given->string() + " is a folder; give the path of a store file";
            return false;
        }
        file = *given;
    } else if (otherwise == Otherwise::players_own) {
        file = engine::ProgressStore::default_path();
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

StoreSession::~StoreSession() {
    engine::store().flush();
    engine::set_store(
        engine::ProgressStore::in_memory());  // closes the file before its folder goes
    if (!temp_dir_.empty()) {
        std::error_code ignored;
        fs::remove_all(temp_dir_, ignored);
    }
}
