#pragma once
// A surface a sniper round can strike. The round calls `on_hit` with what it struck and
// itself; the base plays the impact sound and the standard impact. Game surfaces derive
// from this class (the one extra level of inheritance components may have), replace
// `on_hit`, and may still call the two base effects; their describe starts with
// `d.inherit<kits::HitSurface>()` so the effect settings stay authorable.
#include <glm/vec3.hpp>
#include <string>

#include "engine/core/component.hpp"

namespace engine {
class Collider;
class SceneObject;
}  // namespace engine

namespace kits {

class SniperRound;

// What a round struck: valid only for the call it is passed to.
struct HitRecord {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;  // from the segment's start to the point
    engine::Collider* collider =
        nullptr;  // null for a strike the console delivered to a bare object
    engine::SceneObject* object = nullptr;  // the struck object (the collider's)
};

class HitSurface : public engine::Component {
public:
    std::string impact_clip = "bullet_impact";  // one-shot played on the object's AudioSource
    int impact_sounds = 0;                      // sounds asked for, with or without a source
    int impacts = 0;                            // standard impacts shown
    glm::vec3 last_impact_point{0.0f};

    // The hit notification; the base shows the sound and the standard impact.
    virtual void on_hit(const HitRecord& hit, SniperRound& round);

    void play_impact_sound(glm::vec3 point);
    void standard_impact(const HitRecord& hit, SniperRound& round);

    static void describe(engine::Describe<HitSurface>& d);
};

// The surface a strike on `object` notifies: its own, else the nearest ancestor's; or null.
HitSurface* find_hit_surface(engine::SceneObject& object);

}  // namespace kits
