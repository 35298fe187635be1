/*
 * Feeds the mixer once per update with the elapsed real time; a negative last_real_ marks the
 * first update, which passes 0 seconds.
 */
#include "host/audio.hpp"

#include "engine/core/engine.hpp"

namespace host {

bool Audio::open(const std::filesystem::path& content, std::string& error) {
    return mixer_.open(content / "sounds", error);
}

void Audio::update(const engine::Engine& world) {
    const double now = world.real_time();
    const double seconds = last_real_ >= 0.0 ? now - last_real_ : 0.0;
    last_real_ = now;
    mixer_.update(sound::hear(world), seconds);
}

}  // namespace host
