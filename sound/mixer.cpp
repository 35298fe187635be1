#include "sound/mixer.hpp"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cstdlib>
#include <glm/geometric.hpp>
#include <map>
#include <vector>

#include "sound/clip_bank.hpp"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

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

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
void say_nothing(const char*, int, const char*, int, const char*, ...) {}
#endif

void quiet_library_log() {
    // The library writes its own warnings to stderr; the game says in one line when sound is
    // off. An ALSOFT_LOGLEVEL set by whoever runs the game still wins.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    // On Linux it plays through ALSA, which reports a machine without a sound card in lines of
    // its own. The library loads ALSA itself; loaded here first (the same copy), ALSA is told
    // to keep its reports to itself.
    static const bool quietened = [] {
        void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
        if (!alsa) return false;
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetHandler = int (*)(Handler);
        if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
            set(&say_nothing);
        return true;  // the library stays loaded: the handler lives in it
    }();
    (void)quietened;
#endif
}

}  // namespace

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
};

bool Mixer::Impl::start(ALCdevice* d, const ALCint* attributes, const std::filesystem::path& clips,
                        std::string& error) {
    device = d;
    context = alcCreateContext(device, attributes);
    if (!context || !alcMakeContextCurrent(context)) {
        error = "the sound device would not start, sound is off";
        close();
        return false;
    }
    bank = std::make_unique<ClipBank>(clips);
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    alDopplerFactor(1.0f);
    alSpeedOfSound(343.3f);
    return true;
}

void Mixer::Impl::close() {
    if (context) {
        alcMakeContextCurrent(context);
        for (Voice& v : voices) alDeleteSources(1, &v.source);
        voices.clear();
        bank.reset();
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        context = nullptr;
    }
    if (device) alcCloseDevice(device);
    device = nullptr;
}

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

Mixer::Mixer() : impl_(std::make_unique<Impl>()) {}

Mixer::~Mixer() {
    impl_->close();
}

bool Mixer::open(const std::filesystem::path& clips, std::string& error) {
    quiet_library_log();
    ALCdevice* d = alcOpenDevice(nullptr);
    if (!d) {
        error = "no sound device, sound is off";
        return false;
    }
    return impl_->start(d, nullptr, clips, error);
}

bool Mixer::open_loopback(const std::filesystem::path& clips, int rate, std::string& error) {
    quiet_library_log();
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        error = "this OpenAL cannot mix without a device";
        return false;
    }
    auto open_loop = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    ALCdevice* d = open_loop ? open_loop(nullptr) : nullptr;
    if (!d) {
        error = "no mixing without a device";
        return false;
    }
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 rate,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 0};
    impl_->loopback = true;
    return impl_->start(d, attributes, clips, error);
}

bool Mixer::is_open() const {
    return impl_->context != nullptr;
}

void Mixer::set_voice_limit(int voices) {
    impl_->limit = std::max(voices, 0);
}

void Mixer::update(const Hearing& heard, double seconds) {
    Impl& m = *impl_;
    if (!m.context) return;
    m.current();

    const Ear& ear = heard.ear;
    const glm::vec3 ear_vel =
        velocity(ear.position, m.heard_before ? &m.last_ear : nullptr, seconds);
    const glm::vec3 p = al(ear.position), u = al(ear_vel), f = al(ear.forward), up = al(ear.up);
    alListener3f(AL_POSITION, p.x, p.y, p.z);
    alListener3f(AL_VELOCITY, u.x, u.y, u.z);
    const ALfloat facing[] = {f.x, f.y, f.z, up.x, up.y, up.z};
    alListenerfv(AL_ORIENTATION, facing);
    m.last_ear = ear.position;
    m.heard_before = true;

    // A one-shot heard to its end waits for its next play before it competes for a voice.
    std::vector<Emitter> live;
    for (const Emitter& e : heard.emitters) {
        const auto rung = m.rung_out.find(e.key);
        if (!e.loop && rung != m.rung_out.end() && rung->second == e.plays) continue;
        live.push_back(e);
    }
    const std::vector<int> chosen = choose_voices(live, ear.position, m.limit);

    std::map<const void*, glm::vec3> places;
    for (const Emitter& e : heard.emitters) places[e.key] = e.position;
    std::vector<bool> kept(m.voices.size(), false);
    std::vector<std::pair<const Emitter*, unsigned>> newcomers;
    for (int i : chosen) {
        const Emitter& e = live[i];
        const auto before = m.last_place.find(e.key);
        const glm::vec3 vel =
            velocity(e.position, before != m.last_place.end() ? &before->second : nullptr, seconds);
        const unsigned buffer = m.bank->buffer(e.clip);
        if (!buffer) continue;
        const auto it = std::find_if(m.voices.begin(), m.voices.end(),
                                     [&](const Impl::Voice& v) { return v.key == e.key; });
        if (it == m.voices.end()) {
            newcomers.emplace_back(&e, buffer);
            continue;
        }
        kept[it - m.voices.begin()] = true;
        const bool new_clip = it->buffer != buffer;
        // A fall in the count is a new source where an old one was (a scene loaded).
        const bool replay = new_clip || e.plays != it->plays;
        it->buffer = buffer;
        m.place(*it, e, vel, new_clip);
        if (replay) {
            alSourceRewind(it->source);
            alSourcePlay(it->source);
            it->plays = e.plays;
        }
    }
    // Voices nobody kept go quiet and are handed to the newcomers, then new ones are made.
    for (std::size_t v = 0; v < m.voices.size(); ++v) {
        if (kept[v]) continue;
        alSourceStop(m.voices[v].source);
        alSourcei(m.voices[v].source, AL_BUFFER, 0);
        m.voices[v].key = nullptr;
        m.voices[v].buffer = 0;
    }
    for (auto [e, buffer] : newcomers) {
        auto it = std::find_if(m.voices.begin(), m.voices.end(),
                               [](const Impl::Voice& v) { return v.key == nullptr; });
        if (it == m.voices.end()) {
            Impl::Voice v;
            alGetError();
            alGenSources(1, &v.source);
            if (alGetError() != AL_NO_ERROR) break;  // the device has no more voices
            m.voices.push_back(v);
            it = m.voices.end() - 1;
        }
        it->key = e->key;
        it->buffer = buffer;
        it->plays = e->plays;
        const auto before = m.last_place.find(e->key);
        m.place(*it, *e,
                velocity(e->position, before != m.last_place.end() ? &before->second : nullptr,
                         seconds),
                true);
        alSourcePlay(it->source);
    }
    // Note the one-shots that have rung out.
    std::map<const void*, int> rung;
    for (const Impl::Voice& v : m.voices) {
        if (!v.key) continue;
        ALint state = AL_PLAYING;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        if (state == AL_STOPPED) rung[v.key] = v.plays;
    }
    for (const Emitter& e : heard.emitters) {
        const auto before = m.rung_out.find(e.key);
        if (!rung.count(e.key) && before != m.rung_out.end() && before->second == e.plays)
            rung[e.key] = e.plays;  // still rung out, and still waiting for a new play
    }
    m.rung_out = std::move(rung);
    m.last_place = std::move(places);
}

void Mixer::render(float* stereo, int frames) {
    Impl& m = *impl_;
    if (!m.context || !m.loopback) {
        std::fill(stereo, stereo + 2 * frames, 0.0f);
        return;
    }
    m.current();
    static const auto render_samples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    render_samples(m.device, stereo, frames);
}

int Mixer::voices_playing() const {
    if (!impl_->context) return 0;
    impl_->current();
    int n = 0;
    for (const Impl::Voice& v : impl_->voices) {
        if (!v.key) continue;
        ALint state = AL_STOPPED;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        n += state == AL_PLAYING;
    }
    return n;
}

int Mixer::buffers_loaded() const {
    return impl_->bank ? impl_->bank->loaded() : 0;
}

unsigned Mixer::buffer_of(const void* key) const {
    for (const Impl::Voice& v : impl_->voices)
        if (v.key == key) return v.buffer;
    return 0;
}

}  // namespace sound
