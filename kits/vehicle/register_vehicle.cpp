/*
 * Makes the vehicle kit known to the engine: its component types, a reset hook for the shared
 * vehicle state, and a "vehicle" root in the console. Console reads and writes go through read and
 * write, which work on that shared state or on the current player vehicle, looked up afresh on
 * each call. A refused write returns false with the reason in error.
 */
#include "kits/vehicle/register_vehicle.hpp"

#include <optional>
#include <string>

#include "engine/console/console.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "kits/vehicle/car_controller.hpp"
#include "kits/vehicle/chase_camera.hpp"
#include "kits/vehicle/control_button.hpp"
#include "kits/vehicle/gas_pedal.hpp"
#include "kits/vehicle/siren.hpp"
#include "kits/vehicle/vehicle_state.hpp"

namespace kits {

namespace {

// Fills error only on a mismatch and hands ok back, so a caller can test and return in one line.
bool expect_kind(bool ok, const char* want, const engine::Value& got, std::string& error) {
    if (!ok) error = std::string("expected ") + want + ", got " + got.kind_name();
    return ok;
}

// Two kinds of nothing: an empty Value means the name is known but there is no player vehicle,
// while nullopt means the name is not one of these.
std::optional<engine::Value> read(std::string_view p) {
    using engine::Value;
    CarController* car = vehicle::player();
    if (p == "player") return car ? Value(engine::ObjectRef(car->object())) : Value();
    if (p == "controlMode") return Value(vehicle::control_mode());
    if (p == "siren") return Value(vehicle::siren());
    if (p == "gasPressed") return Value(vehicle::gas_pressed());
    if (p == "gear") return car ? Value(car->gear()) : Value();
    if (p == "neutral") return car ? Value(car->neutral()) : Value();
    if (p == "semiAuto") return car ? Value(car->semi_automatic()) : Value();
    return std::nullopt;
}

bool write(std::string_view p, const engine::Value& v, std::string& error) {
    if (p == "controlMode") {
        if (!expect_kind(v.is_int(), "an integer", v, error)) return false;
        // The kind is checked before this, so as_int is only asked of an integer; -1 and 3 are
        // both refused.
        if (v.as_int() < vehicle::mode_buttons || v.as_int() > vehicle::mode_wheel) {
            error = "control modes are 0 (buttons), 1 (tilt) and 2 (steering wheel)";
            return false;
        }
        vehicle::set_control_mode(v.as_int());
        return true;
    }
    if (p == "siren" || p == "gasPressed") {
        if (!expect_kind(v.is_bool(), "true or false", v, error)) return false;
        if (p == "siren")
            vehicle::set_siren(v.as_bool());
        else
            vehicle::set_button(vehicle::Button::gas, v.as_bool());
        return true;
    }
    // These three live on the car, not in the shared state, so writing them without a player
    // vehicle fails where reading gives an empty Value.
    if (p == "gear" || p == "neutral" || p == "semiAuto") {
        CarController* car = vehicle::player();
        if (!car) {
            error = "there is no player vehicle";
            return false;
        }
        if (p == "gear") {
            if (!expect_kind(v.is_int(), "an integer", v, error)) return false;
            // change_gear has the same limits but only logs and returns nothing, so the range is
            // tested here to give the console its error. With five forward gears, 4 passes and 5
            // is refused.
            if (v.as_int() < -1 || v.as_int() >= car->forward_gears) {
                error = "gears are -1 (reverse) and 0 to " + std::to_string(car->forward_gears - 1);
                return false;
            }
            car->change_gear(v.as_int());
            return true;
        }
        if (!expect_kind(v.is_bool(), "true or false", v, error)) return false;
        if (p == "neutral")
            car->set_neutral(v.as_bool());
        else
            car->set_semi_automatic(v.as_bool());
        return true;
    }
    error = "vehicle." + std::string(p) + " is read-only";
    return false;
}

}  // namespace

void install_vehicle_console(engine::Console& console) {
    console.add_root_prefix("vehicle", &read, &write);
}

void register_vehicle_types() {
    engine::register_type<CarController>();
    engine::register_type<ChaseCamera>();
    engine::register_type<GasPedal>();
    engine::register_type<ControlButton>();
    engine::register_type<Siren>();
    engine::add_reset_hook(&vehicle::reset);
    // Only the function is handed over here; the "vehicle" root is added when it is called with a
    // console.
    engine::add_console_extension(&install_vehicle_console);
}

}  // namespace kits
