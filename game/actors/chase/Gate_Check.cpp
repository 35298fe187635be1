/*
 * Drives the listed gates through their animators' "close" bool: the tagged car clears it on entry
 * and sets it on exit. A gate whose animator is not found is passed over, so the others still
 * move.
 */
#include "game/actors/chase/Gate_Check.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/media/animator.hpp"
#include "game/core/Modes.hpp"

engine::Animator* Gate_Check::animator_of(engine::ObjectRef& gate) {
    auto* animator = gate->get_component<engine::Animator>();
    if (!animator && gate) {
        engine::log_error("Gate_Check on " + engine::object_path(object()) + ": the gate " +
                          engine::object_path(gate.get()) + " has no Animator");
    }
    return animator;
}

void Gate_Check::on_trigger_enter(engine::SceneObject& other) {
    if (!other.compare_tag(game::tags::Player)) return;
    for (engine::ObjectRef& gate : gates) {
        if (engine::Animator* animator = animator_of(gate)) {
            // Set before enabling, so a state machine waking for the first time already reads
            // "close" as false.
            animator->set_bool("close", false);
            animator->set_enabled(true);
        }
    }
}

void Gate_Check::on_trigger_exit(engine::SceneObject& other) {
    if (!other.compare_tag(game::tags::Player)) return;
    // The state machines stay enabled: they play the gates shut.
    for (engine::ObjectRef& gate : gates) {
        if (engine::Animator* animator = animator_of(gate)) animator->set_bool("close", true);
    }
}
