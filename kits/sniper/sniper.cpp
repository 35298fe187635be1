/*
 * Holds the state that rounds, surfaces and the host share, in one static State, and delivers
 * damage to components by operation name. follow and unfollow work as a pair around a finishing
 * shot: the first stores the earlier time scale and applies slow motion, the second gives the
 * stored scale back. Surfaces add to the impact log as they are struck, and each round records
 * here how it ended.
 */
#include "kits/sniper/sniper.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "kits/sniper/sniper_round.hpp"

namespace kits::sniper {

namespace {

struct State {
    glm::vec3 wind{0.0f};
    bool bullet_camera = false;
    float slow_motion = 0.2f;
    engine::ComponentRef<SniperRound> followed;
    double previous_scale = 1.0;
    std::vector<ImpactEvent> impacts;
    Shot last;
    int spent = 0;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

glm::vec3 wind() {
    return state().wind;
}
void set_wind(glm::vec3 w) {
    state().wind = w;
}

bool bullet_camera() {
    return state().bullet_camera;
}
void set_bullet_camera(bool on) {
    state().bullet_camera = on;
}
float slow_motion_scale() {
    return state().slow_motion;
}
void set_slow_motion_scale(float scale) {
    // The negated test also catches NaN, which a plain `scale <= 0` would let through. So 0, -1
    // and NaN become 0.01, and 3 is cut to 1 below.
    if (!(scale > 0.0f)) scale = 0.01f;  // a scale of 0 would freeze the shot forever
    state().slow_motion = std::min(scale, 1.0f);
}
SniperRound* followed_round() {
    return state().followed.get();
}

const std::vector<ImpactEvent>& impact_log() {
    return state().impacts;
}
void clear_impact_log() {
    state().impacts.clear();
}
// Entries pile up until clear_impact_log or reset is called; nothing here trims the log.
void log_impact(ImpactEvent event) {
    state().impacts.push_back(event);
}

const Shot& last_shot() {
    return state().last;
}
int shots_spent() {
    return state().spent;
}
void record_shot(const Shot& shot) {
    state().last = shot;
    ++state().spent;
}

engine::Component* apply_damage(engine::SceneObject& struck, float damage) {
    for (engine::SceneObject* at = &struck; at; at = at->parent()) {
        for (const auto& c : at->components()) {
            const engine::OperationInfo* op = c->type().operation("ApplyDamage");
            // A component without the operation, or with one that takes another kind of argument,
            // is passed over, and the search goes on to the next component and then to the parent.
            if (!op) continue;
            if (op->arg == engine::ArgKind::integer) {
                // lround rounds halves away from zero, so 12.5 arrives as 13. Returning right
                // after means the damage lands on one component only.
                op->invoke(*c, engine::Value(static_cast<int>(std::lround(damage))));
                return c.get();
            }
            if (op->arg == engine::ArgKind::decimal) {
                op->invoke(*c, engine::Value(static_cast<double>(damage)));
                return c.get();
            }
        }
    }
    return nullptr;
}

void follow(SniperRound* round, double previous_scale) {
    State& s = state();
    if (s.followed) return;  // one shot at a time; the first keeps the camera
    s.followed = round;
    s.previous_scale = previous_scale;
    // The slow-motion scale is read once, here, so changing it during the flight has no effect on
    // this shot.
    if (engine::Engine* world = round->engine()) world->set_time_scale(s.slow_motion);
}

void unfollow(SniperRound* round) {
    State& s = state();
    // Only the followed round may restore the time scale. A repeated call for the same round, as
    // finish and then on_destroy make, stops here because the first one cleared `followed`.
    if (s.followed.get() != round) return;
    s.followed = nullptr;
    if (engine::Engine* world = round->engine()) world->set_time_scale(s.previous_scale);
}

void reset() {
    state() = State{};
}

}  // namespace kits::sniper
