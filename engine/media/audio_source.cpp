/*
 * Records play requests and works out from the clock whether sound is still going. Playing,
 * one-shots and enabling all end in start(), which overwrites a single playback record, and
 * is_playing() later compares that record with the engine's real time.
 */
#include "engine/media/audio_source.hpp"

#include "engine/core/engine.hpp"

namespace engine {

namespace {
// Without an engine the clock reads 0, so no time passes for a source that is not attached to one.
double real_now(const Component& c) {
    return c.engine() ? c.engine()->real_time() : 0.0;
}
}  // namespace

void AudioSource::start(const std::string& what, bool looping) {
    ++plays;
    playing_clip_ = what;
    playing_ = true;
    looping_ = looping;
    started_ = real_now(*this);
}

void AudioSource::play() {
    start(clip, loop);
}

void AudioSource::play_one_shot(const std::string& one_shot_clip) {
    start(one_shot_clip, false);
}

void AudioSource::stop() {
    playing_ = false;
}

bool AudioSource::is_playing() const {
    if (!playing_ || !active_and_enabled()) return false;
    // Nothing clears playing_ when a one-shot runs out; this comparison alone ends it. With length
    // 1 and a start at 10.0, it plays at 10.9 and no longer at 11.0.
    return looping_ || real_now(*this) - started_ < length;
}

void AudioSource::on_enable() {
    if (play_on_awake) play();
}

void AudioSource::describe(Describe<AudioSource>& d) {
    d.field("clip", &AudioSource::clip)
        .field("loop", &AudioSource::loop)
        .field("volume", &AudioSource::volume)
        .field("mute", &AudioSource::mute)
        .field("play_on_awake", &AudioSource::play_on_awake)
        .field("length", &AudioSource::length)
        .field("plays", &AudioSource::plays)
        .field("pitch", &AudioSource::pitch)
        .field("spatial", &AudioSource::spatial)
        .field("min_distance", &AudioSource::min_distance)
        .field("max_distance", &AudioSource::max_distance)
        .property("playing", &AudioSource::is_playing)
        .operation("Play", &AudioSource::play)
        .operation("Stop", &AudioSource::stop)
        .operation("PlayOneShot", &AudioSource::play_one_shot);
}

}  // namespace engine
