#pragma once
// The garage showcase camera. It keeps `distance` behind and `height` above its target,
// following the target's heading and height with damping, and between drags it circles on
// its own about the pivot `point` (captured each time it is enabled) at 20 x `speed` degrees
// a second.
//
// The frame pass circles; the late pass then reads the camera's heading and pulls it towards
// the target's along the shorter arc, so the circling shows as a drift that settles where
// 20 x speed = rotationDamping x the heading difference. The drag controls raise `isDrag` to
// hold the circling while the player turns or raises the view themselves.
#include <glm/vec3.hpp>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

class MyCamera : public engine::Component {
public:
    float speed = 1.0f;            // multiplier of the circling rate
    glm::vec3 point{0.0f};         // pivot of the circling; captured on enable
    engine::ObjectRef target;      // the car framed; set with the garage
    float distance = 10.0f;        // horizontal distance behind the target
    float height = 5.0f;           // height above the target's own
    float rotationDamping = 0.0f;  // per second
    float heightDamping = 0.0f;    // per second

    static bool isDrag;  // a drag is turning or raising the view: no circling

    void on_create() override;
    void on_enable() override;
    void on_frame() override;
    void on_late_frame() override;

    static void reset_statics() { isDrag = false; }
    static void describe(engine::Describe<MyCamera>& d);

private:
    bool warned_no_target_ = false;
};

namespace game {
// `to` reached from `from` along the shorter arc by `t` (clamped to [0, 1]), in degrees: the
// difference is brought into (-180, 180] first, so 0 towards 190 passes through -170.
float lerp_heading(float from, float to, float t);
}  // namespace game
