#pragma once
// Wheels that turn for 2.5 s after they are switched on and then stop. The stop flag is
// shared by every wheelrotation: the first rotateStop to run stops them all, and switching
// any one of them on lets all of them turn again.
#include "engine/core/component.hpp"

class wheelrotation : public engine::Component {
public:
    static constexpr double kTurnSeconds = 2.5;

    static bool rotate;  // true: every wheelrotation wheel has stopped
    float speed = 0.0f;  // degrees per frame at time scale 1; set with the scene

    void on_enable() override;
    void on_frame() override;
    void rotateStop();

    static void reset_statics() { rotate = false; }

    static void describe(engine::Describe<wheelrotation>& d) {
        d.field("speed", &wheelrotation::speed)
            .static_field("rotate", &wheelrotation::rotate)
            .operation("rotateStop", &wheelrotation::rotateStop)
            .reset(&wheelrotation::reset_statics);
    }
};
