/*
 * Keeps a capsule's dimensions and gathers them into a ColliderShape on request. Each setter
 * checks, stores and then calls shape_changed(), so a refused value changes nothing and shape()
 * already gives the new one at the notice.
 */
#include "engine/physics/capsule_collider.hpp"

#include <cmath>

namespace engine {

void CapsuleCollider::set_radius(float radius) {
    if (!check(std::isfinite(radius) && radius >= 0, "radius", "must be 0 or more")) return;
    radius_ = radius;
    shape_changed();
}

void CapsuleCollider::set_height(float height) {
    // Height is not compared with the radius, so the two can be set in either order.
    if (!check(std::isfinite(height) && height >= 0, "height", "must be 0 or more")) return;
    height_ = height;
    shape_changed();
}

void CapsuleCollider::set_direction(int axis) {
    if (!check(axis >= 0 && axis <= 2, "direction", "must be 0 (X), 1 (Y) or 2 (Z)")) return;
    direction_ = axis;
    shape_changed();
}

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ShapeKind::capsule;
    s.radius = radius_;
    s.height = height_;
    s.direction = direction_;
    return s;
}

}  // namespace engine
