#include "game/actors/sniper/soldierhi.hpp"

// The ragdoll copy is made field by field through each component's registered description:
// the copy and its children are built inactive, every settable instance field is copied,
// and only then is the copy activated, so its components are created with the template's
// values. References inside the copy still point where the template's did.

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"

namespace {

constexpr double removal_delay = 0.75;

void copy_components(const engine::SceneObject& from, engine::SceneObject& to) {
    for (const auto& source : from.components()) {
        const engine::TypeInfo& type = source->type();
        engine::Component* copy = to.add_component(type);
        if (!copy) continue;
        for (const engine::FieldInfo& field : type.fields) {
            if (field.is_static || field.read_only) continue;
            std::string error;
            if (!field.set(copy, field.get(source.get()), error))
                engine::log_warning("soldierhi: ragdoll field " + type.name + "." + field.name +
                                    " not copied: " + error);
        }
        copy->set_enabled(source->enabled());
    }
}

engine::SceneObject* copy_tree(engine::Engine& world, const engine::SceneObject& from,
                               engine::SceneObject* parent) {
    engine::SceneObject* to = world.create_object(from.name(), parent);
    to->set_active(false);
    to->set_tag(from.tag());
    to->set_layer(from.layer());
    if (parent) {
        to->set_local_position(from.local_position());
        to->set_local_rotation(from.local_rotation());
    }
    to->set_local_scale(from.local_scale());
    copy_components(from, *to);
    for (const engine::SceneObject* child : from.children()) {
        engine::SceneObject* c = copy_tree(world, *child, to);
        c->set_active(child->active_self());
    }
    return to;
}

}  // namespace

void soldierhi::on_contact_begin(const engine::ContactInfo& contact) {
    if (!contact.other || contact.other->tag() != "Player") return;
    engine::SceneObject* soldier = object();
    if (engine::SceneObject* figure = ragdoll.get()) {
        engine::SceneObject* copy = copy_tree(*engine(), *figure, nullptr);
        copy->set_position(soldier->position());
        copy->set_rotation(soldier->rotation());
        copy->set_active(true);
        spawned = copy;
    } else {
        engine::log_error("soldierhi on " + soldier->name() + ": no ragdoll to spawn");
    }
    soldier->set_active(false);
    // A hidden object's component still runs its scheduled calls.
    schedule("remove_ragdoll", removal_delay);
    schedule("remove_soldier", removal_delay);
}

void soldierhi::remove_ragdoll() {
    if (engine::SceneObject* copy = spawned.get()) engine()->destroy(copy);
}

void soldierhi::remove_soldier() {
    engine()->destroy(object());
}

void soldierhi::describe(engine::Describe<soldierhi>& d) {
    d.field("ragdoll", &soldierhi::ragdoll)
        .field("spawned", &soldierhi::spawned)
        .operation("remove_ragdoll", &soldierhi::remove_ragdoll)
        .operation("remove_soldier", &soldierhi::remove_soldier);
}
