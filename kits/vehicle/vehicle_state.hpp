#pragma once
// The vehicle kit's process-wide state, as a mobile car package keeps it in its settings
// object: the control mode, the driver's inputs (on-screen buttons or keys, the device's
// tilt, an on-screen steering wheel), the police siren, and the active player vehicle.
//
// The host (window events, on-screen controls) and the console write the inputs between
// frames; the player vehicle reads them in its physics steps. Everything here returns to
// its defaults on engine::reset_process (register_vehicle_types hooks it in).
#include <optional>
#include <string_view>

namespace kits {
class CarController;
}

namespace kits::vehicle {

// ---- control mode ----------------------------------------------------------------------
// 0 on-screen buttons (or keys), 1 tilt steers, 2 an on-screen steering wheel steers.
// Gas, brake and handbrake come from the buttons and pedals in every mode.
inline constexpr int mode_buttons = 0;
inline constexpr int mode_tilt = 1;
inline constexpr int mode_wheel = 2;
void set_control_mode(int mode);  // any other value changes nothing and warns
int control_mode();

// ---- inputs ----------------------------------------------------------------------------
enum class Button { gas, brake, left, right, handbrake };
void set_button(Button button, bool held);
bool button(Button button);
// The keys a desktop host maps onto the buttons, by their usual names: "Up"/"W" gas,
// "Down"/"S" brake, "Left"/"A" left, "Right"/"D" right, "Space" handbrake. Case matters not.
std::optional<Button> button_for_key(std::string_view key);
// The on-screen steering wheel, -1 (full left) .. 1 (full right); clamped.
void set_wheel(float angle);
float wheel();
// Gas as the car reads it: any GasPedal pressed (by a finger or by automatic
// acceleration), or the gas button held.
bool gas_pressed();

// ---- siren -----------------------------------------------------------------------------
void set_siren(bool on);
bool siren();

// ---- the active player vehicle -----------------------------------------------------------
// The controller of the police car the player drives: the car enabled most recently among
// those still active and enabled (a car being destroyed no longer counts), or nullptr.
CarController* player();

// Back to mode 0, siren off, every input released, no player vehicle.
void reset();

namespace detail {
// Called by CarController as it becomes, or stops being, active and enabled.
void car_enabled(CarController& car);
void car_disabled(CarController& car);
}  // namespace detail

}  // namespace kits::vehicle
