// Short effects: each a few struck bodies and noise bursts laid at their moments, then
// shaped. Metal is a modal strike on inharmonic partials (a plate's ratios), glass the same
// much higher and shorter, plastic a low, heavily damped one.
#include <cmath>

#include "instruments.hpp"
#include "recipes.hpp"

namespace soundgen {

namespace {

constexpr std::initializer_list<Partial> plate = {
    {1.0, 1.0f, 0.35}, {2.76, 0.6f, 0.22}, {5.40, 0.4f, 0.12}, {8.93, 0.25f, 0.07}};

Buffer silence(double seconds) {
    return Buffer(samples_for(seconds), 0.0f);
}

Buffer scaled(Buffer b, float k) {
    for (float& s : b) s *= k;
    return b;
}

// A short tonal tick, the body of clicks, latches and ratchets.
Buffer tick(double hz, double tau) {
    Buffer b = modal(hz, {{1.0, 1.0f, tau}, {2.3, 0.5f, tau * 0.6}}, tau * 8.0);
    add(b, noise_burst(static_cast<std::uint32_t>(hz), hz * 1.5, 1.0, 0.0005, tau * 0.5, tau * 4.0),
        0, 0.8f);
    return b;
}

}  // namespace

Buffer button_click() {
    Buffer b = tick(2100.0, 0.006);
    add(b, tick(1300.0, 0.004), samples_for(0.012), 0.5f);
    normalise(b, 0.7f);
    return b;
}

Buffer timer_alarm() {
    // Two beeps a second, a square softened by a low pass; loops seamlessly as the second
    // beep ends well before the second is up.
    Buffer b = silence(1.0);
    for (double at : {0.0, 0.25}) {
        Buffer beep(samples_for(0.16));
        Phase p;
        OnePole lp;
        lp.set_cutoff(3500.0);
        for (std::size_t i = 0; i < beep.size(); ++i) {
            const double t = static_cast<double>(i) / rate;
            beep[i] = lp.low(static_cast<float>(square(p.step(1320.0), 1320.0))) *
                      adsr(t, 0.004, 1.0, 1.0f, 0.01, 0.16);
        }
        add(b, beep, samples_for(at));
    }
    normalise(b, 0.6f);
    return b;
}

Buffer sniper_shot() {
    // The crack (the bullet's shock wave), the muzzle's thump, then the street throwing it
    // back: a slap echo off the near buildings and a long, dark reverb.
    Buffer b = noise_burst(11, 3000.0, 0.5, 0.0003, 0.012, 0.1);
    for (float& s : b) s *= 2.5f;
    Buffer thump(samples_for(0.4));
    Phase p;
    for (std::size_t i = 0; i < thump.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        thump[i] = static_cast<float>(sine(p.step(55.0 + 80.0 * std::exp(-t / 0.02))) *
                                      strike(t, 0.001, 0.09));
    }
    add(b, thump, 0, 1.2f);
    add(b, noise_burst(12, 700.0, 0.6, 0.001, 0.06, 0.4), 0, 1.0f);
    b.resize(samples_for(2.6), 0.0f);
    echo(b, 0.31, 0.42, 0.55f);
    reverb(b, 1.6, 0.55f, 0.45f);
    fade_edges(b, 0.0, 0.4);
    normalise(b, 0.9f);
    return b;
}

Buffer bullet_impact() {
    // A thud into masonry with a spray of grit.
    Buffer b = modal(140.0, {{1.0, 1.0f, 0.03}, {1.7, 0.6f, 0.02}}, 0.3);
    add(b, noise_burst(21, 1800.0, 0.8, 0.0005, 0.04, 0.3), 0, 1.3f);
    add(b, noise_burst(22, 5000.0, 1.5, 0.005, 0.05, 0.25), samples_for(0.02), 0.5f);
    normalise(b, 0.8f);
    return b;
}

Buffer bullet_impact_metal() {
    Buffer b = modal(1250.0, plate, 0.8);
    add(b, noise_burst(23, 4000.0, 1.0, 0.0003, 0.01, 0.05), 0, 1.5f);
    fade_edges(b, 0.0, 0.1);
    normalise(b, 0.8f);
    return b;
}

Buffer crash_metal() {
    // Several hits of bending sheet metal, a falling crunch, and the panels ringing on.
    Buffer b = silence(2.2);
    const double hits[][2] = {{0.0, 180.0}, {0.06, 240.0}, {0.13, 150.0}, {0.32, 310.0}};
    std::uint32_t seed = 31;
    for (const auto& h : hits) {
        add(b, modal(h[1], plate, 1.6), samples_for(h[0]), 0.5f);
        add(b, noise_burst(seed++, 900.0, 0.5, 0.001, 0.12, 0.6), samples_for(h[0]), 1.6f);
    }
    add(b, noise_burst(40, 300.0, 0.7, 0.002, 0.25, 1.0), 0, 1.5f);
    reverb(b, 1.0, 0.5f, 0.2f);
    fade_edges(b, 0.0, 0.3);
    normalise(b, 0.9f);
    return b;
}

Buffer crash_glass() {
    // A pane's break: a bright burst, then shards tinkling down at random pitches.
    Buffer b = noise_burst(51, 6000.0, 0.6, 0.0005, 0.05, 0.3);
    for (float& s : b) s *= 2.0f;
    b.resize(samples_for(1.6), 0.0f);
    Noise n(52);
    for (int i = 0; i < 38; ++i) {
        const double at = 0.02 + 1.1 * std::pow(n.uniform(), 1.6);
        const double hz = 2500.0 + 5500.0 * n.uniform();
        add(b, modal(hz, {{1.0, 1.0f, 0.03}, {1.53, 0.5f, 0.02}}, 0.15), samples_for(at),
            0.35f * (1.2f - static_cast<float>(at)));
    }
    reverb(b, 0.7, 0.3f, 0.2f);
    fade_edges(b, 0.0, 0.2);
    normalise(b, 0.8f);
    return b;
}

Buffer prop_knock_plastic() {
    // A hollow bin or cone tipping: two dull knocks and a bounce.
    Buffer b = silence(0.6);
    const double knocks[][2] = {{0.0, 1.0}, {0.16, 0.6}, {0.27, 0.3}};
    for (const auto& k : knocks) {
        Buffer knock = modal(310.0, {{1.0, 1.0f, 0.03}, {2.1, 0.5f, 0.015}}, 0.2);
        add(knock, noise_burst(61, 900.0, 1.8, 0.0005, 0.02, 0.1), 0, 1.0f);
        add(b, knock, samples_for(k[0]), static_cast<float>(k[1]));
    }
    normalise(b, 0.8f);
    return b;
}

Buffer prop_knock_metal() {
    // A sign or barrier knocked over: a clang and a rattle as it settles.
    Buffer b = modal(520.0, plate, 1.2);
    add(b, noise_burst(71, 2500.0, 0.8, 0.0005, 0.02, 0.1), 0, 1.2f);
    add(b, modal(610.0, plate, 0.8), samples_for(0.22), 0.45f);
    add(b, modal(580.0, plate, 0.6), samples_for(0.34), 0.25f);
    fade_edges(b, 0.0, 0.1);
    normalise(b, 0.8f);
    return b;
}

Buffer arrest_cuffs() {
    // The ratchet running home, quicker as it closes, then a short jingle of the chain.
    Buffer b = silence(0.9);
    double at = 0.0, gap = 0.045;
    for (int i = 0; i < 9; ++i) {
        add(b, tick(3200.0 + 60.0 * i, 0.004), samples_for(at), 0.8f);
        at += gap;
        gap *= 0.9;
    }
    Noise n(81);
    for (int i = 0; i < 6; ++i) {
        const double when = at + 0.05 + 0.3 * n.uniform();
        add(b, modal(2200.0 + 1600.0 * n.uniform(), plate, 0.3), samples_for(when), 0.15f);
    }
    normalise(b, 0.7f);
    return b;
}

Buffer car_door() {
    // A door shut: the latch's click riding on the body's low thump.
    Buffer b = modal(85.0, {{1.0, 1.0f, 0.08}, {2.2, 0.5f, 0.05}, {3.9, 0.3f, 0.03}}, 0.6);
    add(b, noise_burst(91, 400.0, 0.6, 0.001, 0.05, 0.3), 0, 1.4f);
    add(b, tick(1900.0, 0.005), samples_for(0.01), 0.6f);
    reverb(b, 0.5, 0.6f, 0.1f);
    normalise(b, 0.85f);
    return b;
}

Buffer gate_open() {
    // A barrier gate: the motor's hum rising, the arm's creak, a clunk at the stop.
    const double len = 2.6;
    Buffer b(samples_for(len), 0.0f);
    Phase motor, creak;
    Biquad creak_band;
    creak_band.set(Biquad::Kind::band, 900.0, 6.0);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double hum_f = 95.0 + 25.0 * std::min(t / 0.4, 1.0);
        const float env = adsr(t, 0.15, 1.0, 1.0f, 0.2, 2.1);
        const double hum = saw(motor.step(hum_f), hum_f) * 0.25;
        const double cf = 180.0 + 40.0 * std::sin(2.0 * pi * 0.7 * t);
        const double scrape = creak_band.run(static_cast<float>(saw(creak.step(cf), cf))) *
                              (0.5 + 0.5 * std::sin(2.0 * pi * 1.3 * t));
        b[i] = static_cast<float>((hum + 0.8 * scrape) * env);
    }
    add(b, modal(160.0, plate, 0.5), samples_for(2.05), 0.8f);
    add(b, noise_burst(101, 600.0, 0.8, 0.001, 0.05, 0.3), samples_for(2.05), 1.0f);
    normalise(b, 0.8f);
    return b;
}

Buffer tyre_squeal() {
    // Rubber sliding: a narrow, wavering tone over hiss, made to loop while the slide lasts.
    const double len = 1.5, fade = 0.25;
    Buffer b(samples_for(len + fade));
    Noise n(111);
    Biquad tone, hiss;
    hiss.set(Biquad::Kind::band, 2500.0, 1.0);
    OnePole wander;
    wander.set_cutoff(3.0);
    for (std::size_t i = 0; i < b.size(); ++i) {
        if (i % 32 == 0) tone.set(Biquad::Kind::band, 1750.0 + 900.0 * wander.y, 40.0);
        wander.low(n.white() * 4.0f);
        const float w = n.white();
        b[i] = tone.run(w) * 6.0f + hiss.run(w) * 0.35f;
    }
    close_loop(b, fade);
    normalise(b, 0.7f);
    return b;
}

Buffer win_stinger() {
    // Bright brass rising through the major chord to a held top, with the band's reverb.
    Buffer b = silence(3.4);
    const int steps[] = {-9, -5, -2, 3};  // C E G C above middle C's A
    for (int i = 0; i < 4; ++i) add(b, brass(note(steps[i]), 0.22), samples_for(0.14 * i), 0.5f);
    for (int s : {3, 7, 10, -9}) add(b, brass(note(s), 1.9), samples_for(0.56), 0.3f);
    add(b, kick(), samples_for(0.56), 0.6f);
    reverb(b, 1.4, 0.4f, 0.35f);
    fade_edges(b, 0.0, 0.5);
    normalise(b, 0.85f);
    return b;
}

Buffer loss_stinger() {
    // The same brass falling by semitones onto a low minor chord.
    Buffer b = silence(3.6);
    const int steps[] = {-2, -3, -4, -5};
    for (int i = 0; i < 4; ++i) add(b, brass(note(steps[i]), 0.36), samples_for(0.3 * i), 0.5f);
    for (int s : {-24, -12, -9, -5}) add(b, brass(note(s), 2.2), samples_for(1.2), 0.3f);
    reverb(b, 1.4, 0.5f, 0.35f);
    fade_edges(b, 0.0, 0.6);
    normalise(b, 0.8f);
    return scaled(b, 1.0f);
}

}  // namespace soundgen
