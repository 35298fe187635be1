#pragma once
// The interface as the player sees it: every UI object drawn this frame, in drawing order.
// Canvases at the top of the scene are drawn by their sort order (ties in scene order) and
// everything below one in hierarchy order; an inactive object, or a canvas switched off,
// hides all that lies below it. Taps go to the last drawn element under the pointer, so
// drawing and hit testing share this one list.
#include <vector>

#include "engine/ui/rect.hpp"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace host {

struct UiElement {
    engine::SceneObject* object;
    engine::ScreenRect rect;  // screen pixels, origin bottom-left, y up
    int depth;                // below its canvas
};

std::vector<UiElement> ui_elements(const engine::Engine& world, glm::vec2 screen);

// An element the pointer can act on: a button, slider, drag surface or drag handler,
// an on-screen driving control or the gas pedal.
bool is_control(const engine::SceneObject& object);
// Something that stops a tap from reaching what lies behind it: a control, a picture or a text.
bool catches_taps(const engine::SceneObject& object);

// The last drawn element under the point that catches taps, then the nearest control at it
// or above it in the hierarchy; null when the tap falls through to the world.
// `blocked` tells whether something caught the tap at all.
engine::SceneObject* control_at(const std::vector<UiElement>& elements, glm::vec2 point,
                                bool* blocked = nullptr);

}  // namespace host
