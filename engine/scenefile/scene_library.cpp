/*
 * Reads a content folder's build list once, at construction, into an ordered list of scene
 * entries, and from then on answers lookups, loads and checks from that list. Reading collects
 * errors instead of throwing, and an unsound list leaves no entries, so later lookups simply find
 * nothing. Loading and validating a scene by name both go through find and then file_of, which
 * picks between the main and the variant file, before handing the path to the scene file
 * functions. An engine gets a copy of the library, so settings must be made before install.
 */
#include "engine/scenefile/scene_library.hpp"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/scenefile/scene_file.hpp"

namespace engine {

// The path is moved into content_dir_ first, so build_list_path_ has to be built from the member,
// not the parameter. This relies on content_dir_ being declared before build_list_path_ in the
// class.
SceneLibrary::SceneLibrary(std::filesystem::path content_dir)
    : content_dir_(std::move(content_dir)),
      build_list_path_((content_dir_ / "scenes" / "build_list.json").lexically_normal()) {
    read_build_list();
    for (const std::string& e : errors_) log_error(e);
}

void SceneLibrary::fail(const std::string& path, const std::string& what) {
    errors_.push_back(build_list_path_.string() + ": " + (path.empty() ? "/" : path) + ": " + what);
}

void SceneLibrary::read_build_list() {
    std::error_code ec;
    std::ifstream in;
    // A folder opens as a stream that reads nothing; only a regular file is a build list.
    if (std::filesystem::is_regular_file(build_list_path_, ec))
        in.open(build_list_path_, std::ios::binary);
    if (!in.is_open()) {
        errors_.push_back(build_list_path_.string() + ": cannot read the build list");
        return;
    }
    std::ostringstream text;
    text << in.rdbuf();
    nlohmann::json doc;
    std::vector<std::string> errors;
    if (!parse_json_text(text.str(), build_list_path_.string(), doc, errors)) {
        // These lines already start with the file label, so they are appended as they are rather
        // than passed through fail, which would add it again.
        errors_.insert(errors_.end(), errors.begin(), errors.end());
        return;
    }
    if (!doc.is_array()) {
        fail("", "expected a list of {\"name\", \"file\"} entries");
        return;
    }
    std::vector<SceneEntry> entries;
    std::vector<std::string> missing;
    std::set<std::string> names;
    // Cleared by errors in the list itself, but not by a listed file that is missing on disk.
    // Checking goes on after an error so that one run reports as many as it can.
    bool sound = true;
    for (std::size_t i = 0; i < doc.size(); ++i) {
        const nlohmann::json& item = doc[i];
        const std::string at = "/" + std::to_string(i);
        if (!item.is_object()) {
            fail(at, "expected an entry {\"name\", \"file\"}");
            sound = false;
            continue;
        }
        for (const auto& [key, value] : item.items()) {
            if (key != "name" && key != "file" && key != "variant") {
                fail(at + "/" + key,
                     "unknown key \"" + key + "\" (expected \"name\", \"file\" and \"variant\")");
                sound = false;
            }
        }
        SceneEntry entry;
        for (const char* key : {"name", "file"}) {
            auto it = item.find(key);
            if (it == item.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) {
                // A missing key has no place of its own, so the error points at the entry, such as
                // "/2"; a key with a bad value is named itself, as "/2/file".
                fail(it == item.end() ? at : at + "/" + key,
                     std::string("an entry needs a non-empty \"") + key + "\" string");
                sound = false;
                continue;
            }
            (std::string_view(key) == "name" ? entry.name : entry.file) = it->get<std::string>();
        }
        if (!entry.name.empty() && !names.insert(entry.name).second) {
            fail(at + "/name", "scene \"" + entry.name + "\" is listed twice");
            sound = false;
        }
        if (auto it = item.find("variant"); it != item.end()) {
            if (!it->is_string() || it->get_ref<const std::string&>().empty()) {
                fail(at + "/variant", "\"variant\" must be a non-empty file name");
                sound = false;
            } else {
                entry.variant_file = it->get<std::string>();
                entry.variant_path =
                    (content_dir_ / "scenes" / entry.variant_file).lexically_normal();
                std::error_code ec;
                if (!std::filesystem::is_regular_file(entry.variant_path, ec))
                    fail(at + "/variant", "no scene file " + entry.variant_path.string());
            }
        }
        // The empty file has already cleared sound, so skipping the entry here cannot shift the
        // index of a list that is kept.
        if (entry.file.empty()) continue;
        entry.path = (content_dir_ / "scenes" / entry.file).lexically_normal();
        std::error_code ec;
        if (!std::filesystem::is_regular_file(entry.path, ec))
            fail(at + "/file", "no scene file " + entry.path.string());
        entries.push_back(std::move(entry));
    }
    // All or nothing: if entry 1 of three were dropped alone, entry 2 would slide to build index
    // 1.
    if (sound) scenes_ = std::move(entries);
}

std::vector<std::string> SceneLibrary::names() const {
    std::vector<std::string> out;
    for (const SceneEntry& s : scenes_) out.push_back(s.name);
    return out;
}

// Names are unique in a sound list, so the first match is the only one. The pointer goes into
// scenes_ and must not outlive this library.
const SceneEntry* SceneLibrary::find(std::string_view name) const {
    for (const SceneEntry& s : scenes_)
        if (s.name == name) return &s;
    return nullptr;
}

const std::filesystem::path& SceneLibrary::file_of(const SceneEntry& entry) const {
    return use_variants_ && !entry.variant_file.empty() ? entry.variant_path : entry.path;
}

// The lambda holds a copy of the library, so the engine may outlive this object, but a later
// use_variants call here does not reach a loader already installed.
void SceneLibrary::install(Engine& engine) const {
    engine.set_build_list(names());
    engine.set_scene_loader(
        [library = *this](Engine& e, const std::string& scene) { return library.load(e, scene); });
}

bool SceneLibrary::load(Engine& engine, std::string_view scene) const {
    const SceneEntry* entry = find(scene);
    if (!entry) {
        log_error("no scene \"" + std::string(scene) + "\" in " + build_list_path_.string());
        return false;
    }
    return build_scene_file(engine, file_of(*entry), entry->name);
}

std::vector<std::string> SceneLibrary::validate(std::string_view scene) const {
    const SceneEntry* entry = find(scene);
    if (!entry) return {"no scene \"" + std::string(scene) + "\" in " + build_list_path_.string()};
    return validate_scene_file(file_of(*entry), entry->name);
}

// Starts from the build list's own errors, then checks main and variant files alike, whatever
// use_variants_ says. An entry with no variant has an empty variant_path and is skipped.
std::vector<std::string> SceneLibrary::validate_all() const {
    std::vector<std::string> out = errors_;
    for (const SceneEntry& s : scenes_) {
        for (const std::filesystem::path* file : {&s.path, &s.variant_path}) {
            std::error_code ec;
            if (file->empty() || !std::filesystem::is_regular_file(*file, ec))
                continue;  // already in errors_
            std::vector<std::string> more = validate_scene_file(*file, s.name);
            out.insert(out.end(), more.begin(), more.end());
        }
    }
    return out;
}

}  // namespace engine
