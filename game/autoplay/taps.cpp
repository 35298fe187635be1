/*
 * Finds and presses buttons for the built-in players, treating a null or hidden object as nothing
 * to press.
 */
#include "game/autoplay/taps.hpp"

#include "engine/core/object.hpp"
#include "engine/ui/button.hpp"

namespace game::autoplay {

bool shown(const engine::ObjectRef& o) {
    const engine::SceneObject* object = o.get();
    return object && object->active_in_hierarchy() && !object->destroying();
}

// Searches depth first, with the panel's own button before those below it, so the first match wins
// when several buttons run the same operation.
engine::Button* button_for(engine::SceneObject* panel, std::string_view operation) {
    if (!panel) return nullptr;
    if (auto* b = panel->get_component<engine::Button>()) {
        for (const engine::Binding& binding : b->on_click)
            if (binding.operation == operation) return b;
    }
    for (engine::SceneObject* child : panel->children())
        if (engine::Button* b = button_for(child, operation)) return b;
    return nullptr;
}

void tap(engine::Button* button) {
    if (button && button->object()->active_in_hierarchy()) button->click();
}

void tap(const engine::ObjectRef& o) {
    if (!shown(o)) return;
    tap(o.get()->get_component<engine::Button>());
}

}  // namespace game::autoplay
