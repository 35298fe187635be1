#pragma once
// Geometry the physics world's files share (not for other folders): conversions to and from
// Bullet, placements composed from the hierarchy, collider shapes with their object's scale
// applied, and exact ray tests against them (world_geometry.cpp).
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "engine/physics/collider.hpp"

namespace engine {
class SceneObject;
}

namespace engine::physics_detail {

inline btVector3 bt(glm::vec3 v) {
    return {v.x, v.y, v.z};
}
inline glm::vec3 gl(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion bt(glm::quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::quat gl(const btQuaternion& q) {
    return glm::quat(q.w(), q.x(), q.y(), q.z());
}

// Where an object is, in the world or below an ancestor, with a signature of the parents walked
// so that re-parenting shows. Composed exactly as SceneObject composes its world placement.
struct Placement {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    std::uintptr_t chain = 0;
    bool below = true;  // relative_placement: the ancestor was found
    bool operator==(const Placement&) const = default;
};
Placement world_placement(const SceneObject& object);
Placement relative_placement(const SceneObject& object, const SceneObject& ancestor);
// The newest transform stamp of the object and its ancestors below `stop` (all of them when
// null): unchanged, so is the placement.
std::uint64_t chain_stamp(const SceneObject& object, const SceneObject* stop = nullptr);
inline constexpr std::uint64_t kUnseen = ~std::uint64_t{0};

// A collider's shape with its object's scale applied, in the shape's own frame (a capsule lies
// along Y there), and the turn from the object's frame to the shape's.
struct ShapeDims {
    ShapeKind kind = ShapeKind::box;
    glm::vec3 half{0.5f};      // box
    float radius = 0.0f;       // sphere, capsule
    float half_height = 0.0f;  // capsule: half the distance between the centres of its ends
    glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
    bool operator==(const ShapeDims&) const = default;
};
ShapeDims dims_of(const ColliderShape& shape, glm::vec3 scale);
std::unique_ptr<btCollisionShape> make_shape(const ShapeDims& dims);
// A ray in the shape's frame: the distance and the outward normal of a hit from outside.
bool ray_shape(const ShapeDims& dims, glm::vec3 origin, glm::vec3 direction, float max_distance,
               float& distance, glm::vec3& normal);

}  // namespace engine::physics_detail
