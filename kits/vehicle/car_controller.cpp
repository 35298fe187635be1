#include "kits/vehicle/car_controller.hpp"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/media/audio_source.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "kits/touch/touch_input.hpp"
#include "kits/vehicle/vehicle_state.hpp"

namespace kits {

namespace {

// m/s: slower than this counts as standing for the automatic box.
constexpr float kStopSpeed = 0.5f;
constexpr float kProbeLift = 0.5f;    // the ground ray starts this far above the origin
constexpr float kTippedOver = 0.5f;   // up axis this far from vertical: on its side or roof
constexpr float kTiltDamping = 0.9f;  // per step, on the roll and pitch the contacts gave

float toward_zero(float v, float amount) {
    if (v > 0.0f) return std::max(0.0f, v - amount);
    return std::min(0.0f, v + amount);
}

float move_towards(float from, float to, float step) {
    if (from < to) return std::min(to, from + step);
    return std::max(to, from - step);
}

// The tyres model grip and braking, so the body itself slides freely on the ground.
void frictionless(btRigidBody& body) {
    body.setFriction(0.0f);
    body.setRollingFriction(0.0f);
}

}  // namespace

bool CarController::is_player() const {
    return vehicle::player() == this;
}

void CarController::change_gear(int gear) {
    if (gear < -1 || gear >= forward_gears) {
        engine::log_error("CarController on \"" + object()->name() + "\": no gear " +
                          std::to_string(gear) + " (gears are -1 reverse and 0 to " +
                          std::to_string(forward_gears - 1) + ")");
        return;
    }
    gear_ = gear;
    reverse_ = gear < 0;
    shift_left_ = std::max(0.0f, shift_time);
}

float CarController::speed() const {
    const engine::Rigidbody* body = body_.get();
    return body ? glm::dot(body->velocity(), object()->forward()) : 0.0f;
}

int CarController::engaged_gear() const {
    if (reverse_) return -1;
    const float share = max_speed > 0.0f ? std::abs(speed()) / max_speed : 0.0f;
    const int by_speed = static_cast<int>(share * static_cast<float>(forward_gears));
    return std::clamp(by_speed, 0, std::max(0, forward_gears - 1));
}

float CarController::revolutions() const {
    const float v = std::abs(speed());
    if (reverse_) return max_reverse_speed > 0.0f ? std::min(v / max_reverse_speed, 1.0f) : 0.0f;
    if (max_speed <= 0.0f || forward_gears < 1) return 0.0f;
    const float band = max_speed / static_cast<float>(forward_gears);
    return std::clamp((v - band * static_cast<float>(engaged_gear())) / band, 0.0f, 1.0f);
}

float CarController::engine_pitch() const {
    // Each gear starts a little above idle, so a change up is heard as a drop, not a reset.
    const float gear_lift = engaged_gear() > 0 ? 0.25f : 0.0f;
    return 1.0f + gear_lift + 1.3f * revolutions();
}

void CarController::on_frame() {
    if (auto* sound = get_component<engine::AudioSource>()) sound->pitch = engine_pitch();
}

void CarController::on_create() {
    check_fields();
}

void CarController::on_enable() {
    vehicle::detail::car_enabled(*this);
}

void CarController::on_disable() {
    vehicle::detail::car_disabled(*this);
    steer_ = 0.0f;
}

// Authoring mistakes get one line each and the default, so a bad scene still drives.
void CarController::check_fields() {
    const CarController defaults;
    struct Rule {
        const char* name;
        float CarController::*field;
        bool zero_ok;
    };
    static constexpr Rule rules[] = {
        {"max_speed", &CarController::max_speed, false},
        {"max_reverse_speed", &CarController::max_reverse_speed, false},
        {"acceleration", &CarController::acceleration, false},
        {"brake_force", &CarController::brake_force, true},
        {"handbrake_force", &CarController::handbrake_force, true},
        {"coast_deceleration", &CarController::coast_deceleration, true},
        {"steer_angle", &CarController::steer_angle, true},
        {"high_speed_steer", &CarController::high_speed_steer, true},
        {"max_turn_rate", &CarController::max_turn_rate, true},
        {"steer_speed", &CarController::steer_speed, false},
        {"wheelbase", &CarController::wheelbase, false},
        {"grip", &CarController::grip, true},
        {"handbrake_grip", &CarController::handbrake_grip, true},
        {"ground_probe", &CarController::ground_probe, true},
        {"self_righting", &CarController::self_righting, true},
        {"shift_time", &CarController::shift_time, true},
    };
    for (const Rule& r : rules) {
        const float v = this->*r.field;
        if (std::isfinite(v) && (v > 0.0f || (r.zero_ok && v == 0.0f))) continue;
        engine::log_error("CarController on \"" + object()->name() + "\": " + r.name + " " +
                          std::to_string(v) + " must be " +
                          (r.zero_ok ? "0 or more" : "more than 0") + "; using " +
                          std::to_string(defaults.*r.field));
        this->*r.field = defaults.*r.field;
    }
    if (steer_angle >= 89.0f) {
        engine::log_error("CarController on \"" + object()->name() +
                          "\": steer_angle must be under 89 degrees; using " +
                          std::to_string(defaults.steer_angle));
        steer_angle = defaults.steer_angle;
    }
    if (forward_gears < 1) {
        engine::log_error("CarController on \"" + object()->name() +
                          "\": forward_gears must be 1 or more; using " +
                          std::to_string(defaults.forward_gears));
        forward_gears = defaults.forward_gears;
    }
}

CarController::Inputs CarController::read_inputs() const {
    using vehicle::Button;
    Inputs in;
    in.gas = vehicle::gas_pressed() ? 1.0f : 0.0f;
    in.brake = vehicle::button(Button::brake) ? 1.0f : 0.0f;
    in.handbrake = vehicle::button(Button::handbrake);
    switch (vehicle::control_mode()) {
        case vehicle::mode_tilt:
            in.steer = touch::tilt();
            break;
        case vehicle::mode_wheel:
            in.steer = vehicle::wheel();
            break;
        default:
            in.steer = (vehicle::button(Button::right) ? 1.0f : 0.0f) -
                       (vehicle::button(Button::left) ? 1.0f : 0.0f);
    }
    in.steer = std::clamp(in.steer, -1.0f, 1.0f);
    return in;
}

bool CarController::probe_ground(const engine::Rigidbody& body) const {
    if (ground_probe <= 0.0f) return true;
    engine::PhysicsWorld* world = engine::PhysicsWorld::of(engine());
    if (!world) return false;
    const glm::vec3 up = object()->up();
    const glm::vec3 from = object()->position() + up * kProbeLift;
    for (const engine::RayHit& hit :
         world->raycast_all(from, -up, kProbeLift + ground_probe, engine::PhysicsWorld::all_layers,
                            engine::TriggerMode::ignore)) {
        if (hit.collider && hit.collider->attached_rigidbody() == &body) continue;
        return true;
    }
    return false;
}

// A car on its side or roof has no wheel on the road, so nothing would ever drive it again:
// it rolls back onto its wheels and its slide dies away, as if a passer-by had pushed it.
void CarController::right_itself(engine::Rigidbody& body, glm::vec3 forward, glm::vec3 up,
                                 float dt) {
    glm::vec3 axis = glm::cross(up, glm::vec3(0, 1, 0));
    if (glm::length(axis) < 1e-3f) axis = forward;  // flat on its roof: roll about its length
    body.set_angular_velocity(glm::normalize(axis) * std::max(self_righting, 1.0f));
    const glm::vec3 v = body.velocity();
    const float fade = std::exp(-grip * dt);
    body.set_velocity({v.x * fade, v.y, v.z * fade});
}

// The new speed along the car after one step of drive, brakes and resistance.
float CarController::drive_along(float vf, const Inputs& in, float dt) {
    float gas = in.gas, brake = in.brake;
    if (semi_automatic_) {
        reverse_ = gear_ < 0;
    } else {
        const bool standing = std::abs(vf) < kStopSpeed;
        if (!reverse_ && standing && brake > 0.0f && gas == 0.0f)
            reverse_ = true;
        else if (reverse_ && standing && gas > 0.0f && brake == 0.0f)
            reverse_ = false;
        if (reverse_) std::swap(gas, brake);
    }
    if (neutral_ || shifting()) gas = 0.0f;

    const float dir = reverse_ ? -1.0f : 1.0f;
    const float limit = reverse_ ? max_reverse_speed : max_speed;
    const float along = vf * dir;  // speed in the drive direction
    float resist = brake * brake_force + (in.handbrake ? handbrake_force : 0.0f);
    if (gas > 0.0f) {
        if (along < -kStopSpeed) {
            resist += gas * brake_force;  // rolling the other way: the drive holds it back first
        } else if (along < limit) {
            const float taper = 1.0f - 0.7f * std::clamp(along / limit, 0.0f, 1.0f);
            vf = dir * std::min(limit, along + acceleration * gas * taper * dt);
        }
    } else {
        resist += coast_deceleration;
    }
    return toward_zero(vf, resist * dt);
}

// Bullet's swept tests do not serve compound bodies, and at speed the car covers more than a
// thin wall's depth in one step. So three rays along the car (its middle and near both
// sides) look one step ahead; when the scenery is closer than the step would take the nose,
// the car only gets as far as touching it, and the solver stops it there in the next step.
// Bodies are not looked for: props are meant to be knocked over, not stopped at.
float CarController::stop_short(const engine::Rigidbody& body, float vf, float dt) const {
    const btRigidBody* bullet = body.bullet_body();
    engine::PhysicsWorld* world = engine::PhysicsWorld::of(engine());
    const float travel = std::abs(vf) * dt;
    if (!bullet || !world || travel < 0.05f) return vf;
    btVector3 lo, hi;
    bullet->getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
    const btTransform& placed = bullet->getWorldTransform();
    const btVector3 middle = placed * ((lo + hi) * 0.5f);
    const glm::vec3 centre(middle.x(), middle.y(), middle.z());
    const float half_length = (hi.z() - lo.z()) * 0.5f;
    const float half_width = (hi.x() - lo.x()) * 0.5f;
    const glm::vec3 way = object()->forward() * (vf > 0.0f ? 1.0f : -1.0f);
    const glm::vec3 side = object()->right();
    float room = travel;
    for (const float across : {0.0f, -0.9f, 0.9f}) {
        const glm::vec3 from = centre + side * (across * half_width);
        for (const engine::RayHit& hit :
             world->raycast_all(from, way, half_length + travel, engine::PhysicsWorld::all_layers,
                                engine::TriggerMode::ignore)) {
            if (hit.collider && hit.collider->attached_rigidbody()) continue;
            room = std::min(room, std::max(0.0f, hit.distance - half_length - 0.01f));
            break;
        }
    }
    return room < travel ? std::copysign(room / dt, vf) : vf;
}

void CarController::on_physics_step() {
    if (!body_) body_ = get_component<engine::Rigidbody>();
    engine::Rigidbody* body = body_.get();
    if (!body) {
        if (!warned_no_body_)
            engine::log_error("CarController on \"" + object()->name() +
                              "\" needs a Rigidbody on its object; the car stays put");
        warned_no_body_ = true;
        return;
    }
    const float dt = static_cast<float>(engine::Engine::fixed_step);
    if (shift_left_ > 0.0f) shift_left_ = std::max(0.0f, shift_left_ - dt);
    // Held by the game (an arrest freezes the car kinematic): nothing to drive.
    if (body->is_kinematic() || !body->active_and_enabled()) return;
    if (btRigidBody* bullet = body->bullet_body()) frictionless(*bullet);

    const Inputs in = is_player() ? read_inputs() : Inputs{};
    steer_ = move_towards(steer_, in.steer, steer_speed * dt);

    const glm::vec3 forward = object()->forward();
    const glm::vec3 right = object()->right();
    const glm::vec3 up = object()->up();
    const glm::vec3 v = body->velocity();
    float vf = glm::dot(v, forward);
    float vs = glm::dot(v, right);
    const glm::vec3 rest = v - forward * vf - right * vs;

    grounded_ = probe_ground(*body);
    if (!grounded_) {
        if (up.y < kTippedOver) right_itself(*body, forward, up, dt);
        return;
    }

    vf = drive_along(vf, in, dt);
    vf = stop_short(*body, vf, dt);
    vs *= std::exp(-(in.handbrake ? handbrake_grip : grip) * dt);
    body->set_velocity(forward * vf + right * vs + rest);

    const float share = std::clamp(std::abs(vf) / max_speed, 0.0f, 1.0f);
    const float angle =
        glm::radians(steer_angle) * steer_ * (1.0f + (high_speed_steer - 1.0f) * share);
    const float cap = glm::radians(max_turn_rate);
    const float yaw = std::clamp(vf * std::tan(angle) / wheelbase, -cap, cap);
    const glm::vec3 w = body->angular_velocity();
    const glm::vec3 tilt = w - up * glm::dot(w, up);
    const glm::vec3 righting = glm::cross(up, glm::vec3(0, 1, 0)) * self_righting;
    body->set_angular_velocity(tilt * kTiltDamping + righting + up * yaw);
}

}  // namespace kits
