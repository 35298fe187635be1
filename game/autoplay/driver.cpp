#include "game/autoplay/driver.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <limits>

namespace game::autoplay {

namespace {

constexpr float kStuckSpeed = 1.0f;        // m/s: slower than this while on the gas is stuck
constexpr float kStuckTime = 0.7f;         // s of that before backing up
constexpr float kBackUpTime = 1.3f;        // s of backing up at most
constexpr float kBackUpDistance = 5.0f;    // m of backing up at most
constexpr float kBrakeShare = 0.55f;       // of the car's brake force, planned for corners
constexpr float kRightAngleSpeed = 11.0f;  // m/s through a right-angle turn at a crossing
constexpr float kLookAhead = 30.0f;        // corners further on than this do not slow the car yet

float move_towards(float from, float to, float step) {
    if (from < to) return std::min(to, from + step);
    return std::max(to, from - step);
}

}  // namespace

void Driver::set_route(std::vector<glm::vec2> points, float end_speed) {
    points_ = std::move(points);
    at_.assign(points_.size(), 0.0f);
    for (std::size_t i = 1; i < points_.size(); ++i)
        at_[i] = at_[i - 1] + glm::length(points_[i] - points_[i - 1]);
    end_speed_ = end_speed;
    segment_ = 0;
    progress_ = 0.0f;
}

void Driver::clear() {
    points_.clear();
    at_.clear();
    segment_ = 0;
    progress_ = 0.0f;
    stuck_for_ = 0.0f;
    recover_left_ = 0.0f;
}

float Driver::remaining() const {
    return at_.empty() ? 0.0f : at_.back() - progress_;
}

// The nearest point of the next few segments: the car only ever moves on along the route.
void Driver::track(glm::vec2 p) {
    float best = std::numeric_limits<float>::infinity();
    const std::size_t last = std::min(points_.size() - 1, segment_ + 4);
    for (std::size_t i = segment_; i < last; ++i) {
        const glm::vec2 a = points_[i], b = points_[i + 1];
        const glm::vec2 ab = b - a;
        const float len2 = glm::dot(ab, ab);
        const float t = len2 > 1e-6f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        const float d = glm::length(p - (a + ab * t));
        if (d < best) {
            best = d;
            segment_ = i;
            progress_ = at_[i] + t * std::sqrt(len2);
        }
    }
}

glm::vec2 Driver::point_ahead(float distance) const {
    for (std::size_t i = segment_; i + 1 < points_.size(); ++i) {
        if (distance <= at_[i + 1]) {
            const float len = at_[i + 1] - at_[i];
            const float t = len > 1e-6f ? (distance - at_[i]) / len : 0.0f;
            return points_[i] + (points_[i + 1] - points_[i]) * t;
        }
    }
    // Past the end: on along the last segment, so the car keeps its line through the target.
    const glm::vec2 a = points_[points_.size() - 2], b = points_.back();
    const float len = glm::length(b - a);
    return len > 1e-6f ? b + (b - a) / len * (distance - at_.back()) : b;
}

float Driver::corner_speed(std::size_t k, const CarView& car) const {
    const glm::vec2 in = points_[k] - points_[k - 1], out = points_[k + 1] - points_[k];
    const float li = glm::length(in), lo = glm::length(out);
    if (li < 0.5f || lo < 0.5f) return car.max_speed;
    const float c = std::clamp(glm::dot(in, out) / (li * lo), -1.0f, 1.0f);
    const float turn = glm::degrees(std::acos(c));
    if (turn < 8.0f) return car.max_speed;
    return std::clamp(kRightAngleSpeed * std::pow(90.0f / turn, 0.7f), 4.0f, car.max_speed);
}

float Driver::wanted_speed(const CarView& car) const {
    const float a = kBrakeShare * car.brake_force;
    float wanted = car.max_speed;
    for (std::size_t k = segment_ + 1; k + 1 < points_.size(); ++k) {
        const float d = at_[k] - progress_;
        if (d > kLookAhead + car.max_speed) break;
        const float v = corner_speed(k, car);
        wanted = std::min(wanted, std::sqrt(v * v + 2.0f * a * std::max(0.0f, d)));
    }
    if (end_speed_ >= 0.0f) {
        const float d = std::max(0.0f, remaining());
        wanted = std::min(wanted, std::sqrt(end_speed_ * end_speed_ + 2.0f * a * d));
    }
    return wanted;
}

Controls Driver::step(const CarView& car, float dt) {
    Controls c;
    if (!has_route()) {
        c.brake = car.speed > 0.6f;
        return c;
    }
    track(car.position);
    const float v = car.speed;

    // Pure pursuit towards a point ahead on the route.
    const float look = std::clamp(3.5f + 0.35f * std::abs(v), 4.0f, 12.0f);
    const glm::vec2 to = point_ahead(progress_ + look) - car.position;
    const glm::vec2 right{car.forward.y, -car.forward.x};
    const float alpha = std::atan2(glm::dot(to, right), glm::dot(to, car.forward));
    const float dist = std::max(0.5f, glm::length(to));
    const float share = std::clamp(std::abs(v) / car.max_speed, 0.0f, 1.0f);
    const float lock =
        glm::radians(car.steer_angle) * (1.0f + (car.high_speed_steer - 1.0f) * share);
    float steer = 0.0f;
    if (std::abs(alpha) > glm::radians(100.0f)) {
        steer = alpha > 0.0f ? 1.0f : -1.0f;  // the route is behind: turn round at full lock
    } else if (lock > 1e-4f) {
        const float wheel = std::atan(2.0f * std::sin(alpha) / dist * car.wheelbase);
        steer = std::clamp(wheel / lock, -1.0f, 1.0f);
    }

    float wanted = wanted_speed(car);
    if (cap_ >= 0.0f) wanted = std::min(wanted, cap_);
    const float off = std::abs(alpha);
    if (off > glm::radians(90.0f))
        wanted = std::min(wanted, 5.0f);
    else if (off > glm::radians(45.0f))
        wanted = std::min(wanted, 8.0f);

    // Stuck: back up with the wheel the other way, then try again.
    if (recover_left_ > 0.0f) {
        recover_left_ -= dt;
        if (glm::length(car.position - recover_from_) > kBackUpDistance) recover_left_ = 0.0f;
        if (recover_left_ > 0.0f) {
            c.reverse = true;
            steer = recover_steer_;
        }
    } else {
        const bool pushing = wanted > kStuckSpeed && v < wanted;
        stuck_for_ = (pushing && std::abs(v) < kStuckSpeed) ? stuck_for_ + dt : 0.0f;
        if (stuck_for_ > kStuckTime) {
            stuck_for_ = 0.0f;
            ++recoveries_;
            recover_left_ = kBackUpTime;
            recover_from_ = car.position;
            // Backing up with the wheel against the way wanted swings the nose towards it.
            const float away = std::abs(steer) > 0.2f ? -steer : 0.0f;
            recover_steer_ =
                away != 0.0f ? (away > 0.0f ? 1.0f : -1.0f) : (recoveries_ % 2 == 0 ? 1.0f : -1.0f);
            c.reverse = true;
            steer = recover_steer_;
        }
    }

    if (!c.reverse) {
        if (v < wanted - 0.5f)
            c.gas = true;
        else if (v > wanted + 1.0f && v > 0.6f)
            c.brake = true;
    }

    // The button whose easing comes nearest to the steering wanted.
    const float ease = car.steer_speed * dt;
    float best = std::numeric_limits<float>::infinity();
    int pick = 0;
    for (const int option : {0, -1, 1}) {
        const float d =
            std::abs(move_towards(car.steering, static_cast<float>(option), ease) - steer);
        if (d < best - 1e-4f) best = d, pick = option;
    }
    c.left = pick < 0;
    c.right = pick > 0;
    c.steer = steer;
    return c;
}

}  // namespace game::autoplay
