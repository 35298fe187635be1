/*
 * Builds single notes and hits as new mono buffers, which recipes lay into a longer one with add.
 * Pitched voices pass oscillators through a low pass and an envelope, while struck ones sum
 * decaying sines or shape filtered noise. Oscillator, noise and filter state lives within each
 * call, so equal arguments give equal samples in any call order. Levels are not normalised here,
 * so the finished mix has to be scaled by the caller.
 */
#include "instruments.hpp"

#include <cmath>

namespace soundgen {

Buffer modal(double base, std::initializer_list<Partial> partials, double seconds) {
    Buffer b(samples_for(seconds), 0.0f);
    for (const Partial& p : partials) {
        const double f = base * p.ratio;
        // Partials close to half the sample rate are dropped, as above it they would fold back as
        // false low tones. A base of 1250 Hz with ratio 8.93 asks for about 11163 Hz and is
        // skipped.
        if (f >= rate * 0.45) continue;
        for (std::size_t i = 0; i < b.size(); ++i) {
            const double t = static_cast<double>(i) / rate;
            b[i] +=
                static_cast<float>(p.gain * strike(t, 0.001, p.tau) * std::sin(2.0 * pi * f * t));
        }
    }
    return b;
}

Buffer noise_burst(std::uint32_t seed, double hz, double q, double attack, double tau,
                   double seconds) {
    // The seed fixes the noise, so layers meant to sound independent need different seeds.
    Noise n(seed);
    Biquad f;
    f.set(Biquad::Kind::band, hz, q);
    Buffer b(samples_for(seconds));
    for (std::size_t i = 0; i < b.size(); ++i)
        b[i] = f.run(n.white()) * strike(static_cast<double>(i) / rate, attack, tau);
    return b;
}

double note(int semitones_from_a4) {
    // Twelve semitones double the frequency: 3 gives about 523 Hz and -12 gives 220. The 12.0
    // keeps the division from truncating to whole octaves.
    return 440.0 * std::pow(2.0, semitones_from_a4 / 12.0);
}

Buffer pluck(double freq, double seconds) {
    // The result is 0.3 s longer than asked, and the samples from `seconds` on are zero.
    Buffer b(samples_for(seconds + 0.3));
    Phase a, c;
    Biquad f;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const float env = strike(t, 0.003, 0.18);
        // The cutoff follows the envelope, from near 4000 Hz at the peak down towards 500, so the
        // note dulls as it fades. Updating every 32 samples, about 1.5 ms, saves computing a sine
        // and cosine for each one.
        if (i % 32 == 0) f.set(Biquad::Kind::low, 500.0 + 3500.0 * env, 1.2);
        const double s = 0.6 * square(a.step(freq), freq) + 0.4 * saw(c.step(freq * 1.003), freq);
        b[i] = f.run(static_cast<float>(s)) * env * (t < seconds ? 1.0f : 0.0f);
    }
    fade_edges(b, 0.0, 0.01);
    return b;
}

Buffer bass(double freq, double seconds) {
    Buffer b(samples_for(seconds));
    Phase a, s;
    Biquad f;
    f.set(Biquad::Kind::low, 420.0, 1.4);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // A sine an octave below, at half the saw's level, adds weight under the note.
        const double v = saw(a.step(freq), freq) + 0.5 * sine(s.step(freq * 0.5));
        b[i] = f.run(static_cast<float>(v)) * adsr(t, 0.005, 0.15, 0.7f, 0.03, seconds);
    }
    return b;
}

Buffer pad(std::initializer_list<double> freqs, double seconds) {
    Buffer b(samples_for(seconds), 0.0f);
    for (double freq : freqs) {
        Phase p[3];
        // The slight detuning makes the three saws drift in and out of step, which thickens the
        // tone. Their sum is divided by three, but the notes of the chord are not averaged, so
        // more notes make a louder pad.
        const double detune[3] = {0.996, 1.0, 1.005};
        OnePole lp;
        lp.set_cutoff(1100.0);
        for (std::size_t i = 0; i < b.size(); ++i) {
            double v = 0.0;
            for (int k = 0; k < 3; ++k) v += saw(p[k].step(freq * detune[k]), freq * detune[k]);
            const double t = static_cast<double>(i) / rate;
            // Attack and release are shares of the length, so short and long chords swell in the
            // same proportion.
            b[i] += lp.low(static_cast<float>(v / 3.0)) *
                    adsr(t, seconds * 0.25, 1.0, 0.85f, seconds * 0.3, seconds);
        }
    }
    return b;
}

Buffer lead(double freq, double seconds) {
    Buffer b(samples_for(seconds));
    Phase a, vib;
    Biquad f;
    f.set(Biquad::Kind::low, 2400.0, 0.9);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // The vibrato phase advances only once the delay is over, so it starts from zero and the
        // pitch does not jump. Its depth of 0.6% is about a tenth of a semitone.
        const double wobble = t > 0.15 ? 0.006 * sine(vib.step(5.5)) : 0.0;
        const double fr = freq * (1.0 + wobble);
        const double v = 0.7 * square(a.step(fr), fr);
        b[i] = f.run(static_cast<float>(v)) * adsr(t, 0.02, 0.3, 0.6f, 0.08, seconds);
    }
    return b;
}

Buffer brass(double freq, double seconds) {
    Buffer b(samples_for(seconds));
    Phase p[2];
    Biquad f;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // One envelope drives both loudness and cutoff, so the tone brightens as it swells, up to
        // about 2900 Hz.
        const float env = adsr(t, 0.04, 0.4, 0.7f, 0.25, seconds);
        if (i % 32 == 0) f.set(Biquad::Kind::low, 300.0 + 2600.0 * env, 1.0);
        const double v = saw(p[0].step(freq), freq) + saw(p[1].step(freq * 1.004), freq);
        b[i] = f.run(static_cast<float>(0.5 * v)) * env;
    }
    return b;
}

Buffer kick() {
    Buffer b(samples_for(0.35));
    Phase p;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // The pitch drops from 135 Hz towards 45. Stepping a phase keeps the wave continuous while
        // the frequency changes, which sin(2 pi f t) would not.
        const double f = 45.0 + 90.0 * std::exp(-t / 0.03);
        b[i] = static_cast<float>(sine(p.step(f)) * strike(t, 0.001, 0.12));
    }
    return b;
}

Buffer snare(std::uint32_t seed) {
    Buffer b = noise_burst(seed, 2200.0, 0.7, 0.001, 0.09, 0.3);
    Phase p;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // The tone fades with a shorter time constant than the noise, 0.05 s against 0.09, so the
        // body goes first and the rattle lasts.
        b[i] = 1.6f * b[i] + static_cast<float>(0.5 * sine(p.step(185.0)) * strike(t, 0.001, 0.05));
    }
    return b;
}

Buffer hat(std::uint32_t seed, double tau) {
    Noise n(seed);
    Biquad f;
    f.set(Biquad::Kind::high, 7000.0, 0.8);
    // Six time constants bring the envelope down to about 0.25%, so the end of the buffer makes no
    // audible cut. A `tau` of 0.03 gives 0.18 s.
    Buffer b(samples_for(tau * 6.0));
    for (std::size_t i = 0; i < b.size(); ++i)
        b[i] = f.run(n.white()) * strike(static_cast<double>(i) / rate, 0.0005, tau);
    return b;
}

}  // namespace soundgen
