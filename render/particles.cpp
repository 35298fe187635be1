// Particle simulation: a look sets how a particle moves and shows (see `spawn`); the frame's
// step is the game time since the last update, at most 0.1 s, so a paused game (time scale 0)
// holds its smoke where it is and a long hitch does not fling everything away.
#include "render/particles.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/media/particle_emitter.hpp"

namespace render {

float Particles::random() {
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24);
}

void Particles::spawn(const EmitterItem& e, glm::vec3 at, int count, std::size_t limit) {
    const engine::ParticleEmitter& src = *e.source;
    using L = engine::ParticleLook;
    for (int i = 0; i < count && live_.size() < limit; ++i) {
        // A direction in the unit ball, for spreading outwards.
        glm::vec3 d;
        do {
            d = glm::vec3(random(), random(), random()) * 2.0f - 1.0f;
        } while (glm::dot(d, d) > 1.0f);
        Particle p{};
        p.position = at;
        p.color = src.color;
        p.life = std::max(0.05f, src.lifetime * (0.7f + 0.6f * random()));
        p.size = src.size;
        p.gravity = src.gravity;
        p.velocity = d * src.speed;
        switch (src.look) {
            case L::dust:
            case L::puff:
                p.growth = 1.5f, p.drag = 2.0f;
                break;
            case L::smoke:
                p.growth = 2.5f, p.drag = 1.0f, p.velocity.y += src.speed * 0.5f;
                break;
            case L::sparks:
                p.additive = true, p.size *= 0.5f;
                break;
            case L::debris:
                p.drag = 0.2f;
                break;
            case L::flash:
                p.additive = true, p.velocity *= 0.1f, p.life = std::min(p.life, 0.1f);
                break;
            case L::tracer:
                p.additive = true, p.velocity = e.forward * src.speed;
                break;
        }
        live_.push_back(p);
    }
}

void Particles::update(const Frame& frame, std::size_t limit, float rate_scale) {
    const float dt =
        last_time_ < 0.0 ? 0.0f : static_cast<float>(std::clamp(frame.time - last_time_, 0.0, 0.1));
    last_time_ = frame.time;

    std::unordered_map<const void*, float> owed;
    for (const EmitterItem& e : frame.emitters) {
        // Bursts are always taken, so a low quality does not leave them to pile up.
        for (const auto& burst : e.source->take_bursts()) spawn(e, burst.at, burst.count, limit);
        float due = owed_[e.source] + e.source->rate * rate_scale * dt;
        const int whole = static_cast<int>(due);
        spawn(e, e.position, whole, limit);
        owed[e.source] = due - static_cast<float>(whole);
    }
    owed_ = std::move(owed);  // emitters gone from the scene are forgotten

    for (Particle& p : live_) {
        p.velocity.y -= p.gravity * dt;
        p.velocity *= std::max(0.0f, 1.0f - p.drag * dt);
        p.position += p.velocity * dt;
        p.size += p.growth * p.size * dt * 0.5f;
        p.age += dt;
    }
    std::erase_if(live_, [](const Particle& p) { return p.age >= p.life; });
}

}  // namespace render
