// One physics step and its events.
//
// Before Bullet steps, placements flow from the scene into Bullet: static colliders and triggers
// whose objects moved are put where their objects are (only what the engine listed as changed,
// and what lies below it, is looked at), kinematic bodies follow their objects,
// a dynamic body whose object was placed by hand is teleported, and a body's colliders follow
// their objects below it. After the step, placements flow back: every awake dynamic body writes
// its object's world position and rotation, and the triggers it carries follow.
//
// Touching pairs are read from Bullet's manifolds and kept sorted by (lower id, higher id);
// merging the step's list with the previous one yields the begins and ends, which are sorted by
// (kind, lower id, higher id) and dispatched in that order.
#include <algorithm>

#include "engine/core/object.hpp"
#include "engine/physics/world_impl.hpp"

namespace engine {

using namespace physics_detail;

namespace {

bool pair_less(const Pair& x, const Pair& y) {
    return x.lo != y.lo ? x.lo < y.lo : x.hi < y.hi;
}

ColliderEntry* collider_at(const Holder& h, int index) {
    if (h.single) return h.single;
    if (h.batch) {
        const auto& children = *h.batch;
        return index >= 0 && static_cast<std::size_t>(index) < children.size() ? children[index]
                                                                               : nullptr;
    }
    if (!h.body) return nullptr;
    const auto& solids = h.body->solids;
    if (index >= 0 && static_cast<std::size_t>(index) < solids.size()) return solids[index];
    return solids.size() == 1 ? solids[0] : nullptr;
}

EventSide side_of(const ColliderEntry& e) {
    return EventSide{e.object, e.owner ? e.owner->object : nullptr};
}

}  // namespace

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
    w.find_events();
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
        wake_bodies_touching(&e);
        return;
    }
    e.own.seen = p;
    place_own(e, p);
    world.updateSingleAabb(e.own.object.get());
    queries.static_moved(e);                 // the loose list has it until it has rested a while
    if (!e.owner) wake_bodies_touching(&e);  // what rested on a moved static must notice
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

void PhysicsWorld::Impl::wake_bodies_touching(const ColliderEntry* e) {
    for (const Pair& p : touching) {
        if (p.a != e && p.b != e) continue;
        const ColliderEntry* other = p.a == e ? p.b : p.a;
        if (other->owner) other->owner->body->activate(true);
    }
}

void PhysicsWorld::Impl::collect_touching() {
    found.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        const Holder* h0 = holder_of(m->getBody0());
        const Holder* h1 = holder_of(m->getBody1());
        if (!h0 || !h1) continue;
        // The deepest point stands for the manifold; a compound's points name their child.
        const btManifoldPoint* deepest = nullptr;
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            if (pt.getDistance() <= touch_slop &&
                (!deepest || pt.getDistance() < deepest->getDistance()))
                deepest = &pt;
        }
        if (!deepest) continue;
        ColliderEntry* c0 = collider_at(*h0, deepest->m_index0);
        ColliderEntry* c1 = collider_at(*h1, deepest->m_index1);
        if (!c0 || !c1 || c0 == c1) continue;
        if (!c0->owner && !c1->owner) continue;             // needs a body on one side
        if (c0->owner && c0->owner == c1->owner) continue;  // parts of one body
        const bool swap = c1->id < c0->id;
        Pair p;
        p.a = swap ? c1 : c0;
        p.b = swap ? c0 : c1;
        p.lo = p.a->id;
        p.hi = p.b->id;
        p.trigger = p.a->trigger || p.b->trigger;
        p.a_is_volume = p.a->trigger;
        p.side_a = side_of(*p.a);
        p.side_b = side_of(*p.b);
        p.point = gl((deepest->getPositionWorldOnA() + deepest->getPositionWorldOnB()) * 0.5f);
        const glm::vec3 towards_body0 =
            gl(deepest->m_normalWorldOnB);  // Bullet's normal points from B to A
        p.normal = swap ? -towards_body0 : towards_body0;
        p.distance = deepest->getDistance();
        found.push_back(p);
    }
    // One pair may come from several manifolds (compound children): keep its deepest point.
    std::sort(found.begin(), found.end(), [](const Pair& x, const Pair& y) {
        return pair_less(x, y) || (!pair_less(y, x) && x.distance < y.distance);
    });
    found.erase(
        std::unique(found.begin(), found.end(),
                    [](const Pair& x, const Pair& y) { return x.lo == y.lo && x.hi == y.hi; }),
        found.end());
}

void PhysicsWorld::Impl::find_events() {
    collect_touching();
    std::vector<Event> events;
    auto end = [&](const Pair& p) {
        if (p.announced)
            events.push_back(
                make_event(p.trigger ? EventKind::trigger_exit : EventKind::contact_end, p));
    };
    auto begin = [&](Pair& p) {
        p.announced = false;
        events.push_back(
            make_event(p.trigger ? EventKind::trigger_enter : EventKind::contact_begin, p));
    };
    std::size_t i = 0, j = 0;
    while (i < touching.size() || j < found.size()) {
        if (j == found.size() || (i < touching.size() && pair_less(touching[i], found[j]))) {
            end(touching[i++]);
        } else if (i == touching.size() || pair_less(found[j], touching[i])) {
            begin(found[j++]);
        } else {
            Pair& before = touching[i++];
            Pair& now = found[j++];
            if (before.trigger != now.trigger ||
                !before.announced) {  // a collider turned trigger or back
                end(before);
                begin(now);
            } else {
                now.announced = true;
            }
        }
    }
    touching.swap(found);
    dispatch(events);
}

void PhysicsWorld::Impl::dispatch(std::vector<Event>& events) {
    std::stable_sort(events.begin(), events.end(), [](const Event& x, const Event& y) {
        if (x.kind != y.kind) return x.kind < y.kind;
        return pair_less(x.pair, y.pair);
    });
    for (Event& ev : events) {
        const Pair& p = ev.pair;
        if (is_begin(ev.kind)) {
            // A handler may have ended the pair already (by deactivating one side): then it never
            // began.
            auto it = std::lower_bound(touching.begin(), touching.end(), p, pair_less);
            if (it == touching.end() || it->lo != p.lo || it->hi != p.hi || it->announced ||
                it->trigger != p.trigger)
                continue;
            it->announced = true;
        }
        const EventSide a{ev.a_object.get(), ev.a_body.get()};
        const EventSide b{ev.b_object.get(), ev.b_body.get()};
        if (p.trigger) {
            const bool enter = ev.kind == EventKind::trigger_enter;
            if (p.a_is_volume)
                deliver_trigger(a, b, enter);
            else
                deliver_trigger(b, a, enter);
        } else {
            deliver_contact(a, b, ev.kind == EventKind::contact_begin, p.point, p.normal);
        }
    }
}

void PhysicsWorld::Impl::object_going(SceneObject& object) {
    std::vector<Event> ends;
    take_pairs(ends, [&object](const Pair& p) {
        return p.side_a.object == &object || p.side_a.body_object == &object ||
               p.side_b.object == &object || p.side_b.body_object == &object;
    });
    // Its colliders and body leave now: a destroyed object stays until the end of the frame,
    // and further steps of this frame must not see it.
    for (const auto& c : object.components()) {
        if (auto* collider = dynamic_cast<Collider*>(c.get())) {
            if (ColliderEntry* e = entry(*collider)) {
                take_pairs(ends, [e](const Pair& p) { return p.a == e || p.b == e; });
                drop(e);
            }
        } else if (auto* body = dynamic_cast<Rigidbody*>(c.get())) {
            if (BodyEntry* b = entry(*body)) drop(b);
        }
    }
    dispatch(ends);
}

}  // namespace engine
