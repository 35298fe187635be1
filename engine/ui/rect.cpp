/*
 * Places UI rectangles by walking from an object up to its root, then resolving each Rect on the
 * way back down inside the result of the one above.
 */
#include "engine/ui/rect.hpp"

#include <cmath>
#include <vector>

#include "engine/core/object.hpp"

namespace engine {

bool ScreenRect::contains(glm::vec2 point) const {
    const glm::vec2 top = max();
    return point.x >= min.x && point.y >= min.y && point.x <= top.x && point.y <= top.y;
}

ScreenRect Rect::resolve(const ScreenRect& parent) const {
    ScreenRect out;
    for (int axis = 0; axis < 2; ++axis) {
        const float lo = anchor[axis];
        // The vec4 holds both minimums before both maximums, so the far anchor of an axis is two
        // places on.
        const float hi = anchor[axis + 2];
        const bool stretched = std::abs(hi - lo) > 1e-6f;
        const float extent = stretched ? parent.size[axis] * (hi - lo) : size[axis];
        // The point of the parent that the pivot is measured from.
        const float reference =
            parent.min[axis] + parent.size[axis] * (lo + (hi - lo) * pivot[axis]);
        // With a parent from 0 to 800, both anchors and the pivot at 0.5, size 100 and offset 10,
        // the reference is 400 and the left edge 400 + 10 - 50 = 360.
        out.min[axis] = reference + offset[axis] - extent * pivot[axis];
        out.size[axis] = extent;
    }
    return out;
}

ScreenRect screen_rect_of(const SceneObject& object, const ScreenRect& screen) {
    std::vector<const SceneObject*> chain;
    for (const SceneObject* o = &object; o; o = o->parent()) chain.push_back(o);
    ScreenRect rect = screen;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (const Rect* r = (*it)->get_component<Rect>()) rect = r->resolve(rect);
    }
    return rect;
}

}  // namespace engine
