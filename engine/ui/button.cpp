#include "engine/ui/button.hpp"

#include "engine/ui/interaction.hpp"

namespace engine {

bool Button::click() {
    if (!accepts_player_action(*this, interactable, "click")) return false;
    // Copies: a callee may rebind the button or add listeners while we run through them.
    const std::vector<Binding> bindings = on_click;
    const std::vector<std::function<void()>> listeners = listeners_;
    for (const Binding& b : bindings) b.invoke();
    for (const auto& listener : listeners) listener();
    return true;
}

}  // namespace engine
