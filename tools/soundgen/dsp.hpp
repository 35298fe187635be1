#pragma once
// The synthesiser's building blocks: oscillators, seeded noise, filters, envelopes, an echo
// and a small reverb, all on mono float buffers at one sample rate. Everything is plain
// arithmetic on a seeded generator, so the same build makes the same samples every run.
//
// Filters are the usual ones: a one-pole low/high pass for gentle slopes and a biquad (the
// audio cookbook's low pass, high pass and band pass) for resonant ones. The reverb is a
// Schroeder one: four parallel feedback combs of unrelated lengths, damped by a one-pole
// low pass in the loop, then two all-passes in series to thicken the echoes' density.
#include <cstdint>
#include <vector>

#include "sound/clip.hpp"

namespace soundgen {

constexpr int rate = 22050;
constexpr double pi = 3.14159265358979323846;

using Buffer = std::vector<float>;

inline int samples_for(double seconds) {
    return static_cast<int>(seconds * rate + 0.5);
}

// xorshift32: small, fast and the same everywhere.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    float white() {  // -1..1
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
    }
    float uniform() { return 0.5f * (white() + 1.0f); }  // 0..1

private:
    std::uint32_t state_;
};

// A phase accumulator in cycles; the shapes read it.
struct Phase {
    double p = 0.0;
    double step(double freq) {
        const double now = p;
        p += freq / rate;
        p -= static_cast<double>(static_cast<long long>(p));
        return now;
    }
};

double sine(double phase);
double saw(double phase, double freq);     // band-limited at the edge (polyBLEP)
double square(double phase, double freq);  // likewise
double triangle(double phase);

struct OnePole {
    float a = 0.0f, y = 0.0f;
    void set_cutoff(double hz);
    float low(float x) { return y += a * (x - y); }
    float high(float x) { return x - low(x); }
};

struct Biquad {
    enum class Kind { low, high, band };
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    void set(Kind kind, double hz, double q);
    float run(float x);
};

// 0..1: linear attack, exponential fall to `sustain` over `decay`, held, then a linear
// release ending at `length`.
float adsr(double t, double attack, double decay, float sustain, double release, double length);
// 1 at t = 0 falling by e every `tau` seconds, after a short linear attack.
float strike(double t, double attack, double tau);

void echo(Buffer& b, double delay, float feedback, float wet);
void reverb(Buffer& b, double room, float damping, float wet);

void add(Buffer& into, const Buffer& what, int at = 0, float gain = 1.0f);
void normalise(Buffer& b, float peak);
// Makes a loop of `b` whose end flows into its start: the last `fade` seconds are faded out
// over the first ones faded in, and the buffer shortened by that much.
void close_loop(Buffer& b, double fade);
// Makes a loop of the first `length` samples of `b`: what rings on past them (an echo, a
// reverb's tail) is added back at the start, as it would be heard on the loop's next turn.
void wrap_tail(Buffer& b, std::size_t length);
void fade_edges(Buffer& b, double in, double out);

sound::Clip to_clip(const Buffer& b);

}  // namespace soundgen
