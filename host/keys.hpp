#pragma once
// The keyboard. Driving keys hold the vehicle kit's on-screen buttons (arrows or WASD, Space
// the handbrake), so a key does exactly what a finger on the HUD's pedal and arrows does;
// with tilt or wheel steering chosen, left and right lean the tilt or turn the wheel instead.
// The other keys tap a HUD button the player could tap: the first shown, interactable
// button bound to the key's operation, so a key never does what the screen would not let
// a finger do (P pauses only while the pause button is there).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/ui_tree.hpp"

namespace engine {
class Button;
}

namespace host {

struct KeyTap {
    std::string operation;        // a button binding's operation
    std::optional<int> argument;  // and its argument, when it matters
};

// The buttons a key taps, tried in order; empty for keys that tap nothing.
std::vector<KeyTap> taps_for_key(std::string_view key);

// The button to tap for those: the topmost drawn, active and interactable one with a binding
// that matches, trying the taps in order.
engine::Button* button_for(const std::vector<UiElement>& elements, const std::vector<KeyTap>& taps);

class Keyboard {
public:
    // A key by its SDL name ("Up", "W", "Space", "Escape"). Returns whether the key meant
    // anything now.
    bool key(const std::vector<UiElement>& elements, std::string_view name, bool down);
    // Lets go of every driving key (focus lost, world reset).
    void release_all();

private:
    std::vector<std::string> held_;
};

}  // namespace host
