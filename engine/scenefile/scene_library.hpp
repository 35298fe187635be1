#pragma once
// The scenes a content folder holds: `scenes/build_list.json` lists them in build order
// (the build index is the position), `[{"name": "Splash", "file": "splash.json"}, ...]`,
// each file relative to the scenes folder. An entry may name a second file, `"variant"`, that
// stands in for the scene when the library is told to use variants (the launch option that
// plays the other main menu); its name and build index stay the same. Installing the library
// gives an engine its build list and a loader that checks a scene file whole before it
// unloads anything.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

struct SceneEntry {
    std::string name;
    std::string file;            // as written in the build list
    std::filesystem::path path;  // where it is read from
    std::string variant_file;    // as written in the build list; "" when there is none
    std::filesystem::path variant_path;
};

class SceneLibrary {
public:
    // Reads the build list now; its errors are logged and kept (see ok(), errors()).
    explicit SceneLibrary(std::filesystem::path content_dir);

    // A build list that is not sound lists no scenes at all, so no build index can shift;
    // a listed file that does not exist is an error too, but its entry stays.
    bool ok() const { return errors_.empty(); }
    const std::vector<std::string>& errors() const { return errors_; }
    const std::vector<SceneEntry>& scenes() const { return scenes_; }
    std::vector<std::string> names() const;
    const SceneEntry* find(std::string_view name) const;
    const std::filesystem::path& content_dir() const { return content_dir_; }
    const std::filesystem::path& build_list_path() const { return build_list_path_; }

    // From now on, scenes that have a variant file load (and validate) that file instead.
    void use_variants(bool on) { use_variants_ = on; }
    bool uses_variants() const { return use_variants_; }
    // The file a scene is read from as things stand.
    const std::filesystem::path& file_of(const SceneEntry& entry) const;

    // Sets the engine's build list and scene loader (the loader keeps its own copy of this).
    void install(Engine& engine) const;
    // Loads a scene now: false (and the current scene untouched) if it is unknown or bad.
    bool load(Engine& engine, std::string_view scene) const;
    // The authoring errors of one scene (its variant when variants are in use), or of every
    // scene file the build list names, variants included.
    std::vector<std::string> validate(std::string_view scene) const;
    std::vector<std::string> validate_all() const;

private:
    void read_build_list();
    void fail(const std::string& path, const std::string& what);

    std::filesystem::path content_dir_;
    std::filesystem::path build_list_path_;
    std::vector<SceneEntry> scenes_;
    std::vector<std::string> errors_;
    bool use_variants_ = false;
};

}  // namespace engine
