#pragma once
// The driven police car: an arcade car on a dynamic Rigidbody, worked in fixed physics
// steps. The car enabled most recently becomes the player vehicle and reads the kit's
// inputs; any other car gets no input and rolls to a stop.
//
// How a step works
// - Ground. A ray from just above the object's origin looks down `ground_probe` metres,
//   skipping the car's own body. Off the ground the car gets no drive, grip or steering;
//   the body just flies.
// - Drive direction. Semi-automatic: the gear asked for picks it (-1 reverse, 0 and up
//   forward). Automatic (the default until a gear button sets semi-automatic): holding the
//   brake at a standstill engages reverse, where the brake drives and the gas brakes; the
//   gas at a standstill engages drive again. Neutral, and a gear change in progress
//   (`shift_time`), give no drive force.
// - Along the car. The drive accelerates towards the gear's top speed, tapering as it
//   nears it; driving against the way the car rolls brakes it first. Brake, handbrake and
//   a coasting resistance slow it towards 0, never past it.
// - Across the car. Grip scales the sideways slip by exp(-grip * dt) per step (the
//   handbrake uses `handbrake_grip`, so the car slides). The speed along the car's up axis
//   is left to gravity and contacts.
// - Steering. The input eases towards the driver's at `steer_speed` per second; the wheel
//   angle narrows with speed down to `high_speed_steer` of `steer_angle` at top speed. The
//   yaw rate is that of a bicycle model, speed * tan(angle) / wheelbase, capped at
//   `max_turn_rate`: none at a standstill, mirrored in reverse. Roll and pitch the contacts
//   gave the body are kept, damped, and leaned back upright at `self_righting` per second.
// - Scenery ahead. Rays look one step ahead of the nose; a static collider closer than the
//   step would take it cuts the speed to just reach it (no tunnelling through thin walls).
// The body's velocity is read back every step, so a wall the solver stopped the car at
// holds it there. The car's body is made frictionless with the ground: the tyres here do
// all the gripping and braking.
// - Engine sound. The revolutions climb through each gear's share of the top speed (reverse
//   through its own) and drop at each change up; an AudioSource on the car's object is
//   pitched with them every frame, 1 at idle.
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/physics/rigidbody.hpp"

namespace kits {

class CarController : public engine::Component {
public:
    // Authored with the scene. Speeds in metres per second, angles in degrees.
    float max_speed = 30.0f;
    float max_reverse_speed = 8.0f;
    float acceleration = 8.0f;        // m/s² from a standstill at full throttle
    float brake_force = 18.0f;        // m/s² at full brake
    float handbrake_force = 8.0f;     // m/s²
    float coast_deceleration = 1.5f;  // m/s² with no drive
    float steer_angle = 35.0f;        // front wheel angle at full lock, slow
    float high_speed_steer = 0.45f;   // share of steer_angle left at top speed
    float max_turn_rate = 100.0f;     // degrees per second
    float steer_speed = 4.0f;         // steering input change per second
    float wheelbase = 2.6f;           // metres between the axles
    float grip = 10.0f;               // per second: how fast sideways slip dies
    float handbrake_grip = 1.5f;
    float ground_probe = 1.0f;   // metres below the origin that still count as ground; 0: always
    float self_righting = 3.0f;  // per second
    float shift_time = 0.2f;     // seconds without drive after a gear change
    int forward_gears = 5;

    // Gears, as the HUD's gear buttons work them on the player vehicle.
    bool semi_automatic() const { return semi_automatic_; }
    void set_semi_automatic(bool on) { semi_automatic_ = on; }
    bool neutral() const { return neutral_; }
    void set_neutral(bool on) { neutral_ = on; }
    // Starts a change to `gear`: -1 reverse, 0 .. forward_gears - 1 forward. Other values
    // are refused with an error line.
    void change_gear(int gear);
    int gear() const { return gear_; }  // the gear last asked for
    // The gear engaged now: -1 reverse, else the forward gear the box has shifted to by speed.
    int engaged_gear() const;
    bool shifting() const { return shift_left_ > 0.0f; }
    // 0 at idle to 1 at the top of the engaged gear.
    float revolutions() const;
    float engine_pitch() const;  // what the car's AudioSource is pitched with

    // The body's speed along the car's forward axis, m/s; negative backwards.
    float speed() const;
    float steering() const { return steer_; }  // the eased steering input, -1 .. 1
    bool grounded() const { return grounded_; }
    bool is_player() const;

    void on_create() override;
    void on_enable() override;
    void on_disable() override;
    void on_physics_step() override;
    void on_frame() override;

    static void describe(engine::Describe<CarController>& d) {
        d.field("max_speed", &CarController::max_speed)
            .field("max_reverse_speed", &CarController::max_reverse_speed)
            .field("acceleration", &CarController::acceleration)
            .field("brake_force", &CarController::brake_force)
            .field("handbrake_force", &CarController::handbrake_force)
            .field("coast_deceleration", &CarController::coast_deceleration)
            .field("steer_angle", &CarController::steer_angle)
            .field("high_speed_steer", &CarController::high_speed_steer)
            .field("max_turn_rate", &CarController::max_turn_rate)
            .field("steer_speed", &CarController::steer_speed)
            .field("wheelbase", &CarController::wheelbase)
            .field("grip", &CarController::grip)
            .field("handbrake_grip", &CarController::handbrake_grip)
            .field("ground_probe", &CarController::ground_probe)
            .field("self_righting", &CarController::self_righting)
            .field("shift_time", &CarController::shift_time)
            .field("forward_gears", &CarController::forward_gears)
            .property("semi_automatic", &CarController::semi_automatic,
                      &CarController::set_semi_automatic)
            .property("neutral", &CarController::neutral, &CarController::set_neutral)
            .property("gear", &CarController::gear, &CarController::change_gear)
            .property("engaged_gear", &CarController::engaged_gear)
            .property("speed", &CarController::speed)
            .property("steering", &CarController::steering)
            .property("grounded", &CarController::grounded)
            .property("is_player", &CarController::is_player)
            .operation("change_gear", &CarController::change_gear)
            .operation("set_neutral", &CarController::set_neutral)
            .operation("set_semi_automatic", &CarController::set_semi_automatic);
    }

private:
    struct Inputs {
        float gas = 0.0f, brake = 0.0f, steer = 0.0f;
        bool handbrake = false;
    };
    Inputs read_inputs() const;
    void check_fields();
    void right_itself(engine::Rigidbody& body, glm::vec3 forward, glm::vec3 up, float dt);
    bool probe_ground(const engine::Rigidbody& body) const;
    float drive_along(float forward_speed, const Inputs& in, float dt);
    float stop_short(const engine::Rigidbody& body, float forward_speed, float dt) const;

    engine::ComponentRef<engine::Rigidbody> body_;
    bool warned_no_body_ = false;
    bool semi_automatic_ = false;
    bool neutral_ = false;
    int gear_ = 0;
    bool reverse_ = false;  // the drive direction engaged
    float shift_left_ = 0.0f;
    float steer_ = 0.0f;
    bool grounded_ = false;
};

}  // namespace kits
