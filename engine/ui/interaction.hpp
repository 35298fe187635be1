#pragma once
// The rule every player-facing control shares: a tap or drag reaches it only when its object
// is active in the hierarchy, the component is enabled and the control is interactable.
#include <string>
#include <string_view>

namespace engine {

class Component;

// Why a player's action does not reach `control` (for the log), or "" when it does.
std::string refusal_reason(const Component& control, bool interactable);

// Writes "<action> <object path>: nothing happens, <reason>" as an info line and returns
// false when refused.
bool accepts_player_action(const Component& control, bool interactable, std::string_view action);

}  // namespace engine
