// The mixer's device: opening the default output or the loopback one, its context, closing
// them, and rendering the loopback mix. The voices are in mixer_voices.cpp.
#include <AL/alext.h>

#include <algorithm>
#include <cstdlib>

#include "sound/mixer_impl.hpp"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

namespace sound {

namespace {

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
