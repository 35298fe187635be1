#pragma once
// Particles, simulated in the renderer only: each frame takes every emitter's queued bursts and
// adds its continuous rate, moves every particle by the frame's game time (gravity, drag for the
// soft looks, growth for smoke and dust), and drops the ones whose life is over. A particle
// outlives its emitter. The game never reads any of it. Drawn as instanced camera-facing
// squares, two draws: soft looks blended over, bright ones (sparks, flash, tracer) added.
#include <cstdint>
#include <glm/vec3.hpp>
#include <unordered_map>
#include <vector>

#include "render/frame.hpp"

namespace render {

struct Particle {
    glm::vec3 position, velocity, color;
    float age, life, size, growth, drag, gravity;
    bool additive;
};

class Particles {
public:
    // `limit` caps the live particles and `rate_scale` thins the continuous rate (quality).
    void update(const Frame& frame, std::size_t limit, float rate_scale);
    const std::vector<Particle>& live() const { return live_; }
    void clear() { live_.clear(); }

private:
    void spawn(const EmitterItem& emitter, glm::vec3 at, int count, std::size_t limit);
    float random();  // 0..1
    std::vector<Particle> live_;
    std::unordered_map<const void*, float> owed_;  // emitters' fractional particles still due
    double last_time_ = -1.0;
    std::uint32_t seed_ = 0x9e3779b9u;
};

}  // namespace render
