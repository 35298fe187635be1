/*
 * Turns requests for particles into a short queue of records holding place, count and game time.
 * Direct calls, enabling and contacts all meet in queue(), and take_bursts() hands over what is
 * waiting.
 */
#include "engine/media/particle_emitter.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"

namespace engine {

namespace {
constexpr std::size_t kKeptBursts = 8;  // a headless run never takes them
}

void ParticleEmitter::Emit(int count) {
    // With burst at 12, Emit(5) queues 5 and Emit(0) queues 12.
    queue(object()->position(), count > 0 ? count : burst);
}

void ParticleEmitter::emit_at(glm::vec3 world_point, int count) {
    queue(world_point, count > 0 ? count : burst);
}

std::vector<ParticleEmitter::Burst> ParticleEmitter::take_bursts() {
    std::vector<Burst> out;
    // The swap moves the records out without copying them and leaves the queue empty, so no burst
    // is handed over twice.
    out.swap(pending_);
    return out;
}

void ParticleEmitter::on_enable() {
    if (burst_on_enable) Emit(burst);
}

void ParticleEmitter::on_contact_begin(const ContactInfo& contact) {
    if (burst_on_contact && active_and_enabled()) queue(contact.point, burst);
}

void ParticleEmitter::queue(glm::vec3 at, int count) {
    ++bursts;
    // The oldest record goes before the new one is added, which keeps the queue at 8 or fewer. The
    // counter still includes dropped ones: after ten untaken requests from a new emitter, bursts
    // is 10 and the first two are gone.
    if (pending_.size() >= kKeptBursts) pending_.erase(pending_.begin());
    const Engine* e = Engine::current();
    pending_.push_back({at, count, e ? e->time() : 0.0});
}

void ParticleEmitter::describe(Describe<ParticleEmitter>& d) {
    d.field("look", &ParticleEmitter::look)
        .field("color", &ParticleEmitter::color)
        .field("rate", &ParticleEmitter::rate)
        .field("burst", &ParticleEmitter::burst)
        .field("lifetime", &ParticleEmitter::lifetime)
        .field("speed", &ParticleEmitter::speed)
        .field("size", &ParticleEmitter::size)
        .field("gravity", &ParticleEmitter::gravity)
        .field("burst_on_enable", &ParticleEmitter::burst_on_enable)
        .field("burst_on_contact", &ParticleEmitter::burst_on_contact)
        .field("bursts", &ParticleEmitter::bursts)
        .operation("Emit", &ParticleEmitter::Emit);
}

}  // namespace engine
