#pragma once

namespace engine {

// Makes the collider and Rigidbody components nameable by scene files and the console.
// A PhysicsWorld calls it when made; calling it again does nothing more.
void register_physics_types();

}  // namespace engine
