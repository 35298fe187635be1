// The ground the city is laid on: 12 x 12 m tiles of road (lanes along Z), crossing and
// sidewalk, and a 1 x 1 m ground tile the scene stretches. Road surfaces are at y = 0 with
// their paint a centimetre above; the sidewalk's paving is 15 cm up behind its kerbs.
#include "tools/modelgen/catalogue.hpp"
#include "tools/modelgen/palette.hpp"
#include "tools/modelgen/shapes.hpp"

namespace modelgen {

namespace {

namespace pal = palette;

constexpr float kTile = 12.0f;
constexpr float kPaint = 0.01f;  // markings' thickness above the asphalt

void asphalt(Builder& b) {
    b.use(pal::asphalt());
    box(b, {0, -0.05f, 0}, {kTile, 0.1f, kTile});
}

void mark(Builder& b, glm::vec2 centre_xz, glm::vec2 size_xz) {
    box(b, {centre_xz.x, kPaint / 2, centre_xz.y}, {size_xz.x, kPaint, size_xz.y});
}

// A manhole cover in one lane and a drain grate at each kerb: seen from a car a few metres
// up, a road needs more than its paint.
void street_furniture(Builder& b) {
    b.use(pal::metal());
    {
        Place place(b, at({3.0f, 0, -2.0f}));
        lathe(b, {{0.0f, 0.0f}, {0.35f, 0.0f}, {0.35f, 0.012f}, {0.3f, 0.015f}, {0.0f, 0.015f}},
              16);
    }
    for (const float x : {-5.3f, 5.3f}) box(b, {x, 0.006f, 3.5f}, {0.4f, 0.012f, 0.8f});
    b.use(pal::trim());
    for (const float x : {-5.3f, 5.3f})
        for (int i = 0; i < 4; ++i)
            box(b, {x, 0.0125f, 3.2f + 0.2f * static_cast<float>(i)}, {0.3f, 0.002f, 0.06f});
}

Model road_straight() {
    Builder b("road_straight");
    asphalt(b);
    // A dashed centre line whose 6 m period joins up across tiles, and solid edge lines.
    b.use(pal::marking());
    for (const float z : {-3.0f, 3.0f}) mark(b, {0, z}, {0.15f, 3.0f});
    for (const float x : {-5.6f, 5.6f}) mark(b, {x, 0}, {0.15f, kTile});
    // Darker tyre tracks down each lane.
    b.use(pal::paint("asphalt_worn", 0x333538, 0.95f));
    for (const float x : {-3.8f, -2.2f, 2.2f, 3.8f}) mark(b, {x, 0}, {0.5f, kTile});
    street_furniture(b);
    return b.finish();
}

Model road_crossing() {
    Builder b("road_crossing");
    asphalt(b);
    // A zebra crossing inside each edge, its stripes along the traffic it crosses.
    b.use(pal::marking());
    for (int k = 0; k < 4; ++k) {
        Place place(b, turn(90.0f * static_cast<float>(k), {0, 1, 0}));
        for (int i = 0; i < 6; ++i)
            mark(b, {-2.75f + 1.1f * static_cast<float>(i), 4.5f}, {0.55f, 2.2f});
        mark(b, {-2.9f, 3.1f}, {5.6f, 0.3f});  // the stop line on the incoming lane
    }
    b.use(pal::marking_yellow());
    for (const float x : {-1.5f, 1.5f}) mark(b, {x, 0}, {0.12f, 3.2f});
    for (const float z : {-1.5f, 1.5f}) mark(b, {0, z}, {3.2f, 0.12f});
    b.use(pal::metal());
    for (const float x : {-1.0f, 1.0f}) {
        Place place(b, at({x * 5.3f, 0, x * 5.3f}));
        box(b, {0, 0.006f, 0}, {0.5f, 0.012f, 0.5f});
    }
    return b.finish();
}

Model sidewalk() {
    Builder b("sidewalk");
    constexpr float top = 0.15f, kerb = 0.3f;
    // A bed below the slabs shows through their joints.
    b.use(pal::paint("joint", 0x8f8a82, 0.95f));
    box(b, {0, (top - 0.02f) / 2, 0}, {kTile - 0.02f, top - 0.02f, kTile - 0.02f});
    b.use(pal::kerb());
    for (int k = 0; k < 4; ++k) {
        Place place(b, turn(90.0f * static_cast<float>(k), {0, 1, 0}));
        box(b, {kerb / 2, top / 2, kTile / 2 - kerb / 2}, {kTile - kerb, top, kerb}, 0.03f);
    }
    b.use(pal::paving());
    const int count = 8;
    const float inner = kTile - 2 * kerb, pitch = inner / count;
    for (int i = 0; i < count; ++i) {
        for (int j = 0; j < count; ++j) {
            const float x = -inner / 2 + pitch * (static_cast<float>(i) + 0.5f);
            const float z = -inner / 2 + pitch * (static_cast<float>(j) + 0.5f);
            box(b, {x, top - 0.015f, z}, {pitch - 0.05f, 0.03f, pitch - 0.05f});
        }
    }
    return b.finish();
}

Model ground() {
    Builder b("ground");
    b.use(pal::grass());
    box(b, {0, -0.025f, 0}, {1.0f, 0.05f, 1.0f});
    return b.finish();
}

}  // namespace

std::vector<Model> city_tile_models() {
    std::vector<Model> out;
    out.push_back(road_straight());
    out.push_back(road_crossing());
    out.push_back(sidewalk());
    out.push_back(ground());
    return out;
}

}  // namespace modelgen
