/*
 * Does the sample arithmetic under the instruments and effects. Oscillators map a phase in cycles,
 * from 0 up to 1, to a value, and envelopes map seconds to a gain. Filters carry state from one
 * sample to the next, so each voice needs its own and must feed it in order. The buffer functions
 * work in place: echo and reverb keep the length, while add, close_loop and wrap_tail may change
 * it. Converting to a clip belongs last, because it cuts off whatever exceeds full scale.
 */
#include "dsp.hpp"

#include <algorithm>
#include <cmath>

namespace soundgen {

namespace {

// The polyBLEP correction: smooths a unit step at phase 0 over one sample either side.
double blep(double t, double dt) {
    // `dt` is the phase covered by one sample. At 441 Hz it is 0.02, so phase 0.01 gives t = 0.5
    // and a correction of -0.25, while phase 0.99 gives t = -0.5 and +0.25.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

double sine(double phase) {
    return std::sin(2.0 * pi * phase);
}

double saw(double phase, double freq) {
    // The plain ramp falls from 1 to -1 at the wrap; subtracting the correction draws both sides
    // towards 0 there, which reduces aliasing.
    return 2.0 * phase - 1.0 - blep(phase, freq / rate);
}

double square(double phase, double freq) {
    const double dt = freq / rate;
    double v = phase < 0.5 ? 1.0 : -1.0;
    v += blep(phase, dt);
    // The falling edge sits at phase 0.5. Moving the phase by half a cycle brings it to 0, where
    // blep can smooth it, and the sign is reversed because this step goes down.
    double shifted = phase + 0.5;
    if (shifted >= 1.0) shifted -= 1.0;
    return v - blep(shifted, dt);
}

double triangle(double phase) {
    // Runs from -1 at phase 0 to 1 at 0.5 and back. It has no jump, so it needs no edge
    // correction.
    return 1.0 - 4.0 * std::fabs(phase - 0.5);
}

void OnePole::set_cutoff(double hz) {
    // For a positive cutoff the coefficient stays between 0 and 1, so the low pass moves towards
    // its input without overshooting. For example, 1100 Hz gives about 0.27.
    a = static_cast<float>(1.0 - std::exp(-2.0 * pi * hz / rate));
}

void Biquad::set(Kind kind, double hz, double q) {
    // The clamp keeps the frequency between 10 and 9922.5 Hz, below half the sample rate, so
    // sin(w) stays positive. With `q` above zero that keeps the filter stable.
    const double w = 2.0 * pi * std::clamp(hz, 10.0, rate * 0.45) / rate;
    const double alpha = std::sin(w) / (2.0 * q), c = std::cos(w);
    const double a0 = 1.0 + alpha;
    switch (kind) {
        case Kind::low:
            b0 = b2 = (1.0 - c) / 2.0 / a0;
            b1 = (1.0 - c) / a0;
            break;
        case Kind::high:
            b0 = b2 = (1.0 + c) / 2.0 / a0;
            b1 = -(1.0 + c) / a0;
            break;
        case Kind::band:
            // The gain at the centre is 1 whatever `q` is, so a higher `q` narrows the band
            // without raising its peak.
            b0 = alpha / a0;
            b1 = 0.0;
            b2 = -alpha / a0;
            break;
    }
    // The feedback terms are the same for all three kinds. The stored samples are left alone, so a
    // voice can call set again mid-note to sweep the cutoff without restarting the filter.
    a1 = -2.0 * c / a0;
    a2 = (1.0 - alpha) / a0;
}

float Biquad::run(float x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return static_cast<float>(y);
}

float adsr(double t, double attack, double decay, float sustain, double release, double length) {
    if (t < 0.0 || t >= length) return 0.0f;
    double v;
    if (t < attack) {
        v = t / attack;
    } else {
        // The floor on `decay` avoids a division by zero. After one `decay`, about 37% of the
        // distance to `sustain` is left.
        v = sustain + (1.0 - sustain) * std::exp(-(t - attack) / std::max(decay, 1e-4));
    }
    const double release_from = length - release;
    // The release scales whatever level the note has reached, so it still ends at zero when the
    // note is shorter than its release. With length 0.22 and release 0.25, the factor already
    // starts at 0.88.
    if (t > release_from) v *= (length - t) / release;
    return static_cast<float>(v);
}

float strike(double t, double attack, double tau) {
    if (t < 0.0) return 0.0f;
    if (t < attack) return static_cast<float>(t / attack);
    return static_cast<float>(std::exp(-(t - attack) / tau));
}

void echo(Buffer& b, double delay, float feedback, float wet) {
    const int d = samples_for(delay);
    Buffer line(b.size(), 0.0f);
    for (std::size_t i = 0; i < b.size(); ++i) {
        // The line stores the input plus its own fed-back repeats, and only the repeats are added
        // to `b`. With wet 0.55 and feedback 0.42 they come at 0.55, 0.23 and 0.10. The buffer
        // does not grow, so the caller must leave room for them.
        const float back = i >= static_cast<std::size_t>(d) ? line[i - d] : 0.0f;
        line[i] = b[i] + back * feedback;
        b[i] += wet * back;
    }
}

void reverb(Buffer& b, double room, float damping, float wet) {
    static constexpr double comb_ms[] = {29.7, 37.1, 41.1, 43.7};
    static constexpr double pass_ms[] = {5.0, 1.7};
    Buffer out(b.size(), 0.0f);
    for (double ms : comb_ms) {
        // `room` stretches the combs only; the all-pass delays below stay fixed.
        const std::size_t d = static_cast<std::size_t>(ms * room * rate / 1000.0);
        Buffer line(b.size(), 0.0f);
        float low = 0.0f;
        for (std::size_t i = 0; i < b.size(); ++i) {
            const float back = i >= d ? line[i - d] : 0.0f;
            low += (1.0f - damping) * (back - low);
            // The loop gain of 0.8 is below 1, so the tail dies away. The low pass inside the loop
            // makes high frequencies die sooner as `damping` rises.
            line[i] = b[i] + 0.8f * low;
            out[i] += back * 0.25f;
        }
    }
    for (double ms : pass_ms) {
        const std::size_t d = static_cast<std::size_t>(ms * rate / 1000.0);
        // The all-pass needs earlier inputs as well as earlier outputs, and `out` is overwritten
        // as it goes, so the inputs are copied first.
        Buffer in = out;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const float back = i >= d ? out[i - d] : 0.0f;
            const float fwd = i >= d ? in[i - d] : 0.0f;
            out[i] = -0.7f * in[i] + fwd + 0.7f * back;
        }
    }
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = b[i] * (1.0f - wet * 0.5f) + out[i] * wet;
}

void add(Buffer& into, const Buffer& what, int at, float gain) {
    if (at < 0) return;
    // The target grows to fit, so nothing is cut off. `what` must not be the same buffer as `into`
    // when `at` is above zero, because the resize would lengthen both.
    const std::size_t end = std::max(into.size(), what.size() + static_cast<std::size_t>(at));
    into.resize(end, 0.0f);
    for (std::size_t i = 0; i < what.size(); ++i) into[i + at] += what[i] * gain;
}

void normalise(Buffer& b, float peak) {
    float top = 0.0f;
    for (float s : b) top = std::max(top, std::fabs(s));
    // Silence has no peak to scale from, and dividing by it would spoil the buffer.
    if (top <= 0.0f) return;
    const float k = peak / top;
    for (float& s : b) s *= k;
}

void close_loop(Buffer& b, double fade) {
    const std::size_t n = static_cast<std::size_t>(samples_for(fade));
    // A buffer of no more than two fades is left as it is, and is not shortened either.
    if (n == 0 || b.size() <= 2 * n) return;
    const std::size_t keep = b.size() - n;
    for (std::size_t i = 0; i < n; ++i) {
        // Linear, so a tone that repeats exactly over the loop passes unchanged.
        const double x = (i + 0.5) / n;
        // The first sample is almost entirely b[keep], which originally followed b[keep - 1], the
        // new last sample, so the wrap is continuous. A 1.75 s buffer with a 0.25 s fade gives a
        // 1.5 s loop.
        b[i] = static_cast<float>(b[i] * x + b[keep + i] * (1.0 - x));
    }
    b.resize(keep);
}

void wrap_tail(Buffer& b, std::size_t length) {
    // The modulo lets a tail longer than the loop wrap round several times. `length` must be above
    // zero, and a shorter buffer is padded with silence.
    for (std::size_t i = length; i < b.size(); ++i) b[(i - length) % length] += b[i];
    b.resize(length);
}

void fade_edges(Buffer& b, double in, double out) {
    const std::size_t a = static_cast<std::size_t>(samples_for(in));
    const std::size_t z = static_cast<std::size_t>(samples_for(out));
    for (std::size_t i = 0; i < a && i < b.size(); ++i) b[i] *= static_cast<float>(i) / a;
    for (std::size_t i = 0; i < z && i < b.size(); ++i)
        b[b.size() - 1 - i] *= static_cast<float>(i) / z;
}

sound::Clip to_clip(const Buffer& b) {
    sound::Clip clip;
    clip.rate = rate;
    clip.channels = 1;
    clip.samples.reserve(b.size());
    // Clamping comes before scaling, so a peak above 1 flattens instead of wrapping to the
    // opposite sign.
    for (float s : b)
        clip.samples.push_back(
            static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)));
    return clip;
}

}  // namespace soundgen
