#pragma once
// Solid statics that never moved, gathered by region: each region's are the children of one
// compound shape in one Bullet object (static_batches.cpp says how).
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/physics/world_entries.hpp"

namespace engine::physics_detail {

struct StaticBatch {
    std::unique_ptr<btCompoundShape> shape;
    btCollisionObject object;
    Holder holder;
    std::vector<ColliderEntry*> children;  // by child index
    bool in_world = false;
    bool changed = false;  // children came or went since Bullet last saw its bounds
};

class StaticBatches {
public:
    static constexpr float region = 64.0f;  // the side of a region, on the ground plane

    explicit StaticBatches(btCollisionWorld& world) : world_(world) {}
    StaticBatches(const StaticBatches&) = delete;
    StaticBatches& operator=(const StaticBatches&) = delete;

    // Makes the collider, placed where its own object is, a child of its region's batch; false
    // when it stays out (wider than a region, or too far out to have one).
    bool join(ColliderEntry& e);
    // Takes it out of its batch, if it is in one.
    void leave(ColliderEntry& e);
    // Gives Bullet the boxes of the batches whose children changed, marking them placed for
    // `next_step`; false when none had changed.
    bool refresh(std::uint64_t next_step);
    // Takes every batch out of Bullet's world, before the world goes.
    void leave_world();

private:
    void mark_changed(StaticBatch& batch);

    btCollisionWorld& world_;
    std::unordered_map<std::uint64_t, std::unique_ptr<StaticBatch>> by_region_;
    std::vector<StaticBatch*> changed_;
};

}  // namespace engine::physics_detail
