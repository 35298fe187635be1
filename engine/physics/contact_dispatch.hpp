#pragma once
// Delivery of contact and trigger events to components: the physics world's events after each
// step and the automation console's injected ones both go through here.
//
// Rules, for each side of an event:
// - it reaches the side's object and, when another, the object of the Rigidbody that owns the
//   side's collider;
// - on each of those objects every created component hears it, disabled ones too (as engines
//   of this kind do), in component order;
// - an object hears nothing while it, or an ancestor, is inactive or being destroyed. So when
//   an object is deactivated or destroyed, the end and exit events of its pairs reach only the
//   other side, and nothing ever reaches a destroyed object;
// - side a (the volume side of a trigger event) hears first, then side b.
// A contact tells each side the other side's object, the contact point, and the normal pointing
// from the other side towards it. A trigger event tells each side the other side's object.
#include <glm/vec3.hpp>

namespace engine {

class SceneObject;

// Injected events, delivered as given whatever came before. The owning body's object is found
// from the hierarchy as the world finds it: the nearest active Rigidbody on the object or an
// ancestor. Without a point, the contact lies halfway between the two objects.
void dispatch_contact(SceneObject& a, SceneObject& b, bool begin);
void dispatch_contact(SceneObject& a, SceneObject& b, bool begin, glm::vec3 point,
                      glm::vec3 normal_towards_a);
void dispatch_trigger(SceneObject& volume_side, SceneObject& other, bool enter);

// One side of an event as the world knows it: the collider's object and the owning body's object
// (nullptr when static, or the same object).
struct EventSide {
    SceneObject* object = nullptr;
    SceneObject* body_object = nullptr;
};
EventSide event_side_of(SceneObject& object);
void deliver_contact(EventSide a, EventSide b, bool begin, glm::vec3 point,
                     glm::vec3 normal_towards_a);
void deliver_trigger(EventSide volume_side, EventSide other, bool enter);
// True when the object may hear events: it and all its ancestors active and not being destroyed.
bool can_hear_events(const SceneObject& object);

}  // namespace engine
