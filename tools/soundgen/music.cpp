// The two music loops, one band: pad, bass, a plucked arpeggio, a square lead and drums, in
// A minor over the same four chords (Am F C G). The menu's is slow and open; the game play's
// drives along at twice the pulse. A piece is a grid of sixteenth notes: each part says what
// it plays on which step, and the grid is written into a buffer at exact sample positions.
// The last bar's reverb tail is folded back onto the start, so the loop comes round clean.
#include <array>
#include <cmath>

#include "instruments.hpp"
#include "recipes.hpp"

namespace soundgen {

namespace {

struct Chord {
    int root;  // semitones from A4
    std::array<int, 3> tones;
};

// Am, F, C, G around A3.
constexpr std::array<Chord, 4> chords = {
    {{-12, {-12, -9, -5}}, {-16, {-16, -12, -9}}, {-21, {-9, -5, -2}}, {-14, {-14, -10, -7}}}};

struct Piece {
    double bpm;
    int bars;
    int bars_a_chord;
    bool drums_full;
    bool lead;
    std::uint32_t seed;
};

// A melody over each chord, in sixteenth steps: semitones above the chord's root, -99 rests.
constexpr int rest = -99;
constexpr std::array<std::array<int, 8>, 4> motifs = {{{12, rest, 15, 17, 19, rest, 17, 15},
                                                       {15, rest, 12, rest, 10, 12, rest, rest},
                                                       {19, 17, 15, rest, 12, rest, 15, rest},
                                                       {14, rest, 17, 19, rest, 17, 14, rest}}};

Buffer render(const Piece& p) {
    const double step = 60.0 / p.bpm / 4.0;  // a sixteenth
    const int steps = p.bars * 16;
    const auto at = [&](int s) { return static_cast<int>(std::lround(s * step * rate)); };
    const std::size_t length = static_cast<std::size_t>(at(steps));
    Buffer mix(length + samples_for(3.0), 0.0f);
    Buffer drums(mix.size(), 0.0f);
    for (int bar = 0; bar < p.bars; ++bar) {
        const int s0 = bar * 16;
        const int c = (bar / p.bars_a_chord) % 4;
        const Chord& ch = chords[c];
        if (bar % p.bars_a_chord == 0) {
            // Each pad rings on into the next chord's slow attack, so the bed never thins out.
            const double len = p.bars_a_chord * 16 * step * 1.25;
            add(mix, pad({note(ch.tones[0]), note(ch.tones[1]), note(ch.tones[2])}, len), at(s0),
                0.22f);
        }
        // Bass: the root on the beats (the menu) or driving eighths (the game).
        for (int k = 0; k < 16; k += p.drums_full ? 2 : 4)
            add(mix, bass(note(ch.root - 12), step * (p.drums_full ? 1.8 : 3.6)), at(s0 + k),
                0.35f);
        // Arpeggio up and down the chord, an octave up.
        static constexpr int order[] = {0, 1, 2, 1};
        for (int k = 0; k < 16; k += p.drums_full ? 1 : 2) {
            const int tone = ch.tones[order[(k / (p.drums_full ? 1 : 2)) % 4]] + 12;
            add(mix, pluck(note(tone), step * 0.9), at(s0 + k), p.drums_full ? 0.12f : 0.16f);
        }
        // The lead plays the chord's motif in the second half of every four bars.
        if (p.lead && bar % 4 >= 2) {
            const auto& m = motifs[c];
            for (int k = 0; k < 8; ++k) {
                if (m[k] == rest) continue;
                add(mix, lead(note(ch.root + m[k]), step * 1.8), at(s0 + 2 * k), 0.13f);
            }
        }
        for (int beat = 0; beat < 4; ++beat) {
            const int s = s0 + beat * 4;
            if (p.drums_full || beat % 2 == 0) add(drums, kick(), at(s), 0.6f);
            if (p.drums_full && beat % 2 == 1) add(drums, snare(p.seed + s), at(s), 0.25f);
            add(drums, hat(p.seed + 7 * s, 0.02), at(s + 2), 0.12f);
            if (p.drums_full) add(drums, hat(p.seed + 7 * s + 1, 0.012), at(s + 1), 0.06f);
        }
    }
    reverb(mix, 1.3, 0.45f, 0.3f);
    add(mix, drums);
    wrap_tail(mix, length);
    normalise(mix, 0.8f);
    return mix;
}

}  // namespace

Buffer menu_music() {
    return render({92.0, 24, 2, false, false, 501});
}
Buffer gameplay_music() {
    return render({120.0, 32, 1, true, true, 502});
}

}  // namespace soundgen
