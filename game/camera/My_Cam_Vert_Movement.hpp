#pragma once
// Raises or lowers an object between two height limits while the player drags up or down on
// the drag surface, gliding to a stop after the finger lifts. See game::orbit_drag_input in
// My_Drag.hpp for the per-frame rules it shares with My_Cam_Hori_Movement.
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

class My_Cam_Vert_Movement : public engine::Component {
public:
    engine::ObjectRef target;        // the object raised and lowered; set with the scene
    float cameraTopLimit = 0.0f;     // highest Y of target
    float cameraBottomLimit = 0.0f;  // lowest Y of target
    float moveSpeed = 0.0f;          // height per unit of speed per frame
    float lerpSpeed = 0.0f;          // glide rate, per second
    float speed = 0.0f;              // current height input
    float holdTimer = 0.0f;          // consecutive frames the pointer has been held
    int lastTouch = 0;               // touch count of the last multi-touch frame

    void on_start() override;
    void on_frame() override;

    static void describe(engine::Describe<My_Cam_Vert_Movement>& d);

private:
    bool warned_no_target_ = false;
};
