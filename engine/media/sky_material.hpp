#pragma once
// A sky material: what the sky named by the render settings (`engine::sky()`, "sky_day" or
// "sky_night" in the shipped scenes) looks like and how it lights the world. Each is a small
// JSON file, content/skies/<name>.json, so a new sky is a new file and nothing in code names
// one. `night` says whether it is night under this sky: lights that shine only at night and
// glowing windows follow it. A missing or unreadable file gives one warning line and the day
// defaults below; a field left out keeps its default.
#include <filesystem>
#include <glm/vec3.hpp>
#include <string>

namespace engine {

struct SkyMaterial {
    bool night = false;
    glm::vec3 zenith{0.24f, 0.47f, 0.86f};
    glm::vec3 horizon{0.72f, 0.83f, 0.94f};
    glm::vec3 ground{0.36f, 0.35f, 0.33f};   // below the horizon
    glm::vec3 ambient{0.42f, 0.46f, 0.55f};  // light from the whole sky
    glm::vec3 fog{0.74f, 0.82f, 0.9f};
    float fog_start = 120.0f;  // metres; fog thickens from here to the far clip
    float stars = 0.0f;        // 0 none, 1 a clear night's worth
};

// Reads content/skies/<name>.json. An empty name is the default sky, without a warning.
SkyMaterial load_sky_material(const std::filesystem::path& content, const std::string& name);

}  // namespace engine
