#pragma once
// The 3D mix on OpenAL (the 1.1 core and ALC, which the browser's Web Audio binding offers
// too). Every frame `update` takes what was heard (see hearing.hpp): the listener takes the
// ear's place and facing, and each emitter that wins a voice plays its clip's shared buffer
// at its place, with OpenAL's inverse distance fade, panning and Doppler shift. Velocities
// are worked out from positions between updates; a jump faster than any car (a teleport, a
// scene load) counts as standing still, so it does not whistle.
//
// Voices are few and kept by emitter: a loop plays on while its source is heard, a one-shot
// restarts whenever the source's play count changes and is let ring to its end otherwise.
// Sources that lose their voice to louder ones stop, and start again when they win one back.
//
// Only mono clips are placed; a stereo clip (a music recording) plays as it is, unplaced.
#include <filesystem>
#include <memory>
#include <string>

#include "sound/hearing.hpp"

namespace sound {

class Mixer {
public:
    static constexpr int default_voices = 32;

    Mixer();
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // The default output; false (and silence) without one, with why in `error`.
    bool open(const std::filesystem::path& clips, std::string& error);
    // No output: the mix is rendered on demand by `render` (for tests), stereo floats.
    bool open_loopback(const std::filesystem::path& clips, int rate, std::string& error);
    bool is_open() const;

    void set_voice_limit(int voices);
    // `seconds`: real time since the last update, for velocities.
    void update(const Hearing& heard, double seconds);
    // Loopback only: the next `frames` of the mix, left and right interleaved.
    void render(float* stereo, int frames);

    int voices_playing() const;
    int buffers_loaded() const;
    // The buffer the voice of a source plays (0 when it has none), to see sharing.
    unsigned buffer_of(const void* key) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace sound
