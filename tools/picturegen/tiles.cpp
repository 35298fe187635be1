// The mode screen's tiles: a city under a day or night sky, with the police car for the
// chase or the scope's crosshair for the sniper; the three frames move the car or the aim and
// flip the beacon, so the menu's cycling through them reads as motion.
#include <cmath>
#include <glm/vec2.hpp>

#include "tools/picturegen/canvas.hpp"
#include "tools/picturegen/icons.hpp"

namespace picturegen {

namespace {

using glm::vec2;

constexpr int W = 260, H = 125;  // half the tile's size on the mode screen

// Fills a box: the shape and the pixels it can touch.
void box(Canvas& c, vec2 lo, vec2 hi, Rgba colour, float radius = 0) {
    c.fill(rounded_rect(lo, hi, radius), colour, lo - 1.0f, hi + 1.0f);
}

// A small sum of sines: the same heights every run, different for each frame.
float wave(int i, int frame) {
    return 0.5f + 0.3f * std::sin(static_cast<float>(i) * 1.7f + static_cast<float>(frame)) +
           0.2f * std::sin(static_cast<float>(i) * 3.1f);
}

void sky_and_city(Canvas& c, bool night, int frame) {
    if (night)
        c.gradient({0.04f, 0.05f, 0.16f, 1}, {0.14f, 0.1f, 0.26f, 1});
    else
        c.gradient({0.33f, 0.6f, 0.92f, 1}, {0.76f, 0.87f, 0.97f, 1});
    if (night) {
        for (int i = 0; i < 14; ++i) {
            const vec2 at{static_cast<float>((i * 53 + frame * 11) % W),
                          static_cast<float>((i * 29) % 45 + 6)};
            c.fill(circle(at, 1.2f), {1, 1, 0.9f, 0.9f}, at - 2.0f, at + 2.0f);
        }
        c.fill(minus(circle({220, 22}, 12), circle({226, 18}, 11)), {0.95f, 0.95f, 0.8f, 1},
               {200, 5}, {240, 40});
    } else {
        c.fill(circle({222, 24}, 13), {1, 0.88f, 0.4f, 1}, {205, 7}, {240, 42});
    }
    // The skyline: blocks of different heights, lit windows at night.
    const Rgba block = night ? Rgba{0.07f, 0.08f, 0.13f, 1} : Rgba{0.42f, 0.47f, 0.56f, 1};
    const Rgba lit{1, 0.85f, 0.4f, 0.9f};
    float x = -6;
    for (int i = 0; x < W; ++i) {
        const float w = 22 + 14 * wave(i + 5, 0);
        const float top = 38 + 40 * wave(i, frame % 2);
        box(c, {x, top}, {x + w - 2, 98}, block);
        if (night)
            for (float wy = top + 5; wy < 92; wy += 9)
                for (float wx = x + 4; wx < x + w - 7; wx += 7)
                    if ((static_cast<int>(wx * 3 + wy) + i + frame) % 3 != 0)
                        box(c, {wx, wy}, {wx + 3, wy + 4}, lit);
        x += w;
    }
    // The street with its lane marks.
    box(c, {0, 98}, {W, H}, night ? Rgba{0.1f, 0.1f, 0.12f, 1} : Rgba{0.3f, 0.31f, 0.34f, 1});
    for (float mx = static_cast<float>(frame * 12 % 40) - 40; mx < W; mx += 40)
        box(c, {mx, 110}, {mx + 20, 113}, {0.95f, 0.9f, 0.6f, 0.9f});
}

// The police car from the side, its beacon lit red or blue by the frame.
void police_car(Canvas& c, float x, int frame) {
    const Rgba body{0.95f, 0.96f, 1, 1}, glass{0.2f, 0.3f, 0.45f, 1}, tyre{0.08f, 0.08f, 0.1f, 1};
    const vec2 lo{x, 70}, hi{x + 100, 116};
    c.fill(polygon({{x, 108},
                    {x + 2, 94},
                    {x + 20, 90},
                    {x + 32, 78},
                    {x + 68, 78},
                    {x + 82, 90},
                    {x + 100, 94},
                    {x + 100, 108}}),
           body, lo, hi);
    c.fill(polygon({{x + 36, 82}, {x + 48, 82}, {x + 48, 90}, {x + 28, 90}}), glass, lo, hi);
    c.fill(polygon({{x + 52, 82}, {x + 66, 82}, {x + 76, 90}, {x + 52, 90}}), glass, lo, hi);
    box(c, {x + 4, 98}, {x + 96, 102}, {0.15f, 0.3f, 0.75f, 1});
    box(c, {x + 44, 72}, {x + 50, 78},
        frame % 2 ? Rgba{0.9f, 0.15f, 0.15f, 1} : Rgba{0.2f, 0.45f, 1, 1}, 2);
    box(c, {x + 50, 72}, {x + 56, 78},
        frame % 2 ? Rgba{0.2f, 0.45f, 1, 1} : Rgba{0.9f, 0.15f, 0.15f, 1}, 2);
    for (const float wx : {x + 22, x + 78}) {
        c.fill(circle({wx, 108}, 9), tyre, {wx - 10, 98}, {wx + 10, 118});
        c.fill(circle({wx, 108}, 4), {0.7f, 0.72f, 0.76f, 1}, {wx - 5, 103}, {wx + 5, 113});
    }
}

// The sniper's view: the scope's ring and crosshair over the city.
void scope_view(Canvas& c, vec2 at) {
    const Rgba dark{0.02f, 0.02f, 0.03f, 0.9f};
    const vec2 lo = at - 52.0f, hi = at + 52.0f;
    c.fill(ring(at, 40, 46), dark, lo, hi);
    c.fill(segment(at - vec2(40, 0), at - vec2(8, 0), 2.5f), dark, lo, hi);
    c.fill(segment(at + vec2(8, 0), at + vec2(40, 0), 2.5f), dark, lo, hi);
    c.fill(segment(at - vec2(0, 40), at - vec2(0, 8), 2.5f), dark, lo, hi);
    c.fill(segment(at + vec2(0, 8), at + vec2(0, 40), 2.5f), dark, lo, hi);
    c.fill(circle(at, 3), {0.9f, 0.1f, 0.1f, 1}, at - 4.0f, at + 4.0f);
}

Picture tile(const char* mode, bool chase, bool night, int frame) {
    Canvas c(W, H);
    sky_and_city(c, night, frame);
    if (chase)
        police_car(c, 70.0f + static_cast<float>(frame) * 24.0f, frame);
    else
        scope_view(c, {130.0f + static_cast<float>(frame - 1) * 18.0f, 66});
    return {std::string(mode) + (night ? "night_" : "day_") + std::to_string(frame), W, H,
            c.rgba8()};
}

}  // namespace

std::vector<Picture> mode_tiles() {
    std::vector<Picture> out;
    for (const bool chase : {true, false})
        for (const bool night : {false, true})
            for (int frame = 0; frame < 3; ++frame)
                out.push_back(tile(chase ? "simulation" : "shooting", chase, night, frame));
    return out;
}

}  // namespace picturegen
