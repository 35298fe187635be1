#include "game/actors/chase/Props_Collision.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/core/Modes.hpp"

namespace {

constexpr double hide_delay = 2.0;

// The body the physics engine moves the prop with: its own, or the nearest one above it.
engine::Rigidbody* body_of(engine::SceneObject& prop) {
    for (engine::SceneObject* o = &prop; o; o = o->parent())
        if (auto* body = o->get_component<engine::Rigidbody>()) return body;
    return nullptr;
}

}  // namespace

void Props_Collision::on_contact_begin(const engine::ContactInfo& info) {
    engine::SceneObject& other = *info.other;
    if (!other.compare_tag(game::tags::props)) return;
    Props = &other;
    if (engine::Rigidbody* body = body_of(other)) {
        body->set_is_kinematic(false);
    } else {
        engine::log_error("Props_Collision: the prop " + engine::object_path(&other) +
                          " has no Rigidbody to knock over");
    }
    knocked_.add(&other, engine()->time() + hide_delay);
    schedule("PropsDisable", hide_delay);
}

void Props_Collision::PropsDisable() {
    // Called by hand (not by its own knock's schedule), it hides the last prop, as ever.
    if (knocked_.hide_due(engine()->time()) == 0 && Props) Props->set_active(false);
}
