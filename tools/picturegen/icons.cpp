/*
 * Builds each icon by laying flat-coloured shapes over one another on a fresh Canvas, so within a
 * drawing the order of the fills decides what stays visible. The paint helper makes the canvas,
 * hands it to one drawing function and packs the result into a Picture under the given name. Only
 * the plate and the pedal read the canvas size; the other coordinates are fixed for a width of
 * 128, so a new size means new numbers. The finished list is then joined with the mode tiles.
 */
#include "tools/picturegen/icons.hpp"

#include <cmath>
#include <functional>
#include <glm/vec2.hpp>

#include "tools/picturegen/canvas.hpp"

namespace picturegen {

namespace {

using glm::vec2;

constexpr Rgba white{0.96f, 0.97f, 1.0f, 1.0f};
// At alpha 0.86 some of what lies beneath shows through, so the same colour looks lighter over
// white than over the plate.
constexpr Rgba panel{0.09f, 0.16f, 0.29f, 0.86f};
constexpr Rgba rim{0.86f, 0.9f, 0.96f, 0.92f};
constexpr Rgba shadow{0.0f, 0.0f, 0.0f, 0.35f};
constexpr Rgba red{0.86f, 0.16f, 0.14f, 1.0f};
constexpr Rgba amber{1.0f, 0.78f, 0.2f, 1.0f};
constexpr Rgba blue{0.25f, 0.55f, 1.0f, 1.0f};
constexpr Rgba grey{0.55f, 0.58f, 0.63f, 1.0f};

// The plate every square control sits on: a dark rounded square with a light rim.
void plate(Canvas& c) {
    // On a 128 square hi is 124, so the shadow, shifted by (2, 4), ends at 126 and 128, just
    // inside the canvas. The panel ends at 119, which leaves 5 pixels of rim.
    const vec2 hi{static_cast<float>(c.width()) - 4, static_cast<float>(c.height()) - 4};
    c.fill(rounded_rect({6, 8}, hi + vec2(2, 4), 22), shadow);
    c.fill(rounded_rect({4, 4}, hi, 22), rim);
    c.fill(rounded_rect({9, 9}, hi - vec2(5), 18), panel);
}

void arrow(Canvas& c, bool right) {
    plate(c);
    // Mirrors the left arrow about the middle of a 128-wide canvas: the tip at 28 moves to 100.
    // That reverses the winding, which polygon accepts.
    const auto x = [right](float v) { return right ? 128.0f - v : v; };
    c.fill(polygon({{x(28), 64},
                    {x(64), 30},
                    {x(64), 50},
                    {x(100), 50},
                    {x(100), 78},
                    {x(64), 78},
                    {x(64), 98}}),
           white);
}

// A pedal's rubber pad with its ribs, and a coloured band at its foot.
void pedal(Canvas& c, Rgba band) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    c.fill(rounded_rect({10, 10}, {w - 6, h - 4}, 20), shadow);
    c.fill(rounded_rect({6, 6}, {w - 10, h - 10}, 20), {0.72f, 0.74f, 0.78f, 1.0f});
    c.fill(rounded_rect({14, 14}, {w - 18, h - 18}, 14), {0.2f, 0.21f, 0.24f, 1.0f});
    // Ribs start every 20 pixels and stop short of the band. At height 192 they start at 30 to 130
    // and the last ends at 138, above the band at 148; at height 150 there are four, ending at 98
    // above 106.
    for (float y = 30; y < h - 50; y += 20)
        c.fill(rounded_rect({26, y}, {w - 30, y + 8}, 4), {0.42f, 0.44f, 0.48f, 1.0f});
    c.fill(rounded_rect({26, h - 44}, {w - 30, h - 28}, 6), band);
}

// Letters as strokes on a 128 square, the way a gear selector shows them.
void letter(Canvas& c, char which, Rgba colour) {
    constexpr float s = 13;
    switch (which) {
        case 'D':
            c.fill(segment({46, 36}, {46, 92}, s), colour);
            c.fill(segment({46, 36}, {58, 36}, s), colour);
            c.fill(segment({46, 92}, {58, 92}, s), colour);
            // The right half of a circle: it starts at (58, 36) and ends at (58, 92), exactly
            // where the two level strokes stop. The bowls of R and P join their strokes the same
            // way.
            c.fill(arc({58, 64}, 28, s, 0, 180), colour);
            break;
        case 'N':
            c.fill(segment({42, 36}, {42, 92}, s), colour);
            c.fill(segment({86, 36}, {86, 92}, s), colour);
            c.fill(segment({42, 36}, {86, 92}, s), colour);
            break;
        case 'R':
            c.fill(segment({44, 36}, {44, 92}, s), colour);
            c.fill(segment({44, 36}, {64, 36}, s), colour);
            c.fill(segment({44, 66}, {64, 66}, s), colour);
            c.fill(arc({64, 51}, 15, s, 0, 180), colour);
            c.fill(segment({62, 66}, {86, 92}, s), colour);
            break;
        // Smaller and thinner than the others because it goes in the middle of the handbrake's
        // ring: with its round ends it spans 41.5 to 86.5 down the canvas, against 29.5 to 98.5
        // for D.
        case 'P':
            c.fill(segment({54, 46}, {54, 82}, 9), colour);
            c.fill(segment({54, 46}, {64, 46}, 9), colour);
            c.fill(segment({54, 66}, {64, 66}, 9), colour);
            c.fill(arc({64, 56}, 10, 9, 0, 180), colour);
            break;
        // Any other letter draws nothing, so gear would give a bare plate.
        default:
            break;
    }
}

void gear(Canvas& c, char which) {
    plate(c);
    letter(c, which, which == 'R' ? amber : white);
}

void handbrake(Canvas& c) {
    plate(c);
    c.fill(ring({64, 64}, 24, 32), red);
    // Angles run clockwise from the top, so this bracket is centred on 270, the left side, and the
    // next on 90, the right. Both clear the ring by 6.5 pixels.
    c.fill(arc({64, 64}, 42, 7, 215, 325), red);
    c.fill(arc({64, 64}, 42, 7, 35, 145), red);
    letter(c, 'P', red);
}

// A roof beacon from the front: a dome, red and blue while on, over a white base.
void beacon(Canvas& c, bool on) {
    plate(c);
    const Shape below_base = rounded_rect({0, 80}, {128, 128}, 0);
    // A radius of 22 is half the width of 44, which makes the top a half circle. The lower
    // corners, rounded from 88 down, are cut off at 80, leaving a flat edge for the base to meet.
    const Shape dome = minus(rounded_rect({42, 30}, {86, 110}, 22), below_base);
    // Masking away everything right of 64 leaves the left half; the next fill keeps the right
    // half, so the two colours meet in the middle.
    c.fill(minus(dome, rounded_rect({64, 0}, {128, 128}, 0)), on ? red : grey);
    c.fill(minus(dome, rounded_rect({0, 0}, {64, 128}, 0)), on ? blue : grey);
    c.fill(rounded_rect({32, 80}, {96, 94}, 4), white);
    if (on) {
        for (const float side : {-1.0f, 1.0f}) {
            // Takes a distance from the centre line, not a position: 32 gives 32 on the left and
            // 96 on the right.
            const auto x = [side](float v) { return 64 + side * v; };
            c.fill(segment({x(32), 34}, {x(40), 42}, 6), amber);
            c.fill(segment({x(36), 56}, {x(46), 56}, 6), amber);
            c.fill(segment({x(32), 76}, {x(40), 70}, 6), amber);
        }
        c.fill(segment({64, 14}, {64, 22}, 6), amber);
    } else {
        c.fill(segment({32, 28}, {96, 92}, 10), {0.9f, 0.9f, 0.92f, 1.0f});
    }
}

void pause(Canvas& c) {
    plate(c);
    c.fill(rounded_rect({40, 34}, {57, 94}, 4), white);
    c.fill(rounded_rect({71, 34}, {88, 94}, 4), white);
}

void crosshair(Canvas& c, vec2 m, float r, float width, Rgba colour) {
    // r is the middle of the ring's stroke, so the width spreads evenly to both sides of it.
    c.fill(ring(m, r - width * 0.5f, r + width * 0.5f), colour);
    // The gap in the middle leaves room for the callers' dot. For r 26 and width 7 the bars start
    // at 9.1 and their round ends reach in to 5.6, just clear of the dot of radius 5.
    const float in = r * 0.35f, out = r * 1.3f;
    c.fill(segment({m.x, m.y - out}, {m.x, m.y - in}, width), colour);
    c.fill(segment({m.x, m.y + in}, {m.x, m.y + out}, width), colour);
    c.fill(segment({m.x - out, m.y}, {m.x - in, m.y}, width), colour);
    c.fill(segment({m.x + in, m.y}, {m.x + out, m.y}, width), colour);
}

void fire(Canvas& c) {
    c.fill(circle({66, 68}, 60), shadow);
    c.fill(circle({64, 64}, 60), rim);
    c.fill(circle({64, 64}, 54), red);
    crosshair(c, {64, 64}, 26, 7, white);
    c.fill(circle({64, 64}, 5), white);
}

void scope(Canvas& c) {
    plate(c);
    // Darkens the plate inside the sight. Its edge at 34 is hidden under the ring, which covers 29
    // to 35.
    c.fill(circle({64, 64}, 34), {0.0f, 0.0f, 0.0f, 0.45f});
    crosshair(c, {64, 64}, 32, 6, white);
    c.fill(circle({64, 64}, 4), red);
}

void magnifier(Canvas& c, bool in) {
    plate(c);
    c.fill(ring({56, 56}, 22, 31), white);
    c.fill(segment({78, 78}, {100, 100}, 14), white);
    c.fill(segment({44, 56}, {68, 56}, 8), white);
    if (in) c.fill(segment({56, 44}, {56, 68}, 8), white);
}

void padlock(Canvas& c) {
    // Runs over the top from 9 o'clock to 3 o'clock; 450 is 90 plus a full turn, which keeps the
    // end angle above the start.
    c.fill(arc({64, 52}, 22, 11, 270, 450), {0.78f, 0.8f, 0.85f, 1.0f});
    c.fill(segment({42, 52}, {42, 62}, 11), {0.78f, 0.8f, 0.85f, 1.0f});
    c.fill(segment({86, 52}, {86, 62}, 11), {0.78f, 0.8f, 0.85f, 1.0f});
    // Painted after the shackle so that it covers the round lower ends of the legs, which reach
    // down to 67.5.
    c.fill(rounded_rect({28, 62}, {100, 114}, 10), {0.55f, 0.4f, 0.08f, 1.0f});
    c.fill(rounded_rect({31, 65}, {97, 111}, 8), amber);
    c.fill(circle({64, 82}, 8), {0.25f, 0.16f, 0.04f, 1.0f});
    c.fill(segment({64, 84}, {64, 98}, 7), {0.25f, 0.16f, 0.04f, 1.0f});
}

void sun(Canvas& c) {
    plate(c);
    c.fill(circle({64, 64}, 20), amber);
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * 0.7853982f;
        // y grows downwards, hence the minus: step 0 points up, and step 2, at 90 degrees, points
        // right.
        const vec2 d{std::sin(a), -std::cos(a)};
        c.fill(segment(vec2(64) + d * 29.0f, vec2(64) + d * 40.0f, 7), amber);
    }
}

void moon(Canvas& c) {
    plate(c);
    // The second circle bites from the upper right, leaving a crescent 24 pixels thick at its
    // lower left.
    c.fill(minus(circle({64, 64}, 32), circle({80, 52}, 28)), {0.92f, 0.93f, 0.8f, 1.0f});
    c.fill(circle({90, 84}, 3), white);
    c.fill(circle({84, 36}, 2.5f), white);
}

void cross(Canvas& c) {
    plate(c);
    c.fill(segment({40, 40}, {88, 88}, 14), white);
    c.fill(segment({88, 40}, {40, 88}, 14), white);
}

// The camera that changes the view.
void camera(Canvas& c) {
    plate(c);
    c.fill(rounded_rect({46, 36}, {76, 50}, 4), white);
    c.fill(rounded_rect({26, 44}, {102, 94}, 10), white);
    // Shrinking discs in alternating colours leave rings, so they must go from largest to
    // smallest.
    c.fill(circle({64, 69}, 19), panel);
    c.fill(circle({64, 69}, 12), white);
    c.fill(circle({64, 69}, 7), panel);
    c.fill(circle({90, 54}, 3.5f), panel);
}

// A car from the side: the garage.
void car(Canvas& c) {
    plate(c);
    c.fill(
        polygon({{20, 80}, {22, 64}, {40, 60}, {52, 44}, {82, 44}, {96, 60}, {108, 64}, {108, 80}}),
        white);
    c.fill(polygon({{56, 49}, {64, 49}, {64, 60}, {46, 60}}), panel);
    c.fill(polygon({{69, 49}, {80, 49}, {89, 60}, {69, 60}}), panel);
    for (const float x : {42.0f, 88.0f}) {
        // Larger than the wheel, so it cuts an arch out of the white body before the wheel is
        // drawn.
        c.fill(circle({x, 82}, 12), panel);
        c.fill(circle({x, 82}, 8), white);
        c.fill(circle({x, 82}, 3), panel);
    }
}

void help(Canvas& c) {
    plate(c);
    // 470 is 110 degrees past a full turn, which ends the hook near (79, 55.5), where the next
    // stroke picks it up.
    c.fill(arc({64, 50}, 16, 12, 270, 470), white);
    c.fill(segment({79, 55.5f}, {64, 66}, 12), white);
    c.fill(segment({64, 66}, {64, 74}, 12), white);
    c.fill(circle({64, 94}, 7), white);
}

// A cog with eight teeth: the settings.
void cog(Canvas& c) {
    plate(c);
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * 0.7853982f;
        const vec2 d{std::sin(a), -std::cos(a)};
        c.fill(segment(vec2(64) + d * 26.0f, vec2(64) + d * 36.0f, 14), white);
    }
    // The hole is cut from the shape, so the plate shows through. The teeth's round inner ends
    // reach only to 19 and stay out of it.
    c.fill(minus(circle({64, 64}, 30), circle({64, 64}, 11)), white);
}

// Three joined dots: share.
void share(Canvas& c) {
    plate(c);
    const vec2 a{40, 64}, b{86, 38}, d{86, 90};
    c.fill(segment(a, b, 7), white);
    c.fill(segment(a, d, 7), white);
    for (const vec2 p : {a, b, d}) c.fill(circle(p, 13), white);
}

// The loading ring; the splash fills it radially as loading goes.
void loading_ring(Canvas& c) {
    c.fill(ring({64, 64}, 48, 62), amber);
    c.fill(ring({64, 64}, 44, 48), {0.0f, 0.0f, 0.0f, 0.3f});
}

Picture paint(std::string name, int w, int h, const std::function<void(Canvas&)>& draw) {
    Canvas c(w, h);
    draw(c);
    return {std::move(name), w, h, c.rgba8()};
}

}  // namespace

// The names become file names. The sirens' canvas is 112 high and the pedals are taller than wide.
std::vector<Picture> icons() {
    std::vector<Picture> out;
    out.push_back(paint("pedal_gas", 128, 192, [](Canvas& c) {
        pedal(c, {0.2f, 0.75f, 0.3f, 1});
    }));
    out.push_back(paint("btn_brake", 128, 150, [](Canvas& c) { pedal(c, red); }));
    out.push_back(paint("btn_left", 128, 128, [](Canvas& c) { arrow(c, false); }));
    out.push_back(paint("btn_right", 128, 128, [](Canvas& c) { arrow(c, true); }));
    out.push_back(paint("btn_back", 128, 128, [](Canvas& c) { arrow(c, false); }));
    out.push_back(paint("btn_handbrake", 128, 128, handbrake));
    out.push_back(paint("gear_drive", 128, 128, [](Canvas& c) { gear(c, 'D'); }));
    out.push_back(paint("gear_neutral", 128, 128, [](Canvas& c) { gear(c, 'N'); }));
    out.push_back(paint("gear_reverse", 128, 128, [](Canvas& c) { gear(c, 'R'); }));
    out.push_back(paint("btn_siren_on", 128, 112, [](Canvas& c) { beacon(c, true); }));
    out.push_back(paint("btn_siren_off", 128, 112, [](Canvas& c) { beacon(c, false); }));
    out.push_back(paint("btn_pause", 128, 128, pause));
    out.push_back(paint("btn_fire", 128, 128, fire));
    out.push_back(paint("btn_scope", 128, 128, scope));
    out.push_back(paint("btn_zoom_in", 128, 128, [](Canvas& c) { magnifier(c, true); }));
    out.push_back(paint("btn_zoom_out", 128, 128, [](Canvas& c) { magnifier(c, false); }));
    out.push_back(paint("lock", 128, 128, padlock));
    out.push_back(paint("btn_day", 128, 128, sun));
    out.push_back(paint("btn_night", 128, 128, moon));
    out.push_back(paint("btn_close", 128, 128, cross));
    out.push_back(paint("btn_view", 128, 128, camera));
    out.push_back(paint("btn_cars", 128, 128, car));
    out.push_back(paint("btn_help", 128, 128, help));
    out.push_back(paint("loading_ring", 128, 128, loading_ring));
    out.push_back(paint("btn_settings", 128, 128, cog));
    out.push_back(paint("btn_share", 128, 128, share));
    return out;
}

std::vector<Picture> pictures() {
    std::vector<Picture> out = icons();
    // Moves the pixels out of the temporary list, which lives until the loop ends.
    for (Picture& p : mode_tiles()) out.push_back(std::move(p));
    return out;
}

}  // namespace picturegen
