#pragma once
// A sound source stand-in: it keeps what the game told it (play, stop, mute, volume) for
// the host to sound and for tests to read. `plays` counts every request to play, muted or
// not, play_on_awake included: such a source plays each time it becomes enabled. A looping
// source plays until stopped or disabled; a one-shot one for `length` seconds of real time,
// since sound keeps going while the game is paused.
//
// Where it is heard: a `spatial` source sounds from its object's place, fading with distance
// past `min_distance` (inversely, as a point source does) and no further past `max_distance`;
// one that is not (music, the interface) sounds the same wherever the listener is. `pitch`
// scales the playback rate: the code that drives a vehicle sets it from the engine's
// revolutions.
#include <string>

#include "engine/core/component.hpp"

namespace engine {

class AudioSource : public Component {
public:
    std::string clip;
    bool loop = false;
    float volume = 1.0f;
    bool mute = false;
    bool play_on_awake = false;
    float length = 1.0f;  // nominal seconds a one-shot play lasts
    int plays = 0;
    float pitch = 1.0f;
    bool spatial = true;
    float min_distance = 5.0f;  // metres heard at full volume
    float max_distance = 500.0f;

    void play();
    void stop();
    void play_one_shot(const std::string& one_shot_clip);  // counts as a play of that clip
    bool is_playing() const;
    bool audible() const { return is_playing() && !mute && volume > 0.0f; }
    const std::string& playing_clip() const { return playing_clip_; }
    // Asked to play and not stopped since, however long ago: a one-shot clip longer than
    // `length` may still be sounding.
    bool requested() const { return playing_ && active_and_enabled(); }

    void on_enable() override;
    void on_disable() override { stop(); }

    static void describe(Describe<AudioSource>& d);

private:
    void start(const std::string& what, bool looping);
    std::string playing_clip_;
    bool playing_ = false;
    bool looping_ = false;
    double started_ = 0.0;  // real time
};

}  // namespace engine
