/*
 * Holds a box's size behind a check and hands it out as a ColliderShape.
 */
#include "engine/physics/box_collider.hpp"

#include <cmath>

namespace engine {

void BoxCollider::set_size(glm::vec3 size) {
    const bool ok = std::isfinite(size.x) && std::isfinite(size.y) && std::isfinite(size.z) &&
                    size.x >= 0 && size.y >= 0 && size.z >= 0;
    // NaN is refused too, while zero is allowed; a refused size leaves the old one in place.
    if (!check(ok, "size", "must have no negative or infinite part")) return;
    size_ = size;
    shape_changed();
}

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ShapeKind::box;
    s.size = size_;
    return s;
}

}  // namespace engine
