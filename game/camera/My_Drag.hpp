#pragma once
// The garage's drag surface, and the touch rules the two orbit controls share.
//
// My_Drag marks the surface: `isdrag` is up from a drag event on it until that drag ends,
// and the orbit controls steer the view only while it is. A surface switched off in the
// middle of a drag ends that drag too, so a garage closed mid-gesture does not leave the next
// press steering.
//
// orbit_drag_input is one frame of an orbit control's input, in this order:
//   1. two or more touches now, or in the frame remembered last: remember the count, stop
//      (speed 0) and move nothing this frame, so a pinch never turns the view, nor does the
//      frame right after it;
//   2. no touches: forget the multi-touch;
//   3. count the frames the pointer has been held;
//   4. from the fourth held frame on, a drag on the surface sets speed to this frame's
//      pointer movement and raises MyCamera::isDrag; off the surface speed keeps its value.
//      Not held, or held three frames or fewer: isDrag drops and speed glides towards 0 by
//      dt x lerpSpeed (clamped to [0, 1]);
//   5. a release restarts the count.
// The caller then moves its target by speed.
#include "engine/core/component.hpp"
#include "engine/ui/drag.hpp"

class My_Drag : public engine::Component, public engine::DragHandler {
public:
    static bool isdrag;

    void on_drag(const engine::PointerEvent&) override;
    void on_end_drag(const engine::PointerEvent&) override;
    void on_disable() override;

    static void reset_statics() { isdrag = false; }
    static void describe(engine::Describe<My_Drag>& d);
};

namespace game {

struct OrbitInput {
    float& speed;
    float& holdTimer;
    int& lastTouch;
    float lerpSpeed;
};

// Steps 1 to 5 above for this frame's touch state; `pointer_move` is the movement on the
// control's axis (already negated where the control wants it). Returns false when the
// frame's work ends at step 1 and nothing is to move.
bool orbit_drag_input(OrbitInput in, float dt, float pointer_move);

}  // namespace game
