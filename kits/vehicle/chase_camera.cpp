/*
 * Keeps a camera rig on the player vehicle, once per late frame. It derives a goal position and
 * heading from the car, jumps there when the car is not the one followed last, and otherwise eases
 * both by share() before adding any shake. The car's velocity is kept between frames because a
 * knock shows only as the change from one to the next.
 */
#include "kits/vehicle/chase_camera.hpp"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/rigidbody.hpp"
#include "kits/vehicle/car_controller.hpp"
#include "kits/vehicle/vehicle_state.hpp"

namespace kits {

namespace {

// The share of the way to go in `dt` at `rate` per second: frame-rate independent.
float share(float rate, double dt) {
    return 1.0f - std::exp(-rate * static_cast<float>(dt));
}

// Radians about +y: 0 along +z and a quarter turn along +x, the sense the angleAxis calls below
// use.
float heading_of(glm::vec3 forward) {
    return std::atan2(forward.x, forward.z);
}

}  // namespace

void ChaseCamera::on_late_frame() {
    CarController* car = vehicle::player();
    if (!car) {
        // Forgetting the car makes the next one a jump, even if it is the same car again.
        followed_ = nullptr;
        return;
    }
    const engine::Engine* e = engine::Engine::current();
    const double dt = e ? e->delta_time() : 0.0;
    engine::SceneObject* target = car->object();
    engine::SceneObject* rig = object();
    glm::vec3 velocity(0.0f);
    if (auto* body = target->get_component<engine::Rigidbody>()) velocity = body->velocity();

    const glm::vec3 flat_forward = glm::vec3(target->forward().x, 0, target->forward().z);
    const float car_heading = glm::length(flat_forward) > 1e-4f ? heading_of(flat_forward) : 0.0f;
    const glm::vec3 goal = target->position() + velocity * look_ahead;
    if (followed_ != car) {  // a new car (a level start, a lent car): no swing from afar
        followed_ = car;
        last_velocity_ = velocity;
        rig->set_position(goal);
        rig->set_rotation(glm::angleAxis(car_heading, glm::vec3(0, 1, 0)));
        return;
    }
    // Tested after the jump, so a new car is framed even while paused. With no engine dt is 0 too,
    // so e is not null below this line.
    if (dt <= 0.0) return;  // paused: hold the view

    glm::vec3 at = rig->position() + (goal - rig->position()) * share(follow, dt);
    const float rig_heading = heading_of(rig->forward());
    float delta = car_heading - rig_heading;
    // With the car at 170 degrees and the rig at -170, the raw 340 becomes -20.
    delta = std::atan2(std::sin(delta), std::cos(delta));  // the short way round
    const float heading = rig_heading + delta * share(turn, dt);

    if (glm::length(velocity - last_velocity_) > knock_speed)
        shake_until_ = e->time() + shake_seconds;
    last_velocity_ = velocity;
    if (e->time() < shake_until_) {
        // Fades the shake from 1 at the knock to 0: halfway through, shake_metres of 0.25 scales
        // to 0.125.
        const float left = static_cast<float>((shake_until_ - e->time()) / shake_seconds);
        const float t = static_cast<float>(e->time()) * 60.0f;
        at += glm::vec3(std::sin(t * 1.7f), std::sin(t * 2.3f) * 0.6f, std::cos(t * 1.3f)) *
              (shake_metres * left);
    }
    rig->set_position(at);
    rig->set_rotation(glm::angleAxis(heading, glm::vec3(0, 1, 0)));
}

void ChaseCamera::describe(engine::Describe<ChaseCamera>& d) {
    d.field("follow", &ChaseCamera::follow)
        .field("turn", &ChaseCamera::turn)
        .field("look_ahead", &ChaseCamera::look_ahead)
        .field("knock_speed", &ChaseCamera::knock_speed)
        .field("shake_seconds", &ChaseCamera::shake_seconds)
        .field("shake_metres", &ChaseCamera::shake_metres);
}

}  // namespace kits
