#include "host/audio.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/media/audio_source.hpp"
#include "kits/vehicle/car_controller.hpp"
#include "kits/vehicle/vehicle_state.hpp"

namespace host {

namespace {

constexpr double two_pi = 2.0 * std::numbers::pi;

bool has(const std::string& s, const char* word) {
    return s.find(word) != std::string::npos;
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

void sources_below(const engine::SceneObject& o, std::vector<const engine::AudioSource*>& out) {
    if (!o.active_self()) return;
    for (const auto& c : o.components())
        if (const auto* s = dynamic_cast<const engine::AudioSource*>(c.get())) out.push_back(s);
    for (const engine::SceneObject* child : o.children()) sources_below(*child, out);
}

}  // namespace

Voice voice_for_clip(const std::string& clip) {
    const std::string c = lower(clip);
    if (has(c, "siren")) return Voice::siren;
    if (has(c, "heli") || has(c, "rotor")) return Voice::heli;
    if (has(c, "click") || has(c, "button")) return Voice::click;
    if (has(c, "alarm") || has(c, "beep")) return Voice::alarm;
    if (has(c, "ambience") || has(c, "wind") || has(c, "city")) return Voice::ambience;
    if (has(c, "music") || has(c, "theme") || has(c, "menu")) return Voice::music;
    return Voice::engine;  // "Ride", "engine" and whatever else drives along
}

Audio::~Audio() {
    if (device_) SDL_CloseAudioDevice(device_);
}

bool Audio::open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = "no audio device, sound is off";
        return false;
    }
    // Without a sound card SDL still settles on ALSA, whose default device then fails to
    // open with a screenful of the library's own errors: ask for a device before opening.
    // A driver that cannot list its devices answers -1 and may still open the default one.
    if (SDL_GetNumAudioDevices(0) == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        error = "no audio device, sound is off";
        return false;
    }
    SDL_AudioSpec want{}, got{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = &Audio::callback;
    want.userdata = this;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (!device_) {
        error = std::string("no sound: ") + SDL_GetError();
        return false;
    }
    rate_ = got.freq;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void Audio::update(const engine::Engine& world) {
    Levels next;
    std::vector<const engine::AudioSource*> sources;
    for (const engine::SceneObject* root : world.roots()) sources_below(*root, sources);
    const kits::CarController* car = kits::vehicle::player();
    const glm::vec3 ear = car ? car->object()->position() : glm::vec3(0.0f);
    std::map<const engine::AudioSource*, int> seen;
    for (const engine::AudioSource* s : sources) {
        seen[s] = s->plays;
        const auto before = plays_seen_.find(s);
        const bool new_play =
            before != plays_seen_.end() ? s->plays > before->second : s->plays > 0;
        if (!s->audible()) continue;
        const Voice v = voice_for_clip(s->playing_clip().empty() ? s->clip : s->playing_clip());
        if (v == Voice::click || v == Voice::alarm) {
            if (new_play) (v == Voice::click ? next.clicks : next.alarms) += 1;
            continue;
        }
        float gain = std::clamp(s->volume, 0.0f, 1.0f);
        // Engines far from the player fade: a city full of bikes is not one roar.
        if (v == Voice::engine && car)
            gain /= 1.0f + glm::length(s->object()->position() - ear) / 15.0f;
        auto& l = next.level[static_cast<int>(v)];
        l = std::max(l, gain);
    }
    plays_seen_ = std::move(seen);
    if (kits::vehicle::siren() && car)
        next.level[static_cast<int>(Voice::siren)] =
            std::max(next.level[static_cast<int>(Voice::siren)], 0.8f);
    if (car) {
        const float speed = std::fabs(car->speed());
        next.level[static_cast<int>(Voice::engine)] =
            std::max(next.level[static_cast<int>(Voice::engine)], 0.5f);
        next.engine_pitch = 1.0f + speed / 20.0f;
    }
    std::lock_guard lock(mutex_);
    next.clicks += wanted_.clicks;
    next.alarms += wanted_.alarms;
    wanted_ = next;
}

float Audio::level(Voice v) const {
    std::lock_guard lock(mutex_);
    return wanted_.level[static_cast<int>(v)];
}

void Audio::callback(void* self, Uint8* stream, int bytes) {
    static_cast<Audio*>(self)->mix(reinterpret_cast<float*>(stream),
                                   bytes / static_cast<int>(sizeof(float)));
}

void Audio::mix(float* out, int frames) {
    Levels l;
    {
        std::lock_guard lock(mutex_);
        l = wanted_;
        wanted_.clicks = wanted_.alarms = 0;
    }
    if (l.clicks > 0) click_left_ = 0.06f;
    if (l.alarms > 0) alarm_left_ = 0.6f;
    const double dt = 1.0 / rate_;
    for (int i = 0; i < frames; ++i) {
        for (int v = 0; v < static_cast<int>(Voice::count); ++v)
            // Levels glide, so a voice that starts or stops does not click.
            smooth_[v] += (l.level[v] - smooth_[v]) * 0.0015f;
        double s = 0.0;
        const auto osc = [&](int k, double freq) {
            phase_[k] = std::fmod(phase_[k] + freq * dt, 1.0);
            return phase_[k];
        };
        // Siren: a wail sweeping 600 to 1300 Hz and back every 3 s.
        const double sweep = 0.5 - 0.5 * std::cos(two_pi * t_ / 3.0);
        s += smooth_[0] * 0.18 * std::sin(two_pi * osc(0, 600.0 + 700.0 * sweep));
        // Engine: a low saw whose pitch climbs with speed.
        s += smooth_[1] * 0.12 * (2.0 * osc(1, 55.0 * l.engine_pitch) - 1.0);
        // Helicopter: noise chopped by the blades, 18 beats a second.
        noise_ = noise_ * 1664525u + 1013904223u;
        const double noise = static_cast<double>(noise_ >> 8) / 8388608.0 - 1.0;
        const double chop = osc(2, 18.0) < 0.3 ? 1.0 : 0.25;
        s += smooth_[2] * 0.2 * noise * chop;
        // Ambience: soft noise.
        s += smooth_[3] * 0.03 * noise;
        // Music: a slow arpeggio over A minor.
        static constexpr double notes[] = {220.0, 261.63, 329.63, 440.0, 329.63, 261.63};
        const double note = notes[static_cast<int>(t_ * 4.0) % 6];
        s += smooth_[4] * 0.06 * std::sin(two_pi * osc(3, note));
        if (click_left_ > 0) {
            s += 0.25 * std::sin(two_pi * osc(4, 1800.0)) * (click_left_ / 0.06);
            click_left_ -= static_cast<float>(dt);
        }
        if (alarm_left_ > 0) {
            const bool on = std::fmod(alarm_left_, 0.2f) > 0.1f;
            s += on ? 0.2 * std::sin(two_pi * osc(5, 880.0)) : 0.0;
            alarm_left_ -= static_cast<float>(dt);
        }
        out[i] = static_cast<float>(std::clamp(s, -1.0, 1.0));
        t_ += dt;
    }
}

}  // namespace host
