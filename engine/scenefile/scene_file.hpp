#pragma once
// Scene files: JSON that lists a scene's objects, their components and field values.
//
//   {"scene": "Game Play", "objects": [ {"id": "timer", "name": "Timer", "tag": "Untagged",
//     "layer": 0, "active": true, "survives": false,
//     "transform": {"position": [x,y,z], "rotation": [x,y,z], "scale": [x,y,z]},
//     "rect": { Rect fields }, "components": [{"type": "Text", "enabled": true,
//     "fields": {"text": "60"}}], "children": [ objects ] } ]}
//
// A file is checked as a whole before anything of it is built, so a bad file leaves the
// running scene exactly as it was. Every error is one line "<file>: <JSON pointer>: <what>".
#include <cstddef>
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

// Every authoring error in a parsed scene, in file order. When `expected_scene` is given and
// the file names its scene, the two must agree.
std::vector<std::string> validate_scene(const nlohmann::json& scene, std::string_view file_label,
                                        std::string_view expected_scene = {});
// The same for text, which may also fail to be JSON (reported with its line and column).
std::vector<std::string> validate_scene_text(std::string_view text, std::string_view file_label,
                                             std::string_view expected_scene = {});
std::vector<std::string> validate_scene_file(const std::filesystem::path& file,
                                             std::string_view expected_scene = {});

// Parses the JSON of a scene file or the build list: false with one "<file>: not JSON: ..."
// error (line and column where the parser gives them), or with one error for every key
// written twice in an object, named by its JSON path.
bool parse_json_text(std::string_view text, std::string_view file_label, nlohmann::json& out,
                     std::vector<std::string>& errors);
// The same for a file where a key written twice is worth a warning, not a refusal: false with
// `error` only when the text is not JSON; each key written twice is named in `duplicates` and
// its last value kept.
bool parse_json_lenient(std::string_view text, std::string_view file_label, nlohmann::json& out,
                        std::string& error, std::vector<std::string>& duplicates);

// Checks the whole scene; if it has errors, logs them, keeps the current scene and returns
// false. Otherwise enters the scene (`scene_name`, or the file's own "scene" when empty:
// what does not survive is unloaded), makes every object, sets every field and brings the
// scene to life with Engine::end_build.
bool build_scene(Engine& engine, const nlohmann::json& scene, std::string_view file_label,
                 std::string_view scene_name = {});
bool build_scene_text(Engine& engine, std::string_view text, std::string_view file_label,
                      std::string_view scene_name = {});
bool build_scene_file(Engine& engine, const std::filesystem::path& file,
                      std::string_view scene_name = {});

// One log_error line per error, at most `limit` of them, then one "and N more" line.
void log_scene_errors(const std::vector<std::string>& errors, std::string_view file_label,
                      std::size_t limit = 50);

}  // namespace engine
