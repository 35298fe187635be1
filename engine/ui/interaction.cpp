/*
 * Decides whether a player's action reaches a control: the first failing test supplies the reason,
 * and an empty reason is what lets the action through.
 */
#include "engine/ui/interaction.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"

namespace engine {

std::string refusal_reason(const Component& control, bool interactable) {
    // attached() comes first so that the object is only asked about its state once the control is
    // known to have one.
    if (!control.attached() || !control.object()->active_in_hierarchy() ||
        control.object()->destroying())
        return "its object is not active in the hierarchy";
    if (!control.enabled()) return "its " + control.type().name + " is disabled";
    if (!interactable) return "its " + control.type().name + " is not interactable";
    return "";
}

bool accepts_player_action(const Component& control, bool interactable, std::string_view action) {
    const std::string reason = refusal_reason(control, interactable);
    if (reason.empty()) return true;
    log_info(std::string(action) + " " + object_path(control.object()) + ": nothing happens, " +
             reason);
    return false;
}

}  // namespace engine
