#pragma once
// The desktop game's sound: the clips under <content>/sounds mixed in 3D by the shared mixer
// (sound/mixer.hpp). Once a frame the host hears the world (its audible AudioSources and the
// camera the player looks through) and hands that to the mixer with the real time gone by;
// the game's sound settings, pauses and screens reach it through the sources' own state
// (play, stop, mute, volume, pitch). Without a sound device it stays silent.
#include <cstdint>
#include <filesystem>
#include <string>

#include "sound/mixer.hpp"

namespace engine {
class Engine;
}

namespace host {

class Audio {
public:
    // Opens the default output; false (and silence) without one, with one line in error.
    bool open(const std::filesystem::path& content, std::string& error);
    bool is_open() const { return mixer_.is_open(); }
    // Reads the world's sources; call once a frame.
    void update(const engine::Engine& world);

private:
    sound::Mixer mixer_;
    double last_real_ = -1.0;
};

}  // namespace host
