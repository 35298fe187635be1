#pragma once
// Turns an object about the world vertical axis while the player drags sideways on the drag
// surface, and glides to a stop after the finger lifts. See game::orbit_drag_input in
// My_Drag.hpp for the per-frame rules it shares with My_Cam_Vert_Movement.
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

class My_Cam_Hori_Movement : public engine::Component {
public:
    engine::ObjectRef target;    // the object turned; set with the scene
    float rotationSpeed = 0.0f;  // degrees per unit of speed per frame
    float lerpSpeed = 0.0f;      // glide rate, per second
    float speed = 0.0f;          // current turning input
    float holdTimer = 0.0f;      // consecutive frames the pointer has been held
    int lastTouch = 0;           // touch count of the last multi-touch frame

    void on_frame() override;

    static void describe(engine::Describe<My_Cam_Hori_Movement>& d);

private:
    bool warned_no_target_ = false;
};
