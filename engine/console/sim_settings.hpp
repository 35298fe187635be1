#pragma once
// How police-sim (or the desktop game) was started, for the game to read: launch options
// that are neither progress nor static game state, so reset_process() leaves them alone.
namespace engine {

struct LaunchSettings {
    bool menu_variant = false;  // "Main Menu" is the two-mode menu variant
};

LaunchSettings& launch_settings();

}  // namespace engine
