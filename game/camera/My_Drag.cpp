/*
 * Tracks whether a drag is under way and turns pointer movement into the speed that both orbit
 * controls use, holding the circling of `MyCamera` while the drag steers.
 */
#include "game/camera/My_Drag.hpp"

#include <algorithm>

#include "game/camera/MyCamera.hpp"
#include "kits/touch/touch_input.hpp"

bool My_Drag::isdrag = false;

void My_Drag::on_drag(const engine::PointerEvent&) {
    isdrag = true;
}

void My_Drag::on_end_drag(const engine::PointerEvent&) {
    isdrag = false;
}

// The host sends no end for a gesture whose surface went away.
void My_Drag::on_disable() {
    isdrag = false;
}

void My_Drag::describe(engine::Describe<My_Drag>& d) {
    d.static_field("isdrag", &My_Drag::isdrag).reset(&My_Drag::reset_statics);
}

namespace game {

bool orbit_drag_input(OrbitInput in, float dt, float pointer_move) {
    namespace touch = kits::touch;
    const int touches = touch::touch_count();
    // The first frame after a multi-touch is dropped too, so the change in finger count does not
    // jolt the view.
    if (touches >= 2 || in.lastTouch >= 2) {
        in.lastTouch = touches;
        in.speed = 0.0f;
        return false;
    }
    if (touches == 0) in.lastTouch = 0;
    const bool held = touch::held();
    if (held) in.holdTimer += 1.0f;
    // The first three held frames still glide; steering can start on the fourth, when the timer
    // reads 4.
    if (held && in.holdTimer > 3.0f) {
        if (My_Drag::isdrag) {
            in.speed = pointer_move;
            MyCamera::isDrag = true;
        }
    } else {
        MyCamera::isDrag = false;
        const float f = std::clamp(dt * in.lerpSpeed, 0.0f, 1.0f);
        in.speed += (0.0f - in.speed) * f;
    }
    if (touch::released()) in.holdTimer = 0.0f;
    return true;
}

}  // namespace game
