#pragma once
// Kit-wide sniper state: the wind, the slow-motion bullet camera, the impact log the host
// draws effects from, and delivery of damage by name.
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/handle.hpp"

namespace engine {
class Component;
class SceneObject;
}  // namespace engine

namespace kits {
class SniperRound;
}

namespace kits::sniper {

// Wind acts on every round in flight as a constant acceleration (m/s^2), so its drift grows
// with the square of the flight time as gravity's drop does. Zero until a scene sets it.
glm::vec3 wind();
void set_wind(glm::vec3 wind);

// The bullet camera: off by default. While on, a round fired as a finishing shot slows the
// game to slow_motion_scale() for its flight and the host follows it (followed_round()).
bool bullet_camera();
void set_bullet_camera(bool on);
float slow_motion_scale();
void set_slow_motion_scale(float scale);  // clamped to (0, 1]
SniperRound* followed_round();

// What the host shows: impact sounds and standard impacts in the order they happened.
struct ImpactEvent {
    enum class Kind { sound, effect };
    Kind kind = Kind::effect;
    glm::vec3 point{0.0f};
    engine::SceneObject* object = nullptr;  // the surface's object; do not keep past the frame
};
const std::vector<ImpactEvent>& impact_log();
void clear_impact_log();
void log_impact(ImpactEvent event);  // by hit surfaces

// How the most recently spent round ended (its object is gone by the next frame).
struct Shot {
    bool hit = false;
    engine::ObjectRef struck;  // empty for a miss, or once that object is gone
    glm::vec3 point{0.0f};     // the hit point, or where the round ran out
    float travelled = 0.0f;
    int steps = 0;  // physics steps it flew
};
const Shot& last_shot();
int shots_spent();                   // rounds ended since the last reset
void record_shot(const Shot& shot);  // by rounds

// Hands `damage` to the first component with an operation "ApplyDamage" taking an integer
// (rounded) or a float: on the struck object, else on the nearest ancestor that has one, up
// to the topmost. Returns the component that took it, or null when none could.
engine::Component* apply_damage(engine::SceneObject& struck, float damage);

// A fresh process's state (wind calm, bullet camera off, log empty).
void reset();

// Internal: the round the bullet camera follows and the time scale to give back.
void follow(SniperRound* round, double previous_scale);
void unfollow(SniperRound* round);

}  // namespace kits::sniper
