/*
 * Connects the kits to the game's start-up by turning settings into a bounded ad behaviour and a
 * failed analytics status into a log line.
 */
#include "game/monetisation/startup_checks.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "game/core/Settings.hpp"
#include "kits/analytics/analytics.hpp"

namespace game {

void check_analytics_dependencies() {
    kits::analytics::check_dependencies([](int status) {
        if (status != 0)
            engine::log_error("Could not resolve all Tavrik dependencies: " +
                              kits::analytics::status_name(status));
    });
}

kits::ads::Behaviour ad_behaviour_from_settings() {
    const kits::ads::Behaviour defaults;
    kits::ads::Behaviour b;
    // Kept within 0 to 1: a setting of 1.5 becomes 1.0 and -0.2 becomes 0.0.
    b.fill_rate = std::clamp(setting_number({"ads", "simulation", "fill_rate"}, defaults.fill_rate),
                             0.0, 1.0);
    // A negative delay becomes 0; there is no upper limit.
    b.load_delay =
        std::max(0.0, setting_number({"ads", "simulation", "load_delay"}, defaults.load_delay));
    b.show_seconds =
        std::max(0.0, setting_number({"ads", "simulation", "show_seconds"}, defaults.show_seconds));
    b.test_mode = setting_flag({"ads", "simulation", "test_mode"}, defaults.test_mode);
    return b;
}

}  // namespace game
