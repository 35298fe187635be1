#include "kits/spline/spline_mover.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"

namespace kits {

namespace {
constexpr float kDegrees = 57.29577951308232f;
}

const SplineCurve& SplineMover::curve() {
    // Asked every frame: a byte comparison tells whether anyone rewrote the route since.
    const bool same_points =
        built_points_.size() == points.size() &&
        (points.empty() ||
         std::memcmp(built_points_.data(), points.data(), points.size() * sizeof(glm::vec3)) == 0);
    if (!built_ || built_closed_ != closed || !same_points) {
        curve_.build(points, closed);
        built_points_ = points;
        built_closed_ = closed;
        built_ = true;
        warned_route_ = false;
        placed_ = false;  // the same distance is somewhere else on the new route
    }
    return curve_;
}

float SplineMover::total_duration() const {
    if (!(loop_duration > 0.0f)) return 0.0f;
    return endless() ? loop_duration : loop_duration * static_cast<float>(loops);
}

void SplineMover::on_start() {
    if (play_on_start) start();
}

void SplineMover::start() {
    position_ = 0.0;
    running_ = true;
    paused_ = false;
    pause_left_ = 0.0;
    place();
}

void SplineMover::pause(float seconds) {
    paused_ = true;
    pause_left_ = seconds > 0.0f ? seconds : 0.0;
}

void SplineMover::resume() {
    paused_ = false;
    pause_left_ = 0.0;
}

void SplineMover::set_playback_position(float seconds) {
    if (!std::isfinite(seconds)) {
        engine::log_warning("SplineMover on " + engine::object_path(object()) +
                            ": playback position must be a finite number of seconds");
        return;
    }
    const double total = total_duration();
    double p = std::max(0.0, static_cast<double>(seconds));
    if (endless() && total > 0.0) {
        p = std::fmod(p, total);
    } else {
        p = std::min(p, total);
    }
    position_ = p;
    place();
}

void SplineMover::on_frame() {
    double dt = engine()->delta_time();
    if (paused_ && pause_left_ > 0.0) {
        pause_left_ -= dt;
        if (pause_left_ > 0.0) return;
        dt = -pause_left_;  // the part of the frame after the pause ran out still plays
        resume();
    }
    if (playing() && dt > 0.0) advance(dt);
}

void SplineMover::advance(double seconds) {
    const double total = total_duration();
    position_ += seconds;
    if (endless()) {
        if (total > 0.0) position_ = std::fmod(position_, total);
    } else if (position_ >= total) {
        position_ = total;
        running_ = false;  // the last pass is over
    }
    place();
}

bool SplineMover::check_route() {
    if (!(loop_duration > 0.0f) && !warned_duration_) {
        warned_duration_ = true;
        engine::log_warning("SplineMover on " + engine::object_path(object()) +
                            ": loop_duration must be above 0 seconds (is " +
                            engine::format_number(loop_duration) +
                            "); it stays at the route's start");
    }
    const SplineCurve& route = curve();
    if (route.point_count() < 2 && !warned_route_) {
        warned_route_ = true;
        engine::log_warning("SplineMover on " + engine::object_path(object()) + ": route has " +
                            std::to_string(route.point_count()) +
                            " distinct points; it needs at least 2 to move along");
    }
    return !route.empty();
}

namespace {
// Float equality that also tells -0 from +0, which lead to different angles and rotations.
bool same_bits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

// True when neither the object nor any parent has moved since the given transform stamp.
bool untouched_since(const engine::SceneObject& object, std::uint64_t stamp) {
    for (const engine::SceneObject* o = &object; o; o = o->parent())
        if (o->transform_stamp() > stamp) return false;
    return true;
}
}  // namespace

void SplineMover::place() {
    if (!check_route()) return;
    double fraction = 0.0;
    const double pass = loop_duration;
    if (pass > 0.0) {
        // The pass that holds the position; the very end belongs to the last pass.
        double k = std::floor(position_ / pass);
        if (!endless()) k = std::min(k, static_cast<double>(std::max(loops, 1) - 1));
        fraction = std::clamp((position_ - k * pass) / pass, 0.0, 1.0);
    }
    const float distance = static_cast<float>(fraction) * curve_.length();
    engine::SceneObject* self = object();

    // Placing is worth skipping only while the object still stands as this mover left it:
    // anything that moved it (or a parent) since gets it put back on the route.
    const bool ours = placed_ && untouched_since(*self, placed_stamp_);
    if (!ours) faced_ = false;
    if (ours && same_bits(distance, placed_distance_)) return;  // already there
    placed_ = true;
    placed_distance_ = distance;

    glm::vec3 t;
    self->set_position(curve_.point_and_tangent_at(distance, t));
    placed_stamp_ = self->transform_stamp();

    const float flat = std::sqrt(t.x * t.x + t.z * t.z);
    if (flat <= 0.0f && t.y == 0.0f) return;  // no direction to face
    // Straight up or down keeps the heading it had; there is none to take from the route.
    const float yaw = flat > 1e-6f ? std::atan2(t.x, t.z) * kDegrees : self->euler_angles().y;
    // atan2(+-0, flat > 0) is that same zero: level routes need no call.
    const float rise = t.y == 0.0f ? t.y : std::atan2(t.y, flat);
    const float pitch = -rise * kDegrees;  // positive pitch looks down
    // Along a straight stretch the angles often come out the same as last frame, and the
    // rotation they make is then already in place.
    if (faced_ && same_bits(pitch, faced_pitch_) && same_bits(yaw, faced_yaw_)) return;
    self->set_euler_angles({pitch, yaw, 0.0f});
    placed_stamp_ = self->transform_stamp();
    faced_ = true;
    faced_pitch_ = pitch;
    faced_yaw_ = yaw;
}

}  // namespace kits
