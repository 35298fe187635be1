#include "game/core/Settings.hpp"

#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"

namespace game {

namespace {
std::filesystem::path& dir_slot() {
    // game/core/Settings.cpp -> the repository's content/ folder.
    static std::filesystem::path dir =
        std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "content";
    return dir;
}

// The string at the path of keys below the file's top object. Each way of failing warns once
// per call with the file and the dotted key, and reads as "".
std::string read_text(std::initializer_list<std::string_view> path) {
    const std::filesystem::path file = content_dir() / "settings.json";
    const std::string where = file.string();
    std::ifstream in(file);
    if (!in) {
        engine::log_warning("settings: cannot read " + where);
        return {};
    }
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        engine::log_warning("settings: " + where + " is not valid JSON");
        return {};
    }
    const nlohmann::json* at = &doc;
    std::string key;
    std::size_t depth = 0;
    for (std::string_view step : path) {
        key += (key.empty() ? "" : ".") + std::string(step);
        const bool last = ++depth == path.size();
        const auto found = at->is_object() ? at->find(std::string(step)) : at->end();
        if (found == at->end() || (!last && !found->is_object())) {
            engine::log_warning("settings: " + where + " has no \"" + key + "\"" +
                                (last ? "" : " object"));
            return {};
        }
        at = &*found;
    }
    if (!at->is_string()) {
        engine::log_warning("settings: " + where + ": " + key + " is not a string");
        return {};
    }
    return at->get<std::string>();
}
}  // namespace

void set_content_dir(std::filesystem::path dir) {
    dir_slot() = std::move(dir);
}

const std::filesystem::path& content_dir() {
    return dir_slot();
}

std::string setting_link(std::string_view name) {
    return read_text({"links", name});
}

std::string setting_share_text(std::string_view entry, std::string_view field) {
    return read_text({"share", entry, field});
}

}  // namespace game
