#pragma once
// The colliders touching after each step, and the contact and trigger events found by comparing
// them with the last step's (touching_pairs.cpp says how).
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <glm/vec3.hpp>
#include <unordered_map>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/physics/contact_dispatch.hpp"
#include "engine/physics/world_entries.hpp"

namespace engine::physics_detail {

// Two colliders touching after a step; a has the lower id.
struct Pair {
    std::uint64_t lo = 0, hi = 0;
    ColliderEntry* a = nullptr;
    ColliderEntry* b = nullptr;
    EventSide side_a, side_b;
    bool trigger = false;
    bool a_is_volume = false;  // trigger pairs: a is the trigger (else b is)
    bool announced = false;    // its begin has been dispatched
    bool ended = false;        // ended early (a side left); skipped until the next step
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // from b towards a
    float distance = 0.0f;
};

enum class EventKind { contact_end, trigger_exit, contact_begin, trigger_enter };
// An event waiting for dispatch; the handles notice objects freed by a handler meanwhile.
struct Event {
    EventKind kind = EventKind::contact_end;
    Pair pair;
    ObjectRef a_object, a_body, b_object, b_body;
};

class TouchingPairs {
public:
    // After a step: reads the touching pairs from the dispatcher's manifolds and dispatches
    // the begins and ends against the last step's.
    void step_finished(const btCollisionDispatcher& dispatcher);

    // The pairs of a collider that leaves, or of an object that goes (as a collider's object or
    // as its body's object), end at once: they are forgotten, and the ends of those whose begin
    // was dispatched are added to `ends` for the caller to dispatch.
    void end_pairs_of(const ColliderEntry& e, std::vector<Event>& ends);
    void end_pairs_of(const SceneObject& object, std::vector<Event>& ends);

    // Delivers the events in order of (kind, lower id, higher id). A handler may change the
    // world; a begin whose pair has ended meanwhile is dropped.
    void dispatch(std::vector<Event>& events);

    // visit(other) for every collider touching `e`.
    template <class Visit>
    void for_each_partner(const ColliderEntry& e, const Visit& visit) const {
        for (const Pair& p : touching_) {
            if (p.ended || (p.a != &e && p.b != &e)) continue;
            visit(*(p.a == &e ? p.b : p.a));
        }
    }
    // visit(pair) for every touching pair.
    template <class Visit>
    void for_each(const Visit& visit) const {
        for (const Pair& p : touching_)
            if (!p.ended) visit(p);
    }
    std::size_t size() const { return touching_.size() - ended_; }

private:
    void collect(const btCollisionDispatcher& dispatcher);
    void take(const void* key, std::vector<Event>& ends);

    std::vector<Pair> touching_;  // sorted by (lo, hi); ended ones stay in place until the step
    std::size_t ended_ = 0;       // how many of them have ended
    std::vector<Pair> found_;     // scratch for the step's pairs
    // The pairs by each collider and object they name (the index into touching_), made when the
    // first pair is ended after a step, so a scene's unload costs one pass over the pairs.
    std::unordered_multimap<const void*, std::size_t> by_side_;
    bool indexed_ = false;
};

}  // namespace engine::physics_detail
