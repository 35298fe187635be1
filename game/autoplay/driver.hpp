#pragma once
// The built-in player's hands and feet: it follows a route with the driving buttons, one
// decision per physics step.
//
// How it works
// - Steering is pure pursuit: a point on the route a speed-dependent distance ahead of the
//   car gives the curvature to drive, turned into the wheel angle of the car's bicycle model
//   and then into a share of full lock. The buttons only ease the steering towards full left,
//   the middle or full right, so each step picks the button whose eased result comes nearest
//   to the share wanted.
// - Speed: full speed, less before each corner of the route (a sharper corner, a lower
//   speed), so that braking at a steady rate reaches the corner's speed at the corner; and
//   the speed asked for at the end of the route, if any. Gas below the wanted speed, brake
//   well above it.
// - Stuck: wanting to go but barely moving for a while means something is in the way. The car
//   backs up for a moment with the wheel turned the other way, which swings the nose towards
//   the route, then goes on; each new attempt turns the other way from the one before.
#include <glm/vec2.hpp>
#include <vector>

namespace game::autoplay {

// What the driver needs to know of the car, read afresh every step.
struct CarView {
    glm::vec2 position{0.0f};
    glm::vec2 forward{0.0f, 1.0f};  // unit, on the ground
    float speed = 0.0f;             // along forward, m/s; negative backwards
    float steering = 0.0f;          // the car's eased steering, -1 .. 1
    float max_speed = 30.0f;
    float steer_angle = 35.0f;  // degrees at full lock, slow
    float high_speed_steer = 0.45f;
    float wheelbase = 2.6f;
    float steer_speed = 4.0f;
    float brake_force = 18.0f;
};

// The pedals and buttons for the next step. `reverse`: drive backwards (the car's box engages
// reverse at a standstill with the brake held; the player turns that into gear buttons when
// the box is worked by hand).
struct Controls {
    bool gas = false, brake = false, left = false, right = false, reverse = false;
    float steer = 0.0f;  // the share of lock wanted, for steering wheel and tilt controls
};

class Driver {
public:
    // A new route; `end_speed` is the speed wanted on reaching its end (negative: no limit).
    // Following the same way on keeps the progress made along it.
    void set_route(std::vector<glm::vec2> points, float end_speed);
    void clear();
    // A top speed for now (traffic in the way); negative: none.
    void set_speed_cap(float cap) { cap_ = cap; }
    bool has_route() const { return points_.size() >= 2; }
    const std::vector<glm::vec2>& route() const { return points_; }

    Controls step(const CarView& car, float dt);

    bool recovering() const { return recover_left_ > 0.0f; }
    int recoveries() const { return recoveries_; }
    float remaining() const;  // route metres left from where the car was last seen

private:
    float corner_speed(std::size_t vertex, const CarView& car) const;
    float wanted_speed(const CarView& car) const;
    void track(glm::vec2 p);
    glm::vec2 point_ahead(float distance) const;

    std::vector<glm::vec2> points_;
    std::vector<float> at_;  // route metres at each point
    float end_speed_ = -1.0f;
    float cap_ = -1.0f;
    std::size_t segment_ = 0;  // the route segment the car was last nearest to
    float progress_ = 0.0f;    // route metres at the car's projection

    float stuck_for_ = 0.0f;
    float recover_left_ = 0.0f;
    float recover_steer_ = 0.0f;
    glm::vec2 recover_from_{0.0f};
    int recoveries_ = 0;
};

}  // namespace game::autoplay
