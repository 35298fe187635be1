#pragma once
// The keyboard. Driving keys hold the vehicle kit's on-screen buttons (arrows or WASD, Space
// the handbrake), so a key does exactly what a finger on the HUD's pedal and arrows does;
// with tilt or wheel steering chosen, left and right lean the tilt or turn the wheel instead.
// The other keys tap a button the player could tap: the topmost shown, interactable button
// that carries the key (the scene says which keys a button answers), so a key never does what
// the screen would not let a finger do (P pauses only while the pause button is there).
#include <string>
#include <string_view>
#include <vector>

#include "host/ui_tree.hpp"

namespace engine {
class Button;
}

namespace host {

// The button a key taps: the topmost drawn, active and interactable one carrying the key
// (names compared without regard to case); nullptr when none does.
engine::Button* button_for_key(const std::vector<UiElement>& elements, std::string_view key);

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
