// One physics step.
//
// Before Bullet steps, placements flow from the scene into Bullet: static colliders and triggers
// whose objects moved are put where their objects are (only what the engine listed as changed,
// and what lies below it, is looked at), kinematic bodies follow their objects,
// a dynamic body whose object was placed by hand is teleported, and a body's colliders follow
// their objects below it. After the step, placements flow back: every awake dynamic body writes
// its object's world position and rotation, and the triggers it carries follow. Then the
// touching pairs find and dispatch the step's events (touching_pairs.cpp).
#include <algorithm>
#include <unordered_set>

#include "engine/core/object.hpp"
#include "engine/physics/world_impl.hpp"

namespace engine {

using namespace physics_detail;

void PhysicsWorld::simulate(double step) {
    if (!(step > 0.0)) return;
    Impl& w = *impl_;
    w.flush();
    w.sync_in();
    w.in_step = true;
    w.world.stepSimulation(static_cast<btScalar>(step), 0);  // exactly one step of this length
    w.in_step = false;
    ++w.step_count;
    w.queries.bodies_changed();
    w.sync_out();
    w.touching.step_finished(w.dispatcher);
}

void PhysicsWorld::object_going(SceneObject& object) {
    impl_->object_going(object);
}

void PhysicsWorld::Impl::sync_own(ColliderEntry& e) {
    // Most statics never move: nothing along their ancestry was touched since last time.
    const std::uint64_t stamp = chain_stamp(*e.object);
    if (stamp != kUnseen && stamp == e.own.seen_stamp && e.object->layer() == e.layer) return;
    const Placement p = world_placement(*e.object);
    if (p.chain !=
        e.own.seen.chain) {  // moved to another parent: it may belong to another body now
        e.dirty = owners_dirty = structure_dirty = true;
        return;
    }
    if (e.object->layer() != e.layer || p.scale != e.own.seen.scale) {
        e.dirty = structure_dirty = true;
        return;
    }
    e.own.seen_stamp = stamp;
    if (p == e.own.seen) return;
    e.moved_at_step = step_count + 1;
    if (e.batched.batch) {  // its first move: out of the batch, into an object of its own
        e.dirty = structure_dirty = true;
        wake_bodies_touching(e);
        return;
    }
    e.own.seen = p;
    place_own(e, p);
    world.updateSingleAabb(e.own.object.get());
    queries.static_moved(e);                // the loose list has it until it has rested a while
    if (!e.owner) wake_bodies_touching(e);  // what rested on a moved static must notice
}

void PhysicsWorld::Impl::sync_in() {
    // Colliders with objects of their own are visited only where something changed: below
    // each object the engine lists as moved, re-parented or put on another layer.
    self.engine().take_changed(changed);
    for (SceneObject* moved : changed) {
        walk_stack.clear();
        walk_stack.push_back(moved);
        while (!walk_stack.empty()) {
            SceneObject* o = walk_stack.back();
            walk_stack.pop_back();
            for (auto [it, end] = colliders_on.equal_range(o); it != end; ++it)
                if (it->second->placed()) sync_own(*it->second);
            for (SceneObject* child : o->children()) walk_stack.push_back(child);
        }
    }
    for (auto& bp : bodies) {
        BodyEntry& b = *bp;
        if (!b.in_world) continue;
        const std::uint64_t stamp = chain_stamp(*b.object);
        const bool unmoved = stamp != kUnseen && stamp == b.seen_stamp;
        const Placement p = unmoved ? b.seen : world_placement(*b.object);
        if (p.chain != b.seen.chain) owners_dirty = structure_dirty = true;
        if (p.scale != b.seen.scale) {
            b.dirty = structure_dirty = true;
            continue;
        }
        b.seen_stamp = stamp;
        if (p != b.seen) {
            b.seen = p;
            const btTransform t = body_transform(b, p);
            b.body->setWorldTransform(t);
            b.holder.placed_for = step_count + 1;
            if (!b.kinematic_built) {
                // Placed by hand: a teleport. A kinematic body keeps its old interpolation
                // placement, from which Bullet derives its velocity.
                b.body->setInterpolationWorldTransform(t);
                b.body->activate(true);
            }
            // A teleport wakes a dynamic body, whose box Bullet refreshes before it looks for
            // pairs; a kinematic body's box is ours to keep.
            if (b.kinematic_built) world.updateSingleAabb(b.body.get());
        }
        for (ColliderEntry* e : b.solids) {
            if (!e) continue;
            const std::uint64_t below = chain_stamp(*e->object, b.object);
            if (below != kUnseen && below == e->part.relative_stamp &&
                e->object->layer() == e->layer)
                continue;
            const Placement rel = relative_placement(*e->object, *b.object);
            if (!rel.below ||
                rel.chain != e->part.relative.chain) {  // re-parented: owner and frame anew
                b.dirty = owners_dirty = structure_dirty = true;
                continue;
            }
            if (e->object->layer() != e->layer || rel.scale != e->part.relative.scale) {
                b.dirty = structure_dirty = true;
                continue;
            }
            e->part.relative_stamp = below;
            if (rel == e->part.relative) continue;
            e->part.relative = rel;
            const glm::vec3 in_object =
                rel.position + rel.rotation * (rel.scale * e->collider->center());
            e->part.local = btTransform(bt(rel.rotation * e->dims.turn),
                                        bt(b.seen.scale * in_object - b.com_offset));
            static_cast<btCompoundShape*>(b.shape.get())
                ->updateChildTransform(e->part.child, e->part.local, true);
            b.body->activate(true);
            b.holder.placed_for = step_count + 1;
            if (b.kinematic_built) world.updateSingleAabb(b.body.get());
        }
    }
    if (structure_dirty) flush();
}

void PhysicsWorld::Impl::sync_out() {
    for (auto& bp : bodies) {
        BodyEntry& b = *bp;
        if (!b.in_world || b.kinematic_built || !b.body->isActive()) continue;
        const btTransform& t = b.body->getWorldTransform();
        const glm::quat rotation = gl(t.getRotation());
        b.object->set_rotation(rotation);
        b.object->set_position(gl(t.getOrigin()) - rotation * b.com_offset);
        b.seen = world_placement(*b.object);
        b.seen_stamp = chain_stamp(*b.object);  // our own write is no move by anyone else
        world.updateSingleAabb(b.body.get());   // queries between steps see where it is now
        for (ColliderEntry* e : b.triggers) {
            const Placement p = world_placement(*e->object);
            if (!e->own.in_world || p.chain != e->own.seen.chain || p.scale != e->own.seen.scale)
                continue;
            e->own.seen = p;
            e->own.seen_stamp = chain_stamp(*e->object);
            place_own(*e, p);
            world.updateSingleAabb(e->own.object.get());
        }
    }
}

void PhysicsWorld::Impl::wake_bodies_touching(const ColliderEntry& e) {
    touching.for_each_partner(e, [](const ColliderEntry& other) {
        if (other.owner) other.owner->body->activate(true);
    });
}

void PhysicsWorld::scene_unloading() {
    impl_->drop_pairs_of_unloaded();
}

// Bullet forgets an object's broadphase pairs by walking all of its pairs, once for every object
// that leaves: quadratic when a scene's worth of touching bodies goes. Before an unload the pairs
// of everything that goes are dropped in one walk, so each object's own walk finds only the
// survivors' pairs.
void PhysicsWorld::Impl::drop_pairs_of_unloaded() {
    auto going = [](const SceneObject* o) {
        while (o->parent()) o = o->parent();
        return !o->survives_scene_loads();
    };
    struct Purge : btOverlapCallback {
        std::unordered_set<const btBroadphaseProxy*> proxies;
        bool processOverlap(btBroadphasePair& pair) override {
            return proxies.count(pair.m_pProxy0) || proxies.count(pair.m_pProxy1);
        }
    } purge;
    for (auto& b : bodies)
        if (b->in_world && b->body->getBroadphaseHandle() && going(b->object))
            purge.proxies.insert(b->body->getBroadphaseHandle());
    for (auto& c : colliders)
        if (c->own.in_world && c->own.object->getBroadphaseHandle() && going(c->object))
            purge.proxies.insert(c->own.object->getBroadphaseHandle());
    if (purge.proxies.empty()) return;
    world.getPairCache()->processAllOverlappingPairs(&purge, &dispatcher);
}

void PhysicsWorld::Impl::object_going(SceneObject& object) {
    std::vector<Event> ends;
    touching.end_pairs_of(object, ends);
    // Its colliders and body leave now: a destroyed object stays until the end of the frame,
    // and further steps of this frame must not see it.
    for (const auto& c : object.components()) {
        if (auto* collider = dynamic_cast<Collider*>(c.get())) {
            if (ColliderEntry* e = entry(*collider)) {
                touching.end_pairs_of(*e, ends);
                drop(e);
            }
        } else if (auto* body = dynamic_cast<Rigidbody*>(c.get())) {
            if (BodyEntry* b = entry(*body)) drop(b);
        }
    }
    touching.dispatch(ends);
}

}  // namespace engine
