// The statics' batches. Bullet's passes over its objects (bounds, islands, kinematic state) see
// a few dozen objects for a whole city instead of thousands, and a body meets only the regions
// its box reaches; the compound's own tree finds the children it overlaps, and a contact names
// its child, so events still name the collider.
//
// A collider joins the region its box's centre lies in, as a child of that region's compound
// placed where its own object is. Bullet fills a freed child index with the last child, and the
// children list follows it, so a child index always names its collider. Joining and leaving
// only mark the batch; refresh() then works out each changed batch's bounds once, and puts it
// out of the world and in again only when the layers it holds changed, so the broadphase judges
// its pairs anew. A static that moves leaves its batch for an object of its own (the world sees
// to that); one wider than a region (a ground slab) never joins one.
#include "engine/physics/static_batches.hpp"

#include <cmath>

namespace engine::physics_detail {

bool StaticBatches::join(ColliderEntry& e) {
    btVector3 lo, hi;
    e.shape->getAabb(e.own.object->getWorldTransform(), lo, hi);
    if (hi.x() - lo.x() > region || hi.z() - lo.z() > region) return false;
    const btVector3 centre = (lo + hi) * 0.5f;
    const float x = std::floor(centre.x() / region);
    const float z = std::floor(centre.z() / region);
    if (!(std::fabs(x) < 1e9f && std::fabs(z) < 1e9f)) return false;  // far out, or not a number
    const auto cell = [](float v) {
        return static_cast<std::uint32_t>(static_cast<std::int32_t>(v));
    };
    const std::uint64_t key = (std::uint64_t{cell(x)} << 32) | cell(z);
    std::unique_ptr<StaticBatch>& slot = by_region_[key];
    if (!slot) {
        slot = std::make_unique<StaticBatch>();
        slot->shape = std::make_unique<btCompoundShape>(true);
        slot->object.setCollisionShape(slot->shape.get());
        slot->object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        slot->holder.batch = &slot->children;
        slot->object.setUserPointer(&slot->holder);
        slot->object.setUserIndex(kOurs);
    }
    StaticBatch& batch = *slot;
    e.batched.batch = &batch;
    e.batched.child = batch.shape->getNumChildShapes();
    batch.shape->addChildShape(e.own.object->getWorldTransform(), e.shape.get());
    batch.children.push_back(&e);
    mark_changed(batch);
    return true;
}

void StaticBatches::leave(ColliderEntry& e) {
    if (!e.batched.batch) return;
    StaticBatch& batch = *e.batched.batch;
    // Bullet moves the last child into the freed index.
    const auto index = static_cast<std::size_t>(e.batched.child);
    batch.shape->removeChildShapeByIndex(e.batched.child);
    if (index + 1 != batch.children.size()) {
        batch.children[index] = batch.children.back();
        batch.children[index]->batched.child = e.batched.child;
    }
    batch.children.pop_back();
    e.batched = BatchSeat{};
    mark_changed(batch);
}

void StaticBatches::mark_changed(StaticBatch& batch) {
    if (!batch.changed) changed_.push_back(&batch);
    batch.changed = true;
}

bool StaticBatches::refresh(std::uint64_t next_step) {
    if (changed_.empty()) return false;
    for (StaticBatch* batch : changed_) {
        batch->changed = false;
        batch->holder.placed_for = next_step;
        std::uint32_t layers = 0, collides = 0;
        for (const ColliderEntry* e : batch->children) {
            layers |= layer_bit(e->layer);
            collides |= collision_row(e->layer);
        }
        if (batch->children.empty()) {
            if (batch->in_world) world_.removeCollisionObject(&batch->object);
            batch->in_world = false;
            continue;
        }
        batch->shape->recalculateLocalAabb();
        if (batch->in_world && layers == batch->holder.layers &&
            collides == batch->holder.collides) {
            world_.updateSingleAabb(&batch->object);  // its pairs stand; only its box is new
            continue;
        }
        // New layers: out and in again, so the broadphase judges its pairs anew.
        if (batch->in_world) world_.removeCollisionObject(&batch->object);
        batch->holder.layers = layers;
        batch->holder.collides = collides;
        world_.addCollisionObject(&batch->object, btBroadphaseProxy::DefaultFilter,
                                  btBroadphaseProxy::AllFilter);
        batch->object.forceActivationState(ISLAND_SLEEPING);
        batch->in_world = true;
    }
    changed_.clear();
    return true;
}

void StaticBatches::leave_world() {
    for (auto& [key, batch] : by_region_) {
        if (batch->in_world) world_.removeCollisionObject(&batch->object);
        batch->in_world = false;
    }
}

}  // namespace engine::physics_detail
