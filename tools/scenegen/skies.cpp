/*
 * Holds the day and night sky settings and lays the chosen one out as JSON, while sky_path() gives
 * the place it belongs. Nothing here touches the disk.
 */
#include "tools/scenegen/skies.hpp"

#include <stdexcept>

#include "tools/scenegen/json_layout.hpp"
#include "tools/scenegen/scene_nodes.hpp"

namespace scenegen {

// The colours go through vec(), so a fourth decimal would be lost.
Generated generate_sky(const std::string& name) {
    Json sky;
    if (name == "sky_day") {
        sky = {{"night", false},
               {"zenith", vec({0.24f, 0.47f, 0.86f})},
               {"horizon", vec({0.72f, 0.83f, 0.94f})},
               {"ground", vec({0.36f, 0.35f, 0.33f})},
               {"ambient", vec({0.42f, 0.46f, 0.55f})},
               {"fog", vec({0.74f, 0.82f, 0.9f})},
               {"fog_start", 120},
               {"stars", 0}};
    } else if (name == "sky_night") {
        // A clear city night: a deep blue overhead, the glow of the streets low on the horizon.
        sky = {{"night", true},
               {"zenith", vec({0.01f, 0.02f, 0.06f})},
               {"horizon", vec({0.09f, 0.09f, 0.16f})},
               {"ground", vec({0.03f, 0.03f, 0.04f})},
               {"ambient", vec({0.07f, 0.08f, 0.13f})},
               {"fog", vec({0.05f, 0.05f, 0.09f})},
               {"fog_start", 90},
               {"stars", 1}};
    } else {
        // A new sky needs its own branch above; an unknown name stops the run instead of producing
        // an empty sky.
        throw std::logic_error("no sky named " + name);
    }
    return {layout_json(sky), {}};
}

std::filesystem::path sky_path(const std::filesystem::path& content_dir, const std::string& name) {
    // The name is not checked here: "sky_day" becomes skies/sky_day.json under the content
    // directory, and so would any other name.
    return content_dir / "skies" / (name + ".json");
}

}  // namespace scenegen
