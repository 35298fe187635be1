/*
 * Turns the object to face its target each frame; having a target rearms the report, so losing it
 * later is logged again.
 */
#include "game/camera/DirectionalAerrow.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"

void DirectionalAerrow::on_frame() {
    if (!Target) {
        if (!reported_) {
            reported_ = true;
            engine::log_error("DirectionalAerrow on \"" + object()->name() +
                              "\" has no Target; it keeps its facing");
        }
        return;
    }
    reported_ = false;
    object()->look_at(Target->position());
}
