/*
 * Loads a sky from its JSON file on top of the built-in defaults. The loader goes from path to
 * text to parsed document to fields, and a failure at any step logs a warning and yields the
 * default sky, never a half-read one. The two readers report a bad field through a false result
 * and a message, which the loader puts in that warning.
 */
#include "engine/media/sky_material.hpp"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/scenefile/scene_file.hpp"

namespace engine {

namespace {

// An absent key counts as success and leaves `out` alone, which is how defaults survive. `out` is
// written only after all three parts pass; whole numbers such as [0, 1, 0] are accepted and no
// range is imposed.
bool read_colour(const nlohmann::json& from, const char* key, glm::vec3& out, std::string& error) {
    if (!from.contains(key)) return true;
    const nlohmann::json& v = from.at(key);
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() ||
        !v[2].is_number()) {
        error = std::string("\"") + key + "\" must be a list of 3 numbers";
        return false;
    }
    out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    return true;
}

// Follows the same rule as read_colour(); a key set to null counts as present and is refused.
bool read_number(const nlohmann::json& from, const char* key, float& out, std::string& error) {
    if (!from.contains(key)) return true;
    if (!from.at(key).is_number()) {
        error = std::string("\"") + key + "\" must be a number";
        return false;
    }
    out = from.at(key).get<float>();
    return true;
}

}  // namespace

SkyMaterial load_sky_material(const std::filesystem::path& content, const std::string& name) {
    SkyMaterial sky;
    if (name.empty()) return sky;
    const std::filesystem::path file = content / "skies" / (name + ".json");
    const auto fail = [&](const std::string& why) {
        log_warning("sky " + name + ": " + file.string() + " " + why + "; the default sky is used");
        // A new object is returned because `sky` may already hold values from the file.
        return SkyMaterial{};
    };
    std::ifstream in(file, std::ios::binary);
    if (!in) return fail("cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    nlohmann::json doc;
    std::vector<std::string> errors;
    if (!parse_json_text(text.str(), file.string(), doc, errors)) {
        // front() on an empty vector is undefined, hence the test before the first error is
        // quoted.
        return fail(errors.empty() ? "is not JSON" : "is not valid: " + errors.front());
    }
    if (!doc.is_object()) return fail("is not a JSON object");
    std::string error;
    if (doc.contains("night")) {
        if (!doc.at("night").is_boolean())
            return fail("is not valid: \"night\" must be true or false");
        sky.night = doc.at("night").get<bool>();
    }
    // The chain stops at the first bad field, so the message names that one. With a bad "horizon",
    // the zenith already read is discarded by fail().
    const bool ok = read_colour(doc, "zenith", sky.zenith, error) &&
                    read_colour(doc, "horizon", sky.horizon, error) &&
                    read_colour(doc, "ground", sky.ground, error) &&
                    read_colour(doc, "ambient", sky.ambient, error) &&
                    read_colour(doc, "fog", sky.fog, error) &&
                    read_number(doc, "fog_start", sky.fog_start, error) &&
                    read_number(doc, "stars", sky.stars, error);
    if (!ok) return fail("is not valid: " + error);
    return sky;
}

}  // namespace engine
