#pragma once
// The physics world's records (not for other folders): one for each joined collider and body,
// and the holder every Bullet object of ours points at. A record's parts are grouped by who
// keeps them, so that the static batches, the query tree and the bodies each change only their
// own seat.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/world_geometry.hpp"

namespace engine {
class Collider;
class Rigidbody;
class SceneObject;
}  // namespace engine

namespace engine::physics_detail {

inline std::uint32_t layer_bit(int layer) {
    return 1u << static_cast<unsigned>(layer & 31);
}
// The layers a collider on `layer` may collide with, as the project's matrix says now, and a
// number that changes whenever the matrix does.
std::uint32_t collision_row(int layer);
std::uint64_t layer_matrix_revision();

// Marks our Bullet objects and shapes, whose user pointers are ours to read.
constexpr int kOurs = 0x50687973;

struct ColliderEntry;
struct BodyEntry;
struct StaticBatch;

// The user pointer of every Bullet object we make: what it holds, for the pair filter and queries.
struct Holder {
    ColliderEntry* single = nullptr;  // a static collider's or a trigger's own object
    BodyEntry* body = nullptr;        // the owning body (for a body's compound: that body)
    const std::vector<ColliderEntry*>* batch = nullptr;  // the statics' batch: its children
    std::uint32_t layers = 0;                            // bit per layer of the colliders held
    std::uint32_t collides = 0;                          // layers those may collide with
    std::uint64_t placed_for = 0;  // the step before which it was last placed or rebuilt
};
inline const Holder* holder_of(const btCollisionObject* object) {
    return object && object->getUserIndex() == kOurs
               ? static_cast<const Holder*>(object->getUserPointer())
               : nullptr;
}

// A collider's Bullet object of its own. Static colliders and triggers are in the world through
// it, except a solid static that never moved: that is a child of its region's batch, and its own
// object then only holds its placement.
struct OwnObject {
    std::unique_ptr<btCollisionObject> object;
    Holder holder;
    bool in_world = false;
    Placement seen;                      // the placement last given to Bullet
    std::uint64_t seen_stamp = kUnseen;  // chain_stamp when `seen` was checked
};

// Its place among a batch's children (kept by StaticBatches).
struct BatchSeat {
    StaticBatch* batch = nullptr;
    int child = -1;  // its index among the batch's children
};

// A body's solid collider is a child of the body's compound, placed in the body's frame.
struct BodyPart {
    int child = -1;
    btTransform local = btTransform::getIdentity();
    Placement relative;                      // its object below the body's object, last seen
    std::uint64_t relative_stamp = kUnseen;  // chain_stamp up to the body when last checked
};

// Where ray queries find a static (kept by QueryTree).
struct QuerySeat {
    int tree_item = -1;   // its item in the tree, or -1 (new, recently moved, or not static)
    int loose_slot = -1;  // outside the tree: the index of its loose item, or -1
};

struct ColliderEntry {
    Collider* collider = nullptr;
    SceneObject* object = nullptr;
    std::uint64_t id = 0;
    std::size_t slot = 0;        // index in Impl::colliders
    BodyEntry* owner = nullptr;  // nullptr: static
    std::size_t owned_slot = 0;  // index in owner->owned
    // As last built
    bool trigger = false;
    int layer = 0;
    bool dirty = true;  // must be rebuilt before the next step or query
    ShapeDims dims;
    std::unique_ptr<btCollisionShape> shape;
    std::uint64_t moved_at_step = 0;  // 0: never moved

    OwnObject own;
    BatchSeat batched;
    BodyPart part;
    QuerySeat query;
    bool placed() const { return own.in_world || batched.batch; }
};

struct BodyEntry {
    Rigidbody* rigidbody = nullptr;
    SceneObject* object = nullptr;
    std::size_t slot = 0;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCollisionShape> shape;  // compound, or empty when it has no solid collider
    std::vector<ColliderEntry*> solids;  // compound children in order; nullptr once one has left
    std::vector<ColliderEntry*> triggers;
    std::vector<ColliderEntry*> owned;  // every collider it owns, in no order
    std::vector<std::unique_ptr<btCollisionShape>>
        retired;  // shapes of left children, freed at rebuild
    Holder holder;
    bool in_world = false;
    bool dirty = true;
    bool kinematic_built = false;
    Placement seen;  // the object's placement given to or taken from Bullet last
    std::uint64_t seen_stamp = kUnseen;  // chain_stamp when `seen` was checked
    glm::vec3 com_offset{0.0f};          // centre of mass in the object's frame, scaled
};

}  // namespace engine::physics_detail
