#include "kits/vehicle/vehicle_state.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "kits/vehicle/car_controller.hpp"
#include "kits/vehicle/gas_pedal.hpp"

namespace kits::vehicle {

namespace {

struct State {
    int mode = mode_buttons;
    std::array<bool, 5> buttons{};
    float wheel = 0.0f;
    bool siren = false;
    // Cars active and enabled, in the order they became so; the last is the player's.
    std::vector<engine::ComponentRef<CarController>> cars;
};

State& state() {
    static State s;
    return s;
}

std::size_t index_of(Button b) {
    return static_cast<std::size_t>(b);
}

// Drops cars whose objects are gone without their disable having run (a world torn down).
void prune() {
    auto& cars = state().cars;
    cars.erase(std::remove_if(cars.begin(), cars.end(), [](const auto& c) { return !c; }),
               cars.end());
}

}  // namespace

void set_control_mode(int mode) {
    if (mode < mode_buttons || mode > mode_wheel) {
        engine::log_warning("vehicle: control mode " + std::to_string(mode) +
                            " is not 0 (buttons), 1 (tilt) or 2 (steering wheel); kept at " +
                            std::to_string(state().mode));
        return;
    }
    state().mode = mode;
}

int control_mode() {
    return state().mode;
}

void set_button(Button button, bool held) {
    state().buttons[index_of(button)] = held;
}

bool button(Button button) {
    return state().buttons[index_of(button)];
}

std::optional<Button> button_for_key(std::string_view key) {
    std::string k(key);
    for (char& c : k) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (k == "up" || k == "w") return Button::gas;
    if (k == "down" || k == "s") return Button::brake;
    if (k == "left" || k == "a") return Button::left;
    if (k == "right" || k == "d") return Button::right;
    if (k == "space") return Button::handbrake;
    return std::nullopt;
}

void set_wheel(float angle) {
    state().wheel = std::isfinite(angle) ? std::clamp(angle, -1.0f, 1.0f) : 0.0f;
}

float wheel() {
    return state().wheel;
}

bool gas_pressed() {
    return button(Button::gas) || GasPedal::any_pressed();
}

void set_siren(bool on) {
    state().siren = on;
}

bool siren() {
    return state().siren;
}

CarController* player() {
    prune();
    const auto& cars = state().cars;
    // A car being destroyed hears its disable only at the end of the frame; it is gone already.
    for (auto it = cars.rbegin(); it != cars.rend(); ++it)
        if (!(*it)->object()->destroying()) return it->get();
    return nullptr;
}

void reset() {
    State& s = state();
    s.mode = mode_buttons;
    s.buttons.fill(false);
    s.wheel = 0.0f;
    s.siren = false;
    s.cars.clear();
}

namespace detail {

void car_enabled(CarController& car) {
    car_disabled(car);  // at most once in the list, now at its end
    state().cars.emplace_back(&car);
}

void car_disabled(CarController& car) {
    auto& cars = state().cars;
    cars.erase(std::remove_if(cars.begin(), cars.end(),
                              [&](const auto& c) { return !c || c.get() == &car; }),
               cars.end());
}

}  // namespace detail

}  // namespace kits::vehicle
