#include "engine/ui/drag.hpp"

#include <vector>

#include "engine/core/object.hpp"

namespace engine {

bool receives_drags(const SceneObject& object) {
    for (const auto& c : object.components()) {
        if (dynamic_cast<const DragSurface*>(c.get()) || dynamic_cast<const DragHandler*>(c.get()))
            return true;
    }
    return false;
}

int dispatch_drag(SceneObject& object, DragPhase phase, const PointerEvent& event) {
    // Collected first: a handler may add components to the object while we run.
    std::vector<ComponentHandle> targets;
    for (const auto& c : object.components()) {
        if (dynamic_cast<DragHandler*>(c.get())) targets.emplace_back(c.get());
    }
    int reached = 0;
    for (const ComponentHandle& target : targets) {
        Component* c = target.get();
        // Checked per handler: an earlier one may have switched the object or this one off.
        if (!c || !c->active_and_enabled()) continue;
        auto* handler = dynamic_cast<DragHandler*>(c);
        switch (phase) {
            case DragPhase::begin:
                handler->on_begin_drag(event);
                break;
            case DragPhase::drag:
                handler->on_drag(event);
                break;
            case DragPhase::end:
                handler->on_end_drag(event);
                break;
        }
        ++reached;
    }
    return reached;
}

}  // namespace engine
