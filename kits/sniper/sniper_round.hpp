#pragma once
// A round in flight. Each physics step it accelerates by gravity (the physics world's, times
// gravity_scale) and the wind, then tests the segment it is about to cross with a ray query
// (trigger volumes ignored, the shooter's own vehicle skipped). The nearest collider on the
// segment is struck: its hit surface hears the hit, the struck object takes the damage by
// name and the round is gone. A round that has flown max_range metres ends without a hit.
// Rounds are fast, not instant: a round covers velocity * 0.02 s per step.
#include <cstdint>
#include <glm/vec3.hpp>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/media/particle_emitter.hpp"
#include "kits/sniper/hit_surface.hpp"

namespace engine {
class Engine;
}

namespace kits {

class SniperRound : public engine::Component {
public:
    glm::vec3 velocity{0.0f};  // m/s
    float damage = 100.0f;
    float gravity_scale = 1.0f;
    float max_range = 2000.0f;  // metres of flight before the round is spent
    std::uint32_t layer_mask = 0xffffffffu;
    engine::ObjectRef shooter;    // its parent's hierarchy (its vehicle) is never struck
    bool finishing_shot = false;  // followed by the bullet camera when that is on
    engine::ComponentRef<engine::ParticleEmitter> impact;  // puffs where the round strikes

    // Read back by tests and the host.
    float travelled = 0.0f;
    int steps = 0;             // physics steps flown
    bool spent = false;        // hit something or ran out of range
    engine::ObjectRef struck;  // what it hit, if anything
    glm::vec3 hit_point{0.0f};

    // A new round object at `origin` flying at `velocity`; the bullet camera follows a
    // finishing shot when it is on.
    static SniperRound* launch(engine::Engine& world, glm::vec3 origin, glm::vec3 velocity,
                               engine::SceneObject* shooter = nullptr, float damage = 100.0f,
                               bool finishing_shot = false);

    // Delivers a strike: the struck object's hit surface hears it, the object takes the
    // damage by name, and the round is spent. The console's `hit` comes through here too.
    void strike(const HitRecord& hit);

    void on_physics_step() override;
    void on_destroy() override;

    static void describe(engine::Describe<SniperRound>& d);

private:
    void finish();
    bool skips(const engine::SceneObject* object) const;
};

}  // namespace kits
