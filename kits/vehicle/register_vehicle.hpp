#pragma once

namespace engine {
class Console;
}

namespace kits {

// Registers CarController, GasPedal, ControlButton and Siren, hooks the kit's state into
// engine::reset_process and adds the console's vehicle.PROP root to every console made
// afterwards. Safe to call more than once.
void register_vehicle_types();

// The console's vehicle.PROP root (what register_vehicle_types installs):
//   player (object or null), controlMode (0..2), siren, gasPressed (setting it holds or
//   releases the gas button), and of the player vehicle gear, neutral, semiAuto (null
//   without one).
void install_vehicle_console(engine::Console& console);

}  // namespace kits
