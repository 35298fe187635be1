#pragma once
// The game's sounds, made on the fly: no sound files are needed. Every frame the host looks
// at the audible AudioSources (the game's mute and volume settings are already in them) and
// the vehicle kit's siren, and sets the level of a handful of voices: siren, engine,
// helicopter, ambience, music, plus short one-shots for a button click and the timer's
// alarm. The audio thread only mixes those voices; it never touches the world.
//
// A source's voice comes from its clip name (a siren clip sounds the siren, a rotor clip the
// helicopter); an engine's pitch follows the player car's speed, and a far source is quieter.
#include <SDL.h>

#include <array>
#include <map>
#include <mutex>
#include <string>

namespace engine {
class Engine;
class AudioSource;
}  // namespace engine

namespace host {

enum class Voice { siren, engine, heli, ambience, music, click, alarm, count };

// The voice a clip sounds with.
Voice voice_for_clip(const std::string& clip);

class Audio {
public:
    Audio() = default;
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Opens the default output; false (and silence) without one, with one line in error.
    bool open(std::string& error);
    bool is_open() const { return device_ != 0; }
    // Reads the world's sources; call once a frame.
    void update(const engine::Engine& world);
    float level(Voice v) const;  // what update set, 0..1

private:
    static void callback(void* self, Uint8* stream, int bytes);
    void mix(float* out, int frames);

    struct Levels {
        std::array<float, static_cast<int>(Voice::count)> level{};
        float engine_pitch = 1.0f;
        int clicks = 0, alarms = 0;  // one-shots asked for since the last mix
    };
    SDL_AudioDeviceID device_ = 0;
    int rate_ = 44100;
    mutable std::mutex mutex_;
    Levels wanted_;
    std::map<const engine::AudioSource*, int> plays_seen_;
    // Audio thread only.
    double phase_[8] = {};
    double t_ = 0.0;
    float click_left_ = 0.0f, alarm_left_ = 0.0f;
    std::array<float, static_cast<int>(Voice::count)> smooth_{};
    unsigned noise_ = 12345;
};

}  // namespace host
