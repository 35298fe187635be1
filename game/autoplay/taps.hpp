#pragma once
// What the built-in players see of the screen and how they press it: as a finger would, so a
// hidden panel or a disabled button takes no tap.
#include <string_view>

#include "engine/core/handle.hpp"

namespace engine {
class Button;
class SceneObject;
}  // namespace engine

namespace game::autoplay {

// Active in the hierarchy and not on its way out.
bool shown(const engine::ObjectRef& o);
// The button in `panel` (or below it) that runs `operation` of the director when tapped.
engine::Button* button_for(engine::SceneObject* panel, std::string_view operation);
void tap(engine::Button* button);
void tap(const engine::ObjectRef& o);  // the button on that object

}  // namespace game::autoplay
