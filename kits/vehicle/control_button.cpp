/*
 * Turns an on-screen button's press and release into one held input of the vehicle state. set_held
 * acts only on a change, so repeated presses or a release without a press touch nothing, and the
 * name taken at the press decides which input the release clears.
 */
#include "kits/vehicle/control_button.hpp"

#include <optional>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "kits/vehicle/vehicle_state.hpp"

namespace kits {

namespace {
std::optional<vehicle::Button> parse(const std::string& name) {
    using vehicle::Button;
    if (name == "gas") return Button::gas;
    if (name == "brake") return Button::brake;
    if (name == "left") return Button::left;
    if (name == "right") return Button::right;
    if (name == "handbrake") return Button::handbrake;
    return std::nullopt;
}
}  // namespace

void ControlButton::set_held(bool on) {
    if (on == held_) return;
    if (on) {
        const auto which = parse(button);
        if (!which) {
            engine::log_error("ControlButton on \"" + object()->name() + "\": button \"" + button +
                              "\" is not one of gas, brake, left, right, handbrake");
            // held_ is still false here, so a later press tries the name again and a release does
            // nothing.
            return;
        }
        vehicle::set_button(*which, true);
        held_button_ = button;
    } else if (const auto which = parse(held_button_)) {
        vehicle::set_button(*which, false);
    }
    held_ = on;
}

}  // namespace kits
