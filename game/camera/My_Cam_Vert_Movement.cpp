/*
 * Turns the drag input into a height for the target: `game::orbit_drag_input` works out the speed
 * for this frame, and a true result lets the height move by `speed * moveSpeed` within the limits.
 * `on_start` only warns about reversed limits, since the frame step sorts them itself.
 */
#include "game/camera/My_Cam_Vert_Movement.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "game/camera/My_Drag.hpp"
#include "kits/touch/touch_input.hpp"

void My_Cam_Vert_Movement::on_start() {
    // Equal limits pass without a warning and fix the height.
    if (cameraBottomLimit > cameraTopLimit)
        engine::log_warning("My_Cam_Vert_Movement on " + object()->name() + ": cameraBottomLimit " +
                            std::to_string(cameraBottomLimit) + " is above cameraTopLimit " +
                            std::to_string(cameraTopLimit) + "; the height is held between them");
}

void My_Cam_Vert_Movement::on_frame() {
    const float dt = static_cast<float>(engine()->delta_time());
    // Dragging up lowers the view: the screen's Y runs against the climb.
    if (!game::orbit_drag_input({speed, holdTimer, lastTouch, lerpSpeed}, dt,
                                -kits::touch::axis("Mouse Y")))
        return;
    if (!target) {
        if (!warned_no_target_)
            engine::log_warning("My_Cam_Vert_Movement on " + object()->name() +
                                ": no target to move");
        warned_no_target_ = true;
        return;
    }
    // Limits written the wrong way round still bound the height (std::clamp would not).
    const float low = std::min(cameraBottomLimit, cameraTopLimit);
    const float high = std::max(cameraBottomLimit, cameraTopLimit);
    glm::vec3 p = target->position();
    // With limits 1 and 3, a height of 2.9 and a step of 0.2 stop at 3. The clamp runs on a step
    // of zero too, so a target placed outside the limits is brought to the nearer one without a
    // drag.
    p.y = std::clamp(p.y + speed * moveSpeed, low, high);
    target->set_position(p);
}

void My_Cam_Vert_Movement::describe(engine::Describe<My_Cam_Vert_Movement>& d) {
    d.field("target", &My_Cam_Vert_Movement::target)
        .field("cameraTopLimit", &My_Cam_Vert_Movement::cameraTopLimit)
        .field("cameraBottomLimit", &My_Cam_Vert_Movement::cameraBottomLimit)
        .field("moveSpeed", &My_Cam_Vert_Movement::moveSpeed)
        .field("lerpSpeed", &My_Cam_Vert_Movement::lerpSpeed)
        .field("speed", &My_Cam_Vert_Movement::speed)
        .field("holdTimer", &My_Cam_Vert_Movement::holdTimer)
        .field("lastTouch", &My_Cam_Vert_Movement::lastTouch);
}
