#pragma once
// A particle emitter for the renderer: dust and smoke, sparks and debris, a muzzle flash, a
// tracer, an impact puff. It emits `rate` particles a second while enabled and active, and a
// burst of `burst` particles when it becomes enabled (`burst_on_enable`), when its object's
// collider begins a contact with another object (`burst_on_contact`, at the contact point), or
// when the game or a binding calls Emit. The game's state never depends on particles: the
// emitter only queues bursts, which the renderer takes and animates (and a headless run never
// takes, so the queue keeps only the latest few).
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/field_codecs.hpp"

namespace engine {

enum class ParticleLook { dust, smoke, sparks, debris, flash, tracer, puff };
template <>
struct ChoiceNames<ParticleLook> {
    static std::vector<const char*> words() {
        return {"dust", "smoke", "sparks", "debris", "flash", "tracer", "puff"};
    }
};

class ParticleEmitter : public Component {
public:
    struct Burst {
        glm::vec3 at{0.0f};  // world position
        int count = 0;
        double time = 0.0;  // game time
    };

    ParticleLook look = ParticleLook::dust;
    glm::vec3 color{0.8f, 0.75f, 0.7f};
    float rate = 0.0f;      // particles a second, continuously
    int burst = 12;         // particles in a burst
    float lifetime = 1.0f;  // seconds a particle lives
    float speed = 3.0f;     // metres a second, outwards
    float size = 0.3f;      // metres
    float gravity = 0.0f;   // metres a second squared, downwards (debris falls, smoke rises < 0)
    bool burst_on_enable = false;
    bool burst_on_contact = false;
    int bursts = 0;  // how many bursts were asked for, for tests

    void Emit(int count);  // a burst of `count` (this emitter's `burst` when 0 or less)
    void emit_at(glm::vec3 world_point, int count);  // the same, somewhere else (an impact)
    std::vector<Burst> take_bursts();

    void on_enable() override;
    void on_contact_begin(const ContactInfo& contact) override;

    static void describe(Describe<ParticleEmitter>& d);

private:
    void queue(glm::vec3 at, int count);
    std::vector<Burst> pending_;
};

}  // namespace engine
