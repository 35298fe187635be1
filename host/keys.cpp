/*
 * Translates keys into held driving controls or single taps on shown buttons. Keyboard::key() asks
 * the vehicle kit first; a driving key is kept in held_ from press to release and never reaches
 * the interface's buttons, while another key clicks on its press alone. release_all() lets go of
 * what held_ still lists.
 */
#include "host/keys.hpp"

#include <algorithm>
#include <cctype>

#include "engine/core/object.hpp"
#include "engine/ui/button.hpp"
#include "kits/touch/touch_input.hpp"
#include "kits/vehicle/vehicle_state.hpp"

namespace host {

namespace {

std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Left and right steer through whatever the chosen control mode steers with.
void steer(kits::vehicle::Button b, bool down, bool other_held) {
    using namespace kits::vehicle;
    // Pressing right while left is held steers to 1; letting right go swings back to -1 because
    // left is still down, and letting left go then gives 0.
    const float side = b == Button::left ? -1.0f : 1.0f;
    switch (control_mode()) {
        case mode_tilt:
            kits::touch::set_tilt(down ? side : (other_held ? -side : 0.0f));
            break;
        case mode_wheel:
            set_wheel(down ? side : (other_held ? -side : 0.0f));
            break;
        default:
            break;
    }
    // Set in each mode, because key() reads the opposite button back to learn whether it is held.
    set_button(b, down);
}

}  // namespace

engine::Button* button_for_key(const std::vector<UiElement>& elements, std::string_view key) {
    const std::string k = upper(key);
    // Elements are drawn from first to last, so walking backwards meets the topmost one first.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        auto* button = it->object->get_component<engine::Button>();
        if (!button || !button->interactable || !button->active_and_enabled()) continue;
        for (const std::string& carried : button->keys)
            if (upper(carried) == k) return button;
    }
    return nullptr;
}

bool Keyboard::key(const std::vector<UiElement>& elements, std::string_view name, bool down) {
    const std::string k = upper(name);
    if (const auto driving = kits::vehicle::button_for_key(k)) {
        const auto at = std::find(held_.begin(), held_.end(), k);
        // Holding a key can send repeated presses; a name stored once is fully removed by one
        // release.
        if (down && at == held_.end()) held_.push_back(k);
        if (!down && at != held_.end()) held_.erase(at);
        using kits::vehicle::Button;
        if (*driving == Button::left || *driving == Button::right) {
            const Button other = *driving == Button::left ? Button::right : Button::left;
            steer(*driving, down, kits::vehicle::button(other));
        } else {
            kits::vehicle::set_button(*driving, down);
        }
        // Two keys hold the same button (Up and W): it stays held while either is down.
        for (const std::string& h : held_)
            if (kits::vehicle::button_for_key(h) == driving)
                kits::vehicle::set_button(*driving, true);
        return true;
    }
    if (!down) return false;
    engine::Button* button = button_for_key(elements, k);
    return button && button->click();
}

void Keyboard::release_all() {
    for (const std::string& h : held_)
        if (const auto b = kits::vehicle::button_for_key(h)) kits::vehicle::set_button(*b, false);
    held_.clear();
    // Tilt and wheel keep their own value apart from the buttons, so clearing the buttons alone
    // would leave the car steering.
    if (kits::vehicle::control_mode() == kits::vehicle::mode_tilt) kits::touch::set_tilt(0.0f);
    if (kits::vehicle::control_mode() == kits::vehicle::mode_wheel) kits::vehicle::set_wheel(0.0f);
}

}  // namespace host
