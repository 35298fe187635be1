/*
 * Turns the drag input into a rotation of the target: `game::orbit_drag_input` works out the speed
 * for this frame, and the turn is applied only if it returns true, which it does not around a
 * multi-touch.
 */
#include "game/camera/My_Cam_Hori_Movement.hpp"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "game/camera/My_Drag.hpp"
#include "kits/touch/touch_input.hpp"

void My_Cam_Hori_Movement::on_frame() {
    const float dt = static_cast<float>(engine()->delta_time());
    if (!game::orbit_drag_input({speed, holdTimer, lastTouch, lerpSpeed}, dt,
                                kits::touch::axis("Mouse X")))
        return;
    // Checked after the input step, so the hold and drag state keep running even with no target.
    if (!target) {
        if (!warned_no_target_)
            engine::log_warning("My_Cam_Hori_Movement on " + object()->name() +
                                ": no target to turn");
        warned_no_target_ = true;
        return;
    }
    // The turn per frame is the product itself: the drag's own movement already scales with
    // the frame, and the glide with time.
    const float degrees = speed * rotationSpeed;
    // Multiplying on the left turns about the fixed vertical, whatever the target's tilt; on the
    // right it would turn about the target's own Y.
    target->set_rotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)) *
                         target->rotation());
}

void My_Cam_Hori_Movement::describe(engine::Describe<My_Cam_Hori_Movement>& d) {
    d.field("target", &My_Cam_Hori_Movement::target)
        .field("rotationSpeed", &My_Cam_Hori_Movement::rotationSpeed)
        .field("lerpSpeed", &My_Cam_Hori_Movement::lerpSpeed)
        .field("speed", &My_Cam_Hori_Movement::speed)
        .field("holdTimer", &My_Cam_Hori_Movement::holdTimer)
        .field("lastTouch", &My_Cam_Hori_Movement::lastTouch);
}
