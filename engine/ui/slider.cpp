/*
 * Holds a slider's value in range and passes changes on; a player's drag goes through slide, which
 * may refuse it, and then takes the same path as a set from code.
 */
#include "engine/ui/slider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/registry.hpp"
#include "engine/ui/interaction.hpp"

namespace engine {

float Slider::constrain(float v) const {
    // The limits may be given in either order, but std::clamp requires low before high.
    const float lo = std::min(min_value, max_value);
    const float hi = std::max(min_value, max_value);
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    return whole_numbers ? std::round(v) : v;
}

void Slider::set_value_without_notify(float v) {
    value = constrain(v);
}

void Slider::set_value(float v) {
    const float next = constrain(v);
    // Compared after constraining: with whole numbers, moving from 1 to 1.4 gives 1 again and
    // notifies nobody.
    if (next == value) return;
    // Stored before anyone is told, so a callback that sets the same value again returns early
    // instead of recursing.
    value = next;
    const std::vector<Binding> bindings = on_value_changed;
    const std::vector<std::function<void(float)>> listeners = listeners_;
    for (const Binding& b : bindings) {
        const TypeInfo* type = TypeRegistry::get().find(b.component);
        const OperationInfo* op = type ? type->operation(b.operation) : nullptr;
        if (op && op->arg == ArgKind::decimal && b.argument.is_null()) {
            // Filled in on a copy, so the binding in the list keeps its null argument and receives
            // the next value too.
            Binding dynamic = b;
            dynamic.argument = Value(next);
            dynamic.invoke();
        } else {
            b.invoke();  // a fixed argument, or one Binding::invoke reports as wrong
        }
    }
    for (const auto& listener : listeners) listener(next);
}

bool Slider::slide(float v) {
    if (!accepts_player_action(*this, interactable, "slide")) return false;
    set_value(v);
    return true;
}

}  // namespace engine
