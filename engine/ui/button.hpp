#pragma once
// A button: what a player's tap does is `click()`. The scene's bindings run first, in order,
// then the listeners code added; a tap on a button that is inactive, disabled or not
// interactable does nothing but leave an info line saying why.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.hpp"

namespace engine {

class Button : public Component {
public:
    bool interactable = true;
    std::vector<Binding> on_click;
    // Keyboard keys that tap it as a finger would, by name ("P", "Escape", "Return"); the host
    // taps the topmost drawn button that carries a key, and knows nothing of what it does.
    std::vector<std::string> keys;

    void add_listener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void remove_all_listeners() { listeners_.clear(); }
    std::size_t listener_count() const { return listeners_.size(); }

    bool click();  // true when the tap reached the button

    // Held down by the pointer right now: only the host's look depends on it.
    bool pressed() const { return pressed_; }
    void set_pressed(bool held) { pressed_ = held; }

    static void describe(Describe<Button>& d) {
        d.field("interactable", &Button::interactable)
            .field("on_click", &Button::on_click)
            .field("keys", &Button::keys)
            .property("pressed", &Button::pressed, &Button::set_pressed);
    }

private:
    std::vector<std::function<void()>> listeners_;
    bool pressed_ = false;
};

}  // namespace engine
