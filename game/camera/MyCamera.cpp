/*
 * Moves the camera in two passes a frame that share state through its own transform: the frame
 * pass turns it about `point`, and the late pass reads the resulting heading, damps it towards the
 * target's and places the camera afresh behind the target. With a target present, what survives of
 * the circling is therefore its change of heading, not its position. Without one the late pass
 * does nothing and the circling stands alone.
 */
#include "game/camera/MyCamera.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"

bool MyCamera::isDrag = false;

namespace {
constexpr float circling_degrees_per_second = 20.0f;
}

namespace game {

// From 350 to 10 the difference of -340 becomes 20, so half way gives 360, not 180; the result is
// not wrapped back into one turn.
float lerp_heading(float from, float to, float t) {
    float delta = std::fmod(to - from, 360.0f);  // (-360, 360)
    if (delta > 180.0f) delta -= 360.0f;
    if (delta <= -180.0f) delta += 360.0f;
    return from + delta * std::clamp(t, 0.0f, 1.0f);
}

}  // namespace game

void MyCamera::on_create() {
    isDrag = false;
}

void MyCamera::on_enable() {
    if (!target) {
        if (!warned_no_target_)
            engine::log_warning("MyCamera on " + object()->name() +
                                ": no target when enabled; the circling keeps its last pivot");
        warned_no_target_ = true;
        return;
    }
    point = target->position();
    object()->look_at(point);
}

void MyCamera::on_frame() {
    if (isDrag) return;
    // Position and orientation turn together about the vertical through the pivot.
    const float degrees =
        circling_degrees_per_second * speed * static_cast<float>(engine()->delta_time());
    const glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
    engine::SceneObject* self = object();
    self->set_position(point + turn * (self->position() - point));
    self->set_rotation(turn * self->rotation());
}

void MyCamera::on_late_frame() {
    engine::SceneObject* car = target.get();
    if (!car) return;
    engine::SceneObject* self = object();
    const float dt = static_cast<float>(engine()->delta_time());
    const glm::vec3 goal = car->position();
    const float wanted_heading = car->euler_angles().y;
    const float wanted_height = goal.y + height;

    const float heading =
        game::lerp_heading(self->euler_angles().y, wanted_heading, rotationDamping * dt);
    // The clamp stops a long frame from overshooting: a damping of 3 over 0.5 s would give 1.5.
    const float t = std::clamp(heightDamping * dt, 0.0f, 1.0f);
    const float current_height = self->position().y + (wanted_height - self->position().y) * t;

    const float h = glm::radians(heading);
    // Heading 0 looks along +Z, so the camera stands `distance` towards -Z from the target; at 90
    // it stands towards -X.
    glm::vec3 p = goal - glm::vec3(std::sin(h), 0.0f, std::cos(h)) * distance;
    p.y = current_height;
    self->set_position(p);
    self->look_at(goal);
}

void MyCamera::describe(engine::Describe<MyCamera>& d) {
    d.field("speed", &MyCamera::speed)
        .field("point", &MyCamera::point)
        .field("target", &MyCamera::target)
        .field("distance", &MyCamera::distance)
        .field("height", &MyCamera::height)
        .field("rotationDamping", &MyCamera::rotationDamping)
        .field("heightDamping", &MyCamera::heightDamping)
        .static_field("isDrag", &MyCamera::isDrag)
        .reset(&MyCamera::reset_statics);
}
