/*
 * Turns clip names into OpenAL buffers on first request and answers later requests from a map,
 * failures included.
 */
#include "sound/clip_bank.hpp"

#include <AL/al.h>

#include "engine/core/log.hpp"
#include "sound/clip.hpp"

namespace sound {

// Sources must let go of these buffers first, as OpenAL refuses to delete one that is still
// attached.
ClipBank::~ClipBank() {
    for (auto& [name, id] : buffers_)
        if (id) alDeleteBuffers(1, &id);
}

unsigned ClipBank::buffer(const std::string& clip) {
    const auto found = buffers_.find(clip);
    if (found != buffers_.end()) return found->second;
    // The entry goes in as 0 before loading, so each early return below leaves the clip marked as
    // failed. Map references stay valid.
    unsigned& id = buffers_[clip];
    std::string error;
    const auto decoded = load_clip(folder_, clip, error);
    if (!decoded) {
        engine::log_error(error + "; it stays silent");
        return 0;
    }
    if (decoded->channels > 2 || decoded->samples.empty()) {
        engine::log_error("sound clip \"" + clip + "\": " +
                          (decoded->samples.empty() ? "no samples" : "more than two channels") +
                          "; it stays silent");
        return 0;
    }
    // Clears any older error, so the check below judges this upload alone.
    alGetError();
    ALuint made = 0;
    alGenBuffers(1, &made);
    alBufferData(made, decoded->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16,
                 decoded->samples.data(),
                 static_cast<ALsizei>(decoded->samples.size() * sizeof(std::int16_t)),
                 decoded->rate);
    if (alGetError() != AL_NO_ERROR) {
        if (made) alDeleteBuffers(1, &made);
        engine::log_error("sound clip \"" + clip + "\": the mixer refused its samples");
        return 0;
    }
    id = made;
    return id;
}

int ClipBank::loaded() const {
    int n = 0;
    for (const auto& [name, id] : buffers_) n += id != 0;
    return n;
}

}  // namespace sound
