// Touching pairs and their events.
//
// After a step, every contact manifold with a point no more than touch_slop apart makes its two
// colliders touch; its deepest point stands for it, and a compound's point names its child, so
// the pair names the collider, not the Bullet object. Pairs need a body on one side and are not
// two parts of one body. One pair may come from several manifolds (compound children): its
// deepest point is kept. The step's pairs are sorted by (lower id, higher id), and one merge
// with the last step's list yields the begins (new pairs) and ends (vanished ones); a pair that
// turned from contact to trigger or back ends and begins again. Events are sorted by (kind,
// lower id, higher id), kinds in the order contact end, trigger exit, contact begin, trigger
// enter, and handed to contact_dispatch.
//
// A pair is announced once its begin was delivered: a pair that ends before that (a handler
// deactivated one side) ends silently, and a begin whose pair is gone by its turn is dropped.
#include "engine/physics/touching_pairs.hpp"

#include <algorithm>

#include "engine/physics/physics_world.hpp"

namespace engine::physics_detail {

namespace {

bool pair_less(const Pair& x, const Pair& y) {
    return x.lo != y.lo ? x.lo < y.lo : x.hi < y.hi;
}

bool is_begin(EventKind k) {
    return k == EventKind::contact_begin || k == EventKind::trigger_enter;
}

Event make_event(EventKind kind, const Pair& p) {
    return Event{kind,
                 p,
                 ObjectRef(p.side_a.object),
                 ObjectRef(p.side_a.body_object),
                 ObjectRef(p.side_b.object),
                 ObjectRef(p.side_b.body_object)};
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

void TouchingPairs::collect(const btCollisionDispatcher& dispatcher) {
    found_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        const Holder* h0 = holder_of(m->getBody0());
        const Holder* h1 = holder_of(m->getBody1());
        if (!h0 || !h1) continue;
        const btManifoldPoint* deepest = nullptr;
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            if (pt.getDistance() <= PhysicsWorld::touch_slop &&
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
        found_.push_back(p);
    }
    std::sort(found_.begin(), found_.end(), [](const Pair& x, const Pair& y) {
        return pair_less(x, y) || (!pair_less(y, x) && x.distance < y.distance);
    });
    found_.erase(
        std::unique(found_.begin(), found_.end(),
                    [](const Pair& x, const Pair& y) { return x.lo == y.lo && x.hi == y.hi; }),
        found_.end());
}

void TouchingPairs::step_finished(const btCollisionDispatcher& dispatcher) {
    collect(dispatcher);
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
    // Pairs ended early since the last step are gone already.
    if (ended_) {
        touching_.erase(std::remove_if(touching_.begin(), touching_.end(),
                                       [](const Pair& p) { return p.ended; }),
                        touching_.end());
        ended_ = 0;
    }
    std::size_t i = 0, j = 0;
    while (i < touching_.size() || j < found_.size()) {
        if (j == found_.size() || (i < touching_.size() && pair_less(touching_[i], found_[j]))) {
            end(touching_[i++]);
        } else if (i == touching_.size() || pair_less(found_[j], touching_[i])) {
            begin(found_[j++]);
        } else {
            Pair& before = touching_[i++];
            Pair& now = found_[j++];
            if (before.trigger != now.trigger ||
                !before.announced) {  // a collider turned trigger or back
                end(before);
                begin(now);
            } else {
                now.announced = true;
            }
        }
    }
    touching_.swap(found_);
    by_side_.clear();
    indexed_ = false;
    dispatch(events);
}

void TouchingPairs::take(const void* key, std::vector<Event>& ends) {
    if (touching_.size() == ended_) return;
    if (!indexed_) {
        by_side_.reserve(touching_.size() * 4);
        for (std::size_t i = 0; i < touching_.size(); ++i) {
            const Pair& p = touching_[i];
            const void* sides[6] = {p.a,
                                    p.b,
                                    p.side_a.object,
                                    p.side_a.body_object,
                                    p.side_b.object,
                                    p.side_b.body_object};
            for (int s = 0; s < 6; ++s) {
                if (!sides[s] || std::find(sides, sides + s, sides[s]) != sides + s) continue;
                by_side_.emplace(sides[s], i);
            }
        }
        indexed_ = true;
    }
    for (auto [it, last] = by_side_.equal_range(key); it != last; ++it) {
        Pair& p = touching_[it->second];
        if (p.ended) continue;
        p.ended = true;
        ++ended_;
        if (p.announced)
            ends.push_back(
                make_event(p.trigger ? EventKind::trigger_exit : EventKind::contact_end, p));
    }
}

void TouchingPairs::end_pairs_of(const ColliderEntry& e, std::vector<Event>& ends) {
    take(&e, ends);
}

void TouchingPairs::end_pairs_of(const SceneObject& object, std::vector<Event>& ends) {
    take(&object, ends);
}

void TouchingPairs::dispatch(std::vector<Event>& events) {
    std::stable_sort(events.begin(), events.end(), [](const Event& x, const Event& y) {
        if (x.kind != y.kind) return x.kind < y.kind;
        return pair_less(x.pair, y.pair);
    });
    for (Event& ev : events) {
        const Pair& p = ev.pair;
        if (is_begin(ev.kind)) {
            // A handler may have ended the pair already (by deactivating one side): then it never
            // began.
            auto it = std::lower_bound(touching_.begin(), touching_.end(), p, pair_less);
            if (it == touching_.end() || it->lo != p.lo || it->hi != p.hi || it->ended ||
                it->announced || it->trigger != p.trigger)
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

}  // namespace engine::physics_detail
