#pragma once
// Start-up steps the first scene's components share.
#include "kits/ads/simulation.hpp"

namespace game {

// Starts the analytics dependency check; its answer comes back on the main thread, and a
// status other than 0 writes "Could not resolve all Tavrik dependencies: <status name>".
void check_analytics_dependencies();

// How the simulated ad networks behave in the game: "ads"."simulation" of settings.json
// (fill_rate, load_delay, show_seconds, test_mode); a missing value keeps the kit's default.
kits::ads::Behaviour ad_behaviour_from_settings();

}  // namespace game
