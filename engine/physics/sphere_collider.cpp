/*
 * Stores a sphere's radius after refusing negative and non-finite values, reports the change
 * through shape_changed(), and describes the sphere with its radius unscaled.
 */
#include "engine/physics/sphere_collider.hpp"

#include <cmath>

namespace engine {

void SphereCollider::set_radius(float radius) {
    if (!check(std::isfinite(radius) && radius >= 0, "radius", "must be 0 or more")) return;
    radius_ = radius;
    shape_changed();
}

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ShapeKind::sphere;
    s.radius = radius_;
    return s;
}

}  // namespace engine
