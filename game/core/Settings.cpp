#include "game/core/Settings.hpp"

#include <fstream>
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
}  // namespace

void set_content_dir(std::filesystem::path dir) {
    dir_slot() = std::move(dir);
}

const std::filesystem::path& content_dir() {
    return dir_slot();
}

std::string setting_link(std::string_view name) {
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
    const auto links = doc.find("links");
    if (links == doc.end() || !links->is_object()) {
        engine::log_warning("settings: " + where + " has no \"links\" object");
        return {};
    }
    const auto link = links->find(std::string(name));
    if (link == links->end() || !link->is_string()) {
        engine::log_warning("settings: " + where + ": links." + std::string(name) +
                            " is missing or not a string");
        return {};
    }
    return link->get<std::string>();
}

}  // namespace game
