#pragma once
// A pointer (the mouse, or one finger) working the interface as a player's finger would:
//  - on a button, going down presses it (its pressed look) and coming up over the same
//    button taps it; the button itself refuses a tap when it is not interactable;
//  - on a slider, going down and moving set the value from where the pointer is across it;
//  - on a drag surface or drag handler, down, moves and up are the drag's begin, drag, end;
//  - on a driving control or the gas pedal, down presses and up releases it.
// Every pointer also feeds the touch kit (touch count, held, movement), as the game reads a
// finger whatever it lands on.
#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/handle.hpp"
#include "host/ui_tree.hpp"

namespace host {

class PointerRouter {
public:
    // Movement reaches the touch kit's "Mouse X"/"Mouse Y" scaled by this, per pixel.
    static constexpr float axis_per_pixel = 0.1f;

    struct Down {
        bool on_interface = false;  // something on the interface caught it
        bool on_drag_surface = false;
        engine::SceneObject* control = nullptr;
    };
    // Points are screen pixels with the origin at the bottom left, y up.
    Down down(const std::vector<UiElement>& elements, glm::vec2 point);
    void move(const std::vector<UiElement>& elements, glm::vec2 point, glm::vec2 delta);
    void up(const std::vector<UiElement>& elements, glm::vec2 point);
    // Lets go of whatever is held without tapping it (the window lost the pointer).
    void cancel();
    bool holding() const { return held_; }

private:
    void slide_to(const std::vector<UiElement>& elements, glm::vec2 point);
    engine::ObjectRef target_;
    glm::vec2 last_{0.0f};
    bool held_ = false;
};

}  // namespace host
