// The voices of the mix: each update moves the listener, drops the one-shots that have rung
// out, lets the winners keep or take a voice, and frees the rest. See mixer.hpp.
#include <algorithm>
#include <glm/geometric.hpp>

#include "sound/mixer_impl.hpp"

namespace sound {

namespace {

constexpr float fastest = 120.0f;  // m/s; a faster move is a jump, heard as standing still

glm::vec3 velocity(const glm::vec3& now, const glm::vec3* before, double seconds) {
    if (!before || seconds <= 1e-6) return glm::vec3(0.0f);
    const glm::vec3 v = (now - *before) / static_cast<float>(seconds);
    return glm::length(v) > fastest ? glm::vec3(0.0f) : v;
}

// The world's axes are left-handed (+X is to the right of +Z, Y up), OpenAL's right-handed:
// mirroring Z maps one onto the other.
glm::vec3 al(const glm::vec3& v) {
    return {v.x, v.y, -v.z};
}

}  // namespace

void Mixer::Impl::place(Voice& v, const Emitter& e, const glm::vec3& vel, bool fresh) {
    const ALuint s = v.source;
    if (fresh) {
        alSourceStop(s);
        alSourcei(s, AL_BUFFER, static_cast<ALint>(v.buffer));
    }
    alSourcei(s, AL_LOOPING, e.loop ? AL_TRUE : AL_FALSE);
    alSourcef(s, AL_GAIN, e.volume);
    alSourcef(s, AL_PITCH, std::clamp(e.pitch, 0.25f, 4.0f));
    alSourcei(s, AL_SOURCE_RELATIVE, e.spatial ? AL_FALSE : AL_TRUE);
    if (e.spatial) {
        const glm::vec3 p = al(e.position), u = al(vel);
        alSource3f(s, AL_POSITION, p.x, p.y, p.z);
        alSource3f(s, AL_VELOCITY, u.x, u.y, u.z);
        alSourcef(s, AL_REFERENCE_DISTANCE, std::max(e.min_distance, 0.01f));
        alSourcef(s, AL_MAX_DISTANCE, std::max(e.max_distance, e.min_distance));
        alSourcef(s, AL_ROLLOFF_FACTOR, 1.0f);
    } else {
        alSource3f(s, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSource3f(s, AL_VELOCITY, 0.0f, 0.0f, 0.0f);
        alSourcef(s, AL_ROLLOFF_FACTOR, 0.0f);
    }
}

void Mixer::Impl::listen(const Ear& ear, double seconds) {
    const glm::vec3 ear_vel = velocity(ear.position, heard_before ? &last_ear : nullptr, seconds);
    const glm::vec3 p = al(ear.position), u = al(ear_vel), f = al(ear.forward), up = al(ear.up);
    alListener3f(AL_POSITION, p.x, p.y, p.z);
    alListener3f(AL_VELOCITY, u.x, u.y, u.z);
    const ALfloat facing[] = {f.x, f.y, f.z, up.x, up.y, up.z};
    alListenerfv(AL_ORIENTATION, facing);
    last_ear = ear.position;
    heard_before = true;
}

// A one-shot heard to its end waits for its next play before it competes for a voice.
std::vector<Emitter> Mixer::Impl::waiting(const std::vector<Emitter>& heard) const {
    std::vector<Emitter> live;
    for (const Emitter& e : heard) {
        const auto rung = rung_out.find(e.key);
        if (!e.loop && rung != rung_out.end() && rung->second == e.plays) continue;
        live.push_back(e);
    }
    return live;
}

glm::vec3 Mixer::Impl::velocity_of(const Emitter& e, double seconds) const {
    const auto before = last_place.find(e.key);
    return velocity(e.position, before != last_place.end() ? &before->second : nullptr, seconds);
}

void Mixer::Impl::sound_winners(const std::vector<Emitter>& live, const std::vector<int>& chosen,
                                double seconds) {
    std::vector<bool> kept(voices.size(), false);
    std::vector<std::pair<const Emitter*, unsigned>> newcomers;
    for (int i : chosen) {
        const Emitter& e = live[i];
        const unsigned buffer = bank->buffer(e.clip);
        if (!buffer) continue;
        const auto it = std::find_if(voices.begin(), voices.end(),
                                     [&](const Voice& v) { return v.key == e.key; });
        if (it == voices.end()) {
            newcomers.emplace_back(&e, buffer);
            continue;
        }
        kept[it - voices.begin()] = true;
        const bool new_clip = it->buffer != buffer;
        // A fall in the count is a new source where an old one was (a scene loaded).
        const bool replay = new_clip || e.plays != it->plays;
        it->buffer = buffer;
        place(*it, e, velocity_of(e, seconds), new_clip);
        if (replay) {
            alSourceRewind(it->source);
            alSourcePlay(it->source);
            it->plays = e.plays;
        }
    }
    // Voices nobody kept go quiet and are handed to the newcomers, then new ones are made.
    for (std::size_t v = 0; v < voices.size(); ++v) {
        if (kept[v]) continue;
        alSourceStop(voices[v].source);
        alSourcei(voices[v].source, AL_BUFFER, 0);
        voices[v].key = nullptr;
        voices[v].buffer = 0;
    }
    for (auto [e, buffer] : newcomers) {
        auto it = std::find_if(voices.begin(), voices.end(),
                               [](const Voice& v) { return v.key == nullptr; });
        if (it == voices.end()) {
            Voice v;
            alGetError();
            alGenSources(1, &v.source);
            if (alGetError() != AL_NO_ERROR) break;  // the device has no more voices
            voices.push_back(v);
            it = voices.end() - 1;
        }
        it->key = e->key;
        it->buffer = buffer;
        it->plays = e->plays;
        place(*it, *e, velocity_of(*e, seconds), true);
        alSourcePlay(it->source);
    }
}

void Mixer::Impl::note_rung_out(const std::vector<Emitter>& heard) {
    std::map<const void*, int> rung;
    for (const Voice& v : voices) {
        if (!v.key) continue;
        ALint state = AL_PLAYING;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        if (state == AL_STOPPED) rung[v.key] = v.plays;
    }
    for (const Emitter& e : heard) {
        const auto before = rung_out.find(e.key);
        if (!rung.count(e.key) && before != rung_out.end() && before->second == e.plays)
            rung[e.key] = e.plays;  // still rung out, and still waiting for a new play
    }
    rung_out = std::move(rung);
}

void Mixer::update(const Hearing& heard, double seconds) {
    Impl& m = *impl_;
    if (!m.context) return;
    m.current();
    m.listen(heard.ear, seconds);
    const std::vector<Emitter> live = m.waiting(heard.emitters);
    m.sound_winners(live, choose_voices(live, heard.ear.position, m.limit), seconds);
    m.note_rung_out(heard.emitters);
    m.last_place.clear();
    for (const Emitter& e : heard.emitters) m.last_place[e.key] = e.position;
}

}  // namespace sound
