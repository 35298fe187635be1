#pragma once
// Struck and played sounds the recipes share: a resonant "modal" strike (a bank of decaying
// partials, the way a struck plate or bar rings), noise bursts through a filter, and the
// music's instruments. Each returns a fresh buffer starting at its onset.
#include <cstdint>
#include <initializer_list>

#include "dsp.hpp"

namespace soundgen {

struct Partial {
    double ratio;  // of the base frequency
    float gain;
    double tau;  // seconds to fall by e
};

// A struck body: the partials at `base` Hz, each decaying at its own rate.
Buffer modal(double base, std::initializer_list<Partial> partials, double seconds);
// Noise through a band pass at `hz`, shaped by a strike envelope.
Buffer noise_burst(std::uint32_t seed, double hz, double q, double attack, double tau,
                   double seconds);

// Music: one shared set, so every piece sounds of one band.
Buffer pluck(double freq, double seconds);
Buffer bass(double freq, double seconds);
Buffer pad(std::initializer_list<double> freqs, double seconds);
Buffer lead(double freq, double seconds);
Buffer brass(double freq, double seconds);
Buffer kick();
Buffer snare(std::uint32_t seed);
Buffer hat(std::uint32_t seed, double tau);

double note(int semitones_from_a4);  // equal temperament, A4 = 440 Hz

}  // namespace soundgen
