#include "game/actors/chase/AIBikeController.hpp"

#include <algorithm>
#include <array>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/physics_world.hpp"
#include "game/core/Modes.hpp"

namespace {

constexpr float kSensorRise = 0.3f;  // world units, straight up whatever the bike's lean
constexpr float kSpurtRate = 90.0f;
constexpr float kCruiseRate = 60.0f;
constexpr double kFallbackDelays[2] = {2.0, 6.0};  // right side ray; every other side or rear ray

enum class Reach { wide, tight, side };
enum class Reaction { toggle, spurt };

struct Ray {
    float degrees;  // about the bike's up axis, positive towards its right
    Reach reach;
    Reaction reaction;
    int fallback;  // index into kFallbackDelays when the ray sees nothing; -1 for front rays
};

// Cast in this order: a reaction acts at once, so later rays of the step see its result.
constexpr std::array<Ray, 10> kRays{{
    {35.0f, Reach::wide, Reaction::toggle, -1},
    {-35.0f, Reach::wide, Reaction::toggle, -1},
    {15.0f, Reach::tight, Reaction::toggle, -1},
    {-15.0f, Reach::tight, Reaction::toggle, -1},
    {90.0f, Reach::side, Reaction::spurt, 0},
    {-90.0f, Reach::side, Reaction::spurt, 1},
    {145.0f, Reach::wide, Reaction::spurt, 1},
    {-145.0f, Reach::wide, Reaction::spurt, 1},
    {165.0f, Reach::tight, Reaction::spurt, 1},
    {-165.0f, Reach::tight, Reaction::spurt, 1},
}};

struct HalfTurn {
    float sin, cos;
};

const std::array<HalfTurn, kRays.size()>& half_turns() {
    static const std::array<HalfTurn, kRays.size()> table = [] {
        std::array<HalfTurn, kRays.size()> t{};
        for (std::size_t i = 0; i < kRays.size(); ++i) {
            const float a = glm::radians(kRays[i].degrees);
            t[i] = {glm::sin(a * 0.5f), glm::cos(a * 0.5f)};
        }
        return t;
    }();
    return table;
}

struct RouteEnd {
    std::string_view tag;
    float position;
};

// Tested in this order, as the route lengths were authored per biker slot.
constexpr std::array<RouteEnd, 6> kRouteEnds{{
    {game::tags::bike1, 141.0f},
    {game::tags::bike2, 312.92f},
    {game::tags::bike3, 255.6f},
    {game::tags::bike4, 212.3f},
    {game::tags::bike5, 114.3f},
    {game::tags::demobike, 113.1f},
}};

}  // namespace

std::optional<float> AIBikeController::route_end_position(std::string_view tag) {
    for (const RouteEnd& end : kRouteEnds)
        if (end.tag == tag) return end.position;
    return std::nullopt;
}

void AIBikeController::on_start() {
    forwardMove = true;
    reverseMove = false;
    move = get_component<kits::SplineMover>();
    // The mover never plays by itself: the position written every frame is the biker's place.
    if (move) {
        move->start();
        move->pause(0.0f);
    }
    speedbikefff = 0.0f;
}

void AIBikeController::on_frame() {
    if (!move) {
        if (!warned_route_) {
            warned_route_ = true;
            engine::log_error("AIBikeController on " + engine::object_path(object()) +
                              ": no SplineMover on the biker; it stays where it is");
        }
        return;
    }
    const float m = speedMultiplier;
    // Scaled time: a paused game (time scale 0) holds the bikers.
    const float dt = static_cast<float>(engine()->delta_time());
    const float duration = move->total_duration();
    const std::optional<float> route_end = route_end_position(object()->tag());

    if (forwardMove && !reverseMove) {
        speedbikefff += (m / 100.0f) * (dt * 10.0f);
        speedbikefff = std::clamp(speedbikefff, 0.0f, duration);
        move->set_playback_position(speedbikefff);
        // The end position stays on show this frame; the next one rides from the start.
        if (route_end && move->playback_position() >= *route_end) speedbikefff = 0.0f;
    } else if (!forwardMove && reverseMove) {
        speedbikefff += (m / 100.0f) * (dt * -10.0f);
        speedbikefff = std::clamp(speedbikefff, 0.0f, duration);
        move->set_playback_position(speedbikefff);
        if (route_end && move->playback_position() == 0.0f) speedbikefff = *route_end;
        // The mover has just faced the biker towards increasing position; it rides the
        // other way. A turn about the parent's up axis keeps the local pitch and roll.
        static const glm::quat turn = glm::angleAxis(glm::pi<float>(), glm::vec3(0.0f, 1.0f, 0.0f));
        engine::SceneObject* self = object();
        self->set_local_rotation(turn * self->local_rotation());
    }
}

void AIBikeController::on_physics_step() {
    FixedRaycasts();
}

void AIBikeController::FixedRaycasts() {
    engine::PhysicsWorld* physics = engine::PhysicsWorld::of(engine());
    if (!mainPoint || !physics) {
        if (!warned_sensor_) {
            warned_sensor_ = true;
            engine::log_error("AIBikeController on " + engine::object_path(object()) +
                              (mainPoint ? ": no physics world; the biker senses nothing"
                                         : ": mainPoint is not set; the biker senses nothing"));
        }
        return;
    }
    engine::SceneObject* self = object();
    const glm::vec3 anchor = mainPoint->position();
    const glm::vec3 origin = glm::vec3(anchor.x, anchor.y + kSensorRise, anchor.z) +
                             mainPoint->forward() * mainPoint->local_position().z;
    const glm::vec3 ahead = self->forward();
    const glm::vec3 up = self->up();
    const auto mask = static_cast<std::uint32_t>(obstacleLayers);
    // All ten rays start at the sensor: what lies within the longest reach is gathered once.
    const int longest = std::max({wideRayLength, tightRayLength, sideRayLength});
    const engine::RayFan fan(*physics, origin, static_cast<float>(std::max(longest, 0)), mask);

    for (const Ray& ray : kRays) {
        const int reach = ray.reach == Reach::wide    ? wideRayLength
                          : ray.reach == Reach::tight ? tightRayLength
                                                      : sideRayLength;
        // The turn about the bike's up axis, built as glm::angleAxis builds it from the same
        // half-angle sine and cosine, worked out once per ray instead of every step.
        const HalfTurn& half = half_turns()[static_cast<std::size_t>(&ray - kRays.data())];
        const glm::vec3 direction = glm::quat(half.cos, up * half.sin) * ahead;
        const std::optional<engine::RayHit> hit = fan.cast(direction, static_cast<float>(reach));
        // Only the nearest hit counts: a trigger or the biker's own part hides what is behind.
        const bool qualifies = hit && !hit->is_trigger && hit->root != self;
        if (!qualifies) {
            if (ray.fallback >= 0) schedule_fallback(ray.fallback);
            continue;
        }
        if (!hit->object->compare_tag(game::tags::Player)) continue;
        engine::log_info("hit Police_Car");
        if (ray.reaction == Reaction::toggle) {
            toggle_direction();
        } else {
            speedMultiplier = kSpurtRate;
        }
    }
}

void AIBikeController::toggle_direction() {
    if (forwardMove && !reverseMove) {
        forwardMove = false;
        reverseMove = true;
    } else if (!forwardMove && reverseMove) {
        forwardMove = true;
        reverseMove = false;
    }
}

void AIBikeController::schedule_fallback(int which) {
    const double delay = kFallbackDelays[which];
    const double due = engine()->time() + delay;
    if (fallback_due_[which] == due) return;
    if (schedule("reducespeedbiker", delay)) fallback_due_[which] = due;
}

void AIBikeController::reducespeedbiker() {
    speedMultiplier = kCruiseRate;
}
