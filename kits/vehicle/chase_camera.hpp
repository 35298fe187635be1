#pragma once
// The chase camera rig: put on the rig's root object (its children hold the camera behind and
// above), it follows the player vehicle the kit knows, a lent car included. Each frame the rig
// moves a share of the way to the car, more the further behind it falls (exponential damping
// at `follow` per second), leads the car by `look_ahead` seconds of its velocity, and turns
// towards the car's heading at `turn` per second, so corners swing the view rather than snap
// it. A hard knock (the car losing more than `knock_speed` m/s in one frame, as when it rams a
// biker) shakes the rig for `shake_seconds`. With no player vehicle the rig stays where it is.
#include <glm/vec3.hpp>

#include "engine/core/component.hpp"

namespace kits {

class ChaseCamera : public engine::Component {
public:
    float follow = 6.0f;      // 1/s
    float turn = 4.0f;        // 1/s
    float look_ahead = 0.3f;  // s
    float knock_speed = 5.0f;
    float shake_seconds = 0.35f;
    float shake_metres = 0.25f;

    void on_late_frame() override;

    static void describe(engine::Describe<ChaseCamera>& d);

private:
    const void* followed_ = nullptr;  // the car followed last frame: a new one is jumped to
    glm::vec3 last_velocity_{0.0f};
    double shake_until_ = -1.0;
};

}  // namespace kits
