/*
 * Looks a type up by name in the registry and works through its registered fields and operations,
 * so callers need no header of the target class. Nothing is cached here: each use searches again,
 * so a component that appears later is found by the next call.
 */
#include "game/mission/singletons.hpp"

#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/registry.hpp"

namespace game::late_bound {

namespace {
const engine::TypeInfo* type_named(std::string_view type) {
    return engine::TypeRegistry::get().find(type);
}
}  // namespace

engine::Component* find(std::string_view type) {
    const engine::TypeInfo* info = type_named(type);
    if (!info) return nullptr;
    if (info->single_instance) {
        // A type may publish an instance function that returns null; the search then goes on to
        // the scene.
        if (engine::Component* published = info->single_instance()) return published;
    }
    engine::Engine* world = engine::Engine::current();
    return world ? world->find_component(*info) : nullptr;
}

bool call(std::string_view type, std::string_view operation) {
    const engine::TypeInfo* info = type_named(type);
    if (!info) return false;
    const engine::OperationInfo* op = info->operation(operation);
    // An operation that takes an argument is refused here, because invoke below passes only an
    // empty Value.
    if (!op || op->arg != engine::ArgKind::none) return false;
    engine::Component* target = find(type);
    if (!target) return false;
    op->invoke(*target, engine::Value());
    return true;
}

engine::Value get(std::string_view type, std::string_view field) {
    const engine::TypeInfo* info = type_named(type);
    if (!info) return {};
    const engine::FieldInfo* f = info->field(field);
    if (!f) return {};
    // Static fields are read before the component search, so they work with no scene loaded.
    if (f->is_static) return f->get(nullptr);
    engine::Component* owner = find(type);
    return owner ? f->get(owner) : engine::Value();
}

bool set(std::string_view type, std::string_view field, const engine::Value& value) {
    const engine::TypeInfo* info = type_named(type);
    if (!info) return false;
    const engine::FieldInfo* f = info->field(field);
    if (!f || f->read_only) return false;
    engine::Component* owner = f->is_static ? nullptr : find(type);
    if (!f->is_static && !owner) return false;
    std::string error;
    // A missing type, field or owner fails silently above; only a value the field rejects reaches
    // the log.
    if (!f->set(owner, value, error)) {
        engine::log_error(std::string(type) + "." + std::string(field) + ": " + error);
        return false;
    }
    return true;
}

}  // namespace game::late_bound
