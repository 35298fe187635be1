#include "game/core/Settings.hpp"

#include <cctype>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/scenefile/scene_file.hpp"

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

std::string dotted_key(std::initializer_list<std::string_view> path) {
    std::string key;
    for (std::string_view step : path) key += (key.empty() ? "" : ".") + std::string(step);
    return key;
}

// The file is read again on every request, but a warning is written once for each state of the
// file: a broken file read fifteen times in one run says so once, and a file changed since
// (a test writing the next case, a folder swapped by the console) is judged afresh.
void warn_once(std::size_t file_state, const std::string& line) {
    static std::set<std::pair<std::size_t, std::string>> said;
    if (said.emplace(file_state, line).second) engine::log_warning(line);
}

struct Document {
    std::optional<nlohmann::json> json;  // nullopt when the file could not be read as JSON
    std::size_t state = 0;               // what warnings about this reading are keyed by
    std::string where;                   // the file's path, for the lines
};

Document load() {
    Document d;
    const std::filesystem::path file = content_dir() / "settings.json";
    d.where = file.string();
    d.state = std::hash<std::string>{}(d.where);
    if (is_folder(file)) {
        warn_once(d.state, "settings: cannot read " + d.where + ": it is a folder");
        return d;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    if (!in || in.bad()) {
        warn_once(d.state, "settings: cannot read " + d.where);
        return d;
    }
    d.state = std::hash<std::string>{}(d.where + '\0' + text.str());
    nlohmann::json doc;
    std::string error;
    std::vector<std::string> duplicates;
    if (!engine::parse_json_lenient(text.str(), d.where, doc, error, duplicates)) {
        warn_once(d.state, "settings: " + d.where + " is not valid JSON");
        return d;
    }
    for (const std::string& line : duplicates) warn_once(d.state, "settings: " + line);
    d.json = std::move(doc);
    return d;
}

// The value at the path of keys below the file's top object, of any kind; nullopt, after one
// warning naming the file and the dotted key, when the file or a key is missing. With
// `objects_between`, every step before the last must be an object.
std::optional<nlohmann::json> find_value(const Document& d,
                                         std::initializer_list<std::string_view> path,
                                         bool objects_between) {
    if (!d.json) return std::nullopt;
    const nlohmann::json* at = &*d.json;
    std::string key;
    std::size_t depth = 0;
    for (std::string_view step : path) {
        key += (key.empty() ? "" : ".") + std::string(step);
        const bool last = ++depth == path.size();
        const auto found = at->is_object() ? at->find(std::string(step)) : at->end();
        const bool not_object =
            objects_between && !last && found != at->end() && !found->is_object();
        if (found == at->end() || not_object) {
            warn_once(d.state, "settings: " + d.where + " has no \"" + key + "\"" +
                                   (objects_between && !last ? " object" : ""));
            return std::nullopt;
        }
        at = &*found;
    }
    return *at;
}

// The string at the path; "" after one warning when it is missing or not a string.
std::string read_text(std::initializer_list<std::string_view> path) {
    const Document d = load();
    const std::optional<nlohmann::json> v = find_value(d, path, true);
    if (!v) return {};
    if (!v->is_string()) {
        warn_once(d.state, "settings: " + d.where + ": " + dotted_key(path) + " is not a string");
        return {};
    }
    return v->get<std::string>();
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
    const Document d = load();
    const std::optional<nlohmann::json> v = find_value(d, path, false);
    if (!v) return fallback;
    if (!v->is_number()) {
        warn_once(d.state, "settings: " + d.where + ": " + dotted_key(path) + " is not a number");
        return fallback;
    }
    return v->get<double>();
}

bool setting_flag(std::initializer_list<std::string_view> path, bool fallback) {
    const Document d = load();
    const std::optional<nlohmann::json> v = find_value(d, path, false);
    if (!v) return fallback;
    if (!v->is_boolean()) {
        warn_once(d.state,
                  "settings: " + d.where + ": " + dotted_key(path) + " is not true or false");
        return fallback;
    }
    return v->get<bool>();
}

}  // namespace game
