#pragma once
// Calls into actors that the director works with but that may not exist in this build or
// this scene (the police car's arrest handling, the helicopter rig, the cinematic trigger,
// the settings screen, the weapon kit's gun). They are reached by their registered type
// name: the type's published single instance, else its first component in the scene.
// A type that is not registered, or has no component, makes every call a quiet no-op, so
// the director runs the same whether or not those actors have landed.
#include <string_view>

#include "engine/core/value.hpp"

namespace engine {
class Component;
}

namespace game::late_bound {

// The component the director means by `type`, or nullptr.
engine::Component* find(std::string_view type);

// Runs `operation` (one taking no argument) of that component. False when the type, its
// component or the operation is missing.
bool call(std::string_view type, std::string_view operation);

// Reads a field: a static one needs no component. Null when anything is missing.
engine::Value get(std::string_view type, std::string_view field);

// Writes a field (static or of the component). False when anything is missing or the value
// does not fit; a mismatch is written to the log.
bool set(std::string_view type, std::string_view field, const engine::Value& value);

}  // namespace game::late_bound
