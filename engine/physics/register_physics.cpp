/*
 * Passes the box, sphere and capsule colliders and Rigidbody to register_type, one call per type;
 * another physics component would need its own call here.
 */
#include "engine/physics/register_physics.hpp"

#include "engine/core/registry.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/sphere_collider.hpp"

namespace engine {

void register_physics_types() {
    register_type<BoxCollider>();
    register_type<SphereCollider>();
    register_type<CapsuleCollider>();
    register_type<Rigidbody>();
}

}  // namespace engine
