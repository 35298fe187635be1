/*
 * Keeps one record of sky and quality for the whole process, shared by the setters, getters and
 * reset through settings(). The first access of any kind creates it.
 */
#include "engine/media/render_settings.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/registry.hpp"

namespace engine {

namespace {
struct RenderSettings {
    std::string sky;
    int quality = min_quality_level;
};

RenderSettings& settings() {
    // Being local to the function, it is built on the first call, so even code running during
    // static initialisation finds it ready.
    static RenderSettings s;
    // Registered on first use, so a reset restores whatever code touched the settings.
    static const bool hooked = (add_reset_hook(&reset_render_settings), true);
    (void)hooked;
    return s;
}
}  // namespace

void set_sky(std::string material) {
    settings().sky = std::move(material);
}

// The reference is to the live setting, so a later set_sky() or reset changes what the holder
// sees.
const std::string& sky() {
    return settings().sky;
}

void set_quality_level(int level) {
    // Level 5 is stored as 2 and level -1 as 0, so quality_level() stays in range.
    const int clamped = std::clamp(level, min_quality_level, max_quality_level);
    if (clamped != level) {
        log_warning("quality level " + std::to_string(level) + " is outside " +
                    std::to_string(min_quality_level) + " to " + std::to_string(max_quality_level) +
                    "; using " + std::to_string(clamped));
    }
    settings().quality = clamped;
}

int quality_level() {
    return settings().quality;
}

void reset_render_settings() {
    settings() = RenderSettings{};
}

}  // namespace engine
