#include "game/core/Settings.hpp"

#include <cctype>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/log.hpp"

namespace game {

namespace {
std::filesystem::path& dir_slot() {
    // game/core/Settings.cpp -> the repository's content/ folder.
    static std::filesystem::path dir =
        std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "content";
    return dir;
}

// A folder opens as a stream that reads nothing, which would pass for a file that is not JSON.
bool is_folder(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::is_directory(file, ec);
}

// Links go to the device's open-address service, which takes these schemes only; naming the
// key here says which line of the file to mend.
bool openable_address(std::string_view address) {
    const auto colon = address.find(':');
    if (colon == std::string_view::npos) return false;
    std::string scheme(address.substr(0, colon));
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme == "http" || scheme == "https" || scheme == "market";
}

// The string at the path of keys below the file's top object. Each way of failing warns once
// per call with the file and the dotted key, and reads as "".
std::string read_text(std::initializer_list<std::string_view> path) {
    const std::filesystem::path file = content_dir() / "settings.json";
    const std::string where = file.string();
    if (is_folder(file)) {
        engine::log_warning("settings: cannot read " + where + ": it is a folder");
        return {};
    }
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
// The value at the path, of any kind; nullopt (after the same warnings as read_text) when
// the file or a key is missing.
std::optional<nlohmann::json> read_value(std::initializer_list<std::string_view> path) {
    const std::filesystem::path file = content_dir() / "settings.json";
    if (is_folder(file)) {
        engine::log_warning("settings: cannot read " + file.string() + ": it is a folder");
        return std::nullopt;
    }
    std::ifstream in(file);
    if (!in) {
        engine::log_warning("settings: cannot read " + file.string());
        return std::nullopt;
    }
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        engine::log_warning("settings: " + file.string() + " is not valid JSON");
        return std::nullopt;
    }
    const nlohmann::json* at = &doc;
    std::string key;
    for (std::string_view step : path) {
        key += (key.empty() ? "" : ".") + std::string(step);
        const auto found = at->is_object() ? at->find(std::string(step)) : at->end();
        if (found == at->end()) {
            engine::log_warning("settings: " + file.string() + " has no \"" + key + "\"");
            return std::nullopt;
        }
        at = &*found;
    }
    return *at;
}

std::string dotted(std::initializer_list<std::string_view> path) {
    std::string key;
    for (std::string_view step : path) key += (key.empty() ? "" : ".") + std::string(step);
    return key;
}
}  // namespace

void set_content_dir(std::filesystem::path dir) {
    dir_slot() = std::move(dir);
}

const std::filesystem::path& content_dir() {
    return dir_slot();
}

std::string setting_link(std::string_view name) {
    std::string address = read_text({"links", name});
    if (address.empty() || openable_address(address)) return address;
    engine::log_error("settings: " + (content_dir() / "settings.json").string() + ": links." +
                      std::string(name) + " is \"" + address +
                      "\", not an http, https or market address");
    return {};
}

std::string setting_share_text(std::string_view entry, std::string_view field) {
    return read_text({"share", entry, field});
}

std::string setting_text(std::initializer_list<std::string_view> path) {
    return read_text(path);
}

double setting_number(std::initializer_list<std::string_view> path, double fallback) {
    const std::optional<nlohmann::json> v = read_value(path);
    if (!v) return fallback;
    if (!v->is_number()) {
        engine::log_warning("settings: " + (content_dir() / "settings.json").string() + ": " +
                            dotted(path) + " is not a number");
        return fallback;
    }
    return v->get<double>();
}

bool setting_flag(std::initializer_list<std::string_view> path, bool fallback) {
    const std::optional<nlohmann::json> v = read_value(path);
    if (!v) return fallback;
    if (!v->is_boolean()) {
        engine::log_warning("settings: " + (content_dir() / "settings.json").string() + ": " +
                            dotted(path) + " is not true or false");
        return fallback;
    }
    return v->get<bool>();
}

}  // namespace game
