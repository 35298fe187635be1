/*
 * Turns one contact or trigger between two objects into handler calls on the components of both
 * sides. The dispatch functions work out each side from the object hierarchy and pass it to the
 * deliver functions, which callers with ready-made sides can use directly. Those wrap both sides
 * in handles before the first handler runs, because handlers may change or free objects on the
 * way.
 */
#include "engine/physics/contact_dispatch.hpp"

#include <glm/geometric.hpp>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/physics/rigidbody.hpp"

namespace engine {

bool can_hear_events(const SceneObject& object) {
    if (object.is_null_stand_in()) return false;
    for (const SceneObject* o = &object; o; o = o->parent())
        if (!o->active_in_hierarchy() || o->destroying()) return false;
    return true;
}

EventSide event_side_of(SceneObject& object) {
    EventSide side{&object, nullptr};
    // The climb starts at the object itself, so body_object equals object when the active body
    // sits right there.
    for (SceneObject* o = &object; o && !side.body_object; o = o->parent()) {
        for (const auto& c : o->components()) {
            auto* body = dynamic_cast<Rigidbody*>(c.get());
            if (body && body->active_and_enabled()) {
                side.body_object = o;
                break;
            }
        }
    }
    return side;
}

namespace {

// Every created component of the object hears it while the object can hear: a handler that
// deactivates or destroys its own object stops the rest. Handles guard against a handler that
// frees objects outright (a scene loaded from inside a handler).
template <class Call>
void deliver_to(SceneObject* object, const Call& call) {
    if (!object) return;
    ObjectRef guard(object);
    std::vector<ComponentHandle> components;
    components.reserve(object->components().size());
    // Handlers may add or remove components, so the loop runs over a copy of the list; components
    // added meanwhile miss this event.
    for (const auto& c : object->components()) components.emplace_back(c.get());
    for (const ComponentHandle& handle : components) {
        SceneObject* live = guard.get();
        if (!live || !can_hear_events(*live)) return;
        Component* c = handle.get();
        if (c && c->created()) call(*c);
    }
}

struct GuardedSide {
    ObjectRef object, body_object;
    explicit GuardedSide(EventSide s) : object(s.object), body_object(s.body_object) {}
};

template <class Call>
void deliver_side(const GuardedSide& side, const Call& call) {
    SceneObject* object = side.object.get();
    SceneObject* body = side.body_object.get();
    deliver_to(object, call);
    // A body on the collider's own object was served by the call above; without this test its
    // components would hear the event twice.
    if (body && body != object) deliver_to(body, call);
}

}  // namespace

void deliver_contact(EventSide a, EventSide b, bool begin, glm::vec3 point,
                     glm::vec3 normal_towards_a) {
    const GuardedSide sa(a), sb(b);
    auto hear = [&](const GuardedSide& self, const GuardedSide& other, glm::vec3 normal) {
        SceneObject* other_object = other.object.get();
        // When the first side's handlers freed their own object, the second side hears nothing, as
        // there is no object left to name.
        if (!other_object) return;
        const ContactInfo info{other_object, point, normal};
        deliver_side(self, [&](Component& c) {
            if (begin)
                c.on_contact_begin(info);
            else
                c.on_contact_end(info);
        });
    };
    hear(sa, sb, normal_towards_a);
    hear(sb, sa, -normal_towards_a);
}

void deliver_trigger(EventSide volume_side, EventSide other, bool enter) {
    const GuardedSide sv(volume_side), so(other);
    auto hear = [&](const GuardedSide& self, const GuardedSide& them) {
        SceneObject* them_object = them.object.get();
        if (!them_object) return;
        deliver_side(self, [&](Component& c) {
            if (enter)
                c.on_trigger_enter(*them_object);
            else
                c.on_trigger_exit(*them_object);
        });
    };
    hear(sv, so);
    hear(so, sv);
}

void dispatch_contact(SceneObject& a, SceneObject& b, bool begin) {
    const glm::vec3 pa = a.position(), pb = b.position();
    const glm::vec3 apart = pa - pb;
    const float length = glm::length(apart);
    // Objects at the same place give no direction, and dividing by a zero length would yield NaN,
    // so up is used. With a at (0,2,0) and b at the origin, length is 2 and both normal and
    // midpoint are (0,1,0); b is told (0,-1,0).
    const glm::vec3 normal = length > 1e-6f ? apart / length : glm::vec3(0.0f, 1.0f, 0.0f);
    dispatch_contact(a, b, begin, (pa + pb) * 0.5f, normal);
}

void dispatch_contact(SceneObject& a, SceneObject& b, bool begin, glm::vec3 point,
                      glm::vec3 normal_towards_a) {
    deliver_contact(event_side_of(a), event_side_of(b), begin, point, normal_towards_a);
}

void dispatch_trigger(SceneObject& volume_side, SceneObject& other, bool enter) {
    deliver_trigger(event_side_of(volume_side), event_side_of(other), enter);
}

}  // namespace engine
