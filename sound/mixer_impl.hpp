#pragma once
// The mixer's state, shared by its two halves: the device (mixer.cpp) and the voices
// (mixer_voices.cpp).
#include <AL/al.h>
#include <AL/alc.h>

#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <vector>

#include "sound/clip_bank.hpp"
#include "sound/mixer.hpp"

namespace sound {

struct Mixer::Impl {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::unique_ptr<ClipBank> bank;
    bool loopback = false;
    int limit = default_voices;

    struct Voice {
        ALuint source = 0;
        const void* key = nullptr;
        unsigned buffer = 0;
        int plays = 0;
    };
    std::vector<Voice> voices;
    std::map<const void*, glm::vec3> last_place;
    std::map<const void*, int> rung_out;  // one-shots heard to their end, at this play count
    glm::vec3 last_ear{0.0f};
    bool heard_before = false;

    bool start(ALCdevice* d, const ALCint* attributes, const std::filesystem::path& clips,
               std::string& error);
    void close();
    void current() const { alcMakeContextCurrent(context); }
    void place(Voice& v, const Emitter& e, const glm::vec3& vel, bool fresh);

    // The steps of an update, in order.
    void listen(const Ear& ear, double seconds);
    std::vector<Emitter> waiting(const std::vector<Emitter>& heard) const;
    glm::vec3 velocity_of(const Emitter& e, double seconds) const;
    void sound_winners(const std::vector<Emitter>& live, const std::vector<int>& chosen,
                       double seconds);
    void note_rung_out(const std::vector<Emitter>& heard);
};

}  // namespace sound
