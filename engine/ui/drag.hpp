#pragma once
// Drags on UI surfaces. The host finds the object under the pointer that receives drags
// (one with a DragSurface or any DragHandler component) and calls dispatch_drag for the
// begin, every move, and the end of the gesture. Game components that want drag events
// derive from DragHandler as well as from Component.
#include <glm/vec2.hpp>

#include "engine/core/component.hpp"

namespace engine {

struct PointerEvent {
    glm::vec2 position{0.0f};  // screen pixels, origin bottom-left, y up
    glm::vec2 delta{0.0f};     // movement since the previous event of the gesture
};

enum class DragPhase { begin, drag, end };

class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void on_begin_drag(const PointerEvent&) {}
    virtual void on_drag(const PointerEvent&) {}
    virtual void on_end_drag(const PointerEvent&) {}
};

// Marks an object as a surface that takes drags even when nothing on it handles them, so
// drags there do not fall through to what lies behind.
class DragSurface : public Component {
public:
    static void describe(Describe<DragSurface>&) {}
};

bool receives_drags(const SceneObject& object);

// Calls the phase's hook of every enabled DragHandler component on the object, in component
// order, while the object is active in the hierarchy; returns how many were called.
int dispatch_drag(SceneObject& object, DragPhase phase, const PointerEvent& event);

}  // namespace engine
