// Loops the game plays while something runs. A loop must come round without a seam, so
// tones are made with a whole number of cycles over the loop (every frequency is a multiple
// of one over its length, or a sweep whose mean is), and noise, which never repeats, is
// cross-faded from the end into the start.
//
// Engines are firing pulses: each cylinder's bang is a short decaying burst at the firing
// rate, coloured by a resonant low pass (the exhaust) plus some intake hiss. The game pitches
// the loop with the engine's revolutions, so it is made at idle.
#include <cmath>

#include "instruments.hpp"
#include "recipes.hpp"

namespace soundgen {

namespace {

struct EngineSound {
    double firing_hz;  // bangs a second at idle
    double exhaust_hz;
    double rough;  // how much the bangs vary
    std::uint32_t seed;
};

Buffer engine(const EngineSound& e, double seconds) {
    const double fade = 0.2;
    Buffer b(samples_for(seconds + fade));
    Noise n(e.seed);
    Biquad exhaust, intake;
    exhaust.set(Biquad::Kind::low, e.exhaust_hz, 3.0);
    intake.set(Biquad::Kind::band, 1400.0, 0.8);
    Phase fire, hum;
    double last = 1.0;
    float bang = 1.0f;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double ph = fire.step(e.firing_hz);
        if (ph < last) bang = 1.0f - static_cast<float>(e.rough) * n.uniform();  // a new bang
        last = ph;
        const double pulse = std::exp(-ph * 7.0) * bang;
        const float x = static_cast<float>(pulse * (1.0 + 0.4 * n.white()));
        const double body = exhaust.run(x) + 0.25 * sine(hum.step(e.firing_hz * 0.5));
        b[i] = static_cast<float>(std::tanh(2.0 * body) + 0.05 * intake.run(n.white()) * pulse);
    }
    close_loop(b, fade);
    normalise(b, 0.75f);
    return b;
}

// A mostly pure tone with a little edge, through a band pass, the way a siren's speaker colours it;
// `sweep` gives the pitch at a time in the loop.
template <class Sweep>
Buffer siren(double seconds, Sweep sweep) {
    // Made twice over and the second turn kept: the filter has settled by then, so the end
    // meets the start.
    Buffer b(2 * samples_for(seconds));
    Phase p;
    Biquad horn;
    horn.set(Biquad::Kind::band, 1100.0, 0.7);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double f = sweep(t);
        const double ph = p.step(f);
        const double v = 0.75 * sine(ph) + 0.25 * square(ph, f);
        b[i] = static_cast<float>(std::tanh(1.2 * horn.run(static_cast<float>(v))));
    }
    b.erase(b.begin(), b.begin() + samples_for(seconds));
    normalise(b, 0.6f);
    return b;
}

Buffer rotor(double blade_hz, double turbine_hz, double slap_hz, std::uint32_t seed) {
    const double seconds = 2.0, fade = 0.25;
    Buffer b(samples_for(seconds + fade), 0.0f);
    Noise n(seed);
    Biquad rumble;
    rumble.set(Biquad::Kind::low, 180.0, 0.8);
    Phase turbine;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        b[i] = rumble.run(n.white()) * 0.9f +
               static_cast<float>(0.04 * sine(turbine.step(turbine_hz)));
        (void)t;
    }
    const int slaps = static_cast<int>((seconds + fade) * blade_hz);
    for (int k = 0; k < slaps; ++k) {
        const double at = k / blade_hz;
        Buffer slap = noise_burst(seed + 1 + k, slap_hz, 0.9, 0.004, 0.018, 0.1);
        add(slap, modal(48.0, {{1.0, 1.0f, 0.025}}, 0.1), 0, 0.8f);
        add(b, slap, samples_for(at), 1.6f - 0.3f * n.uniform());
    }
    b.resize(samples_for(seconds + fade));
    close_loop(b, fade);
    normalise(b, 0.8f);
    return b;
}

// Street noise: traffic's low roar, a wash of wind, and events scattered over the loop.
Buffer ambience(double level_of_events, int events, std::uint32_t seed, bool crickets, float peak) {
    const double seconds = 20.0, fade = 1.0;
    Buffer b(samples_for(seconds + fade), 0.0f);
    Noise n(seed);
    OnePole roar, wind;
    roar.set_cutoff(220.0);
    wind.set_cutoff(900.0);
    OnePole swell;
    swell.set_cutoff(0.2);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float s = 0.6f + 0.4f * std::tanh(swell.low(n.white() * 30.0f));
        b[i] = roar.low(n.white()) * 2.2f * s + wind.high(wind.low(n.white())) * 0.05f;
    }
    for (int e = 0; e < events; ++e) {
        const double at = seconds * n.uniform();
        const double kind = n.uniform();
        Buffer ev;
        if (kind < 0.35) {  // a distant horn
            ev = brass(note(-14 + static_cast<int>(4 * n.uniform())), 0.25 + 0.3 * n.uniform());
        } else if (kind < 0.7) {  // a car passing: a swelling band of noise
            ev = noise_burst(seed + 100 + e, 500.0 + 400.0 * n.uniform(), 0.6, 1.2, 0.9, 3.5);
            for (float& s : ev) s *= 2.5f;
        } else {  // a far door or a dropped something
            ev = modal(200.0 + 300.0 * n.uniform(), {{1.0, 1.0f, 0.05}, {2.4, 0.4f, 0.03}}, 0.3);
        }
        add(b, ev, samples_for(at),
            static_cast<float>(level_of_events * (0.4 + 0.6 * n.uniform())));
    }
    if (crickets) {
        for (double t = 0.0; t < seconds + fade; t += 0.38 + 0.05 * n.uniform()) {
            Buffer chirp = modal(4300.0, {{1.0, 1.0f, 0.012}}, 0.05);
            for (int k = 0; k < 3; ++k) add(b, chirp, samples_for(t + 0.035 * k), 0.03f);
        }
    }
    b.resize(samples_for(seconds + fade));
    close_loop(b, fade);
    normalise(b, peak);
    return b;
}

}  // namespace

Buffer police_car_engine() {
    return engine({30.0, 160.0, 0.15, 201}, 2.0);
}

Buffer bike_engine() {
    // A single cylinder: fewer, harder bangs and a brighter pipe.
    return engine({22.0, 320.0, 0.3, 202}, 2.0);
}

Buffer police_siren() {
    // The wail: up and down between 600 and 1300 Hz every 4 s; its mean, 950 Hz, makes a
    // whole number of cycles over the loop.
    return siren(
        4.0, [](double t) { return 600.0 + 700.0 * (0.5 - 0.5 * std::cos(2.0 * pi * t / 4.0)); });
}

Buffer police_siren_yelp() {
    // The yelp: the same sweep quickened to four a second, rising fast and falling back.
    return siren(2.0, [](double t) {
        const double x = std::fmod(t, 0.25) / 0.25;
        return 700.0 + 600.0 * (x < 0.5 ? x * 2.0 : 2.0 - x * 2.0);
    });
}

Buffer helicopter_rotor() {
    return rotor(17.5, 1150.0, 380.0, 301);
}

Buffer heli_rotor() {
    // The sniper's own helicopter, heard from its door: faster blades, more turbine.
    Buffer b = rotor(21.0, 1480.0, 520.0, 302);
    return b;
}

Buffer city_ambience() {
    return ambience(0.35, 16, 401, false, 0.5f);
}
// Fewer cars and events over a lower bed: the same street, quieter, with crickets.
Buffer city_ambience_night() {
    return ambience(0.18, 6, 402, true, 0.25f);
}

}  // namespace soundgen
