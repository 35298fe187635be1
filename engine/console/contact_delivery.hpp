#pragma once
// Contact and trigger events delivered to both sides, in one place: each created component
// of the first object hears of the second, then each of the second hears of the first.
// Disabled components hear too, as they do of a physics step's events; components whose
// creation never ran (their object was never active) do not.
//
// The console injects events through these; the physics dispatch is to use the same
// functions once it exists (and may then move them next to it).
namespace engine {

class SceneObject;

// A solid contact beginning (begin = true) or ending between a and b.
void deliver_contact(SceneObject& a, SceneObject& b, bool begin);
// a entering (enter = true) or leaving b's trigger volume; both sides are told.
void deliver_trigger(SceneObject& a, SceneObject& b, bool enter);

}  // namespace engine
