// The city's block styles. Each is built on a unit footprint of 8 x 8 m and 10 m high (the
// scene scales them to its blocks): four floors of 2.5 m, the same detail on all four sides,
// windows in the material "emissive" so they light up at night, and a roof worth seeing from
// the helicopter.
#include <functional>

#include "tools/modelgen/catalogue.hpp"
#include "tools/modelgen/palette.hpp"
#include "tools/modelgen/shapes.hpp"

namespace modelgen {

namespace {

namespace pal = palette;

constexpr float kHalf = 4.0f;     // half the footprint
constexpr float kHeight = 10.0f;  // to the top of the roof's parapet
constexpr float kFloor = 2.5f;

// Runs `facade` four times, turned so each side in turn faces +Z with its face at z = kHalf.
void each_side(Builder& b, const std::function<void()>& facade) {
    for (int k = 0; k < 4; ++k) {
        Place place(b, turn(90.0f * static_cast<float>(k), {0, 1, 0}));
        facade();
    }
}

// A row of `count` windows spread evenly across a facade, centred at height y.
void window_row(Builder& b, float y, int count, glm::vec2 size, float proud = 0.03f) {
    const float gap = 2 * kHalf / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        const float x = -kHalf + gap * (static_cast<float>(i) + 0.5f);
        box(b, {x, y, kHalf + proud / 2 - 0.02f}, {size.x, size.y, proud + 0.04f});
    }
}

// A flat roof: a dark deck inside a low parapet whose top is at `top`.
void flat_roof(Builder& b, float deck, float top, const Material& parapet) {
    b.use(pal::roof());
    box(b, {0, deck + 0.02f, 0}, {2 * kHalf - 0.3f, 0.04f, 2 * kHalf - 0.3f});
    b.use(parapet);
    each_side(b, [&] {
        box(b, {0, (deck + top) / 2, kHalf - 0.15f}, {2 * kHalf, top - deck, 0.3f});
    });
}

void ledge(Builder& b, float y, float depth, float height, const Material& m) {
    b.use(m);
    box(b, {0, y, 0}, {2 * kHalf + 2 * depth, height, 2 * kHalf + 2 * depth}, 0.03f);
}

// Tower: a concrete frame of tall fins with glass between, a crown and a mast.
Model tower() {
    Builder b("building_01");
    b.use(pal::concrete());
    box(b, {0, 4.75f, 0}, {2 * kHalf - 0.2f, 9.5f, 2 * kHalf - 0.2f});
    b.use(pal::window_light());
    each_side(b, [&] {
        for (int f = 0; f < 4; ++f) window_row(b, 1.35f + kFloor * f, 5, {1.2f, 1.9f});
    });
    b.use(pal::concrete());
    each_side(b, [&] {
        for (int i = 0; i <= 5; ++i) {
            const float x = -kHalf + 1.6f * static_cast<float>(i);
            box(b, {x, 4.75f, kHalf}, {0.22f, 9.5f, 0.3f});
        }
        for (int f = 1; f < 4; ++f)
            box(b, {0, kFloor * f + 0.1f, kHalf}, {2 * kHalf, 0.18f, 0.24f});
    });
    ledge(b, 9.5f, 0.1f, 0.2f, pal::concrete());
    flat_roof(b, 9.6f, 10.0f, pal::concrete());
    b.use(pal::metal());
    box(b, {1.2f, 10.3f, -0.8f}, {2.4f, 0.7f, 1.8f}, 0.05f);
    frustum(b, {-2.2f, 9.6f, 2.2f}, 0.12f, 0.04f, 1.6f, 6);
    b.use(pal::siren_red());  // aircraft warning light
    ellipsoid(b, {-2.2f, 11.25f, 2.2f}, {0.08f, 0.08f, 0.08f}, 6, 3);
    return b.finish();
}

// Shop block: shop fronts with awnings under two floors of flats, a cornice on top.
Model shop_block() {
    Builder b("building_02");
    const Material wall = pal::plaster(0xd8c3a0);
    b.use(wall);
    box(b, {0, 4.75f, 0}, {2 * kHalf, 9.5f, 2 * kHalf});
    const std::uint32_t awnings[] = {0xb83227, 0x2f6f8f, 0x3d8a4f, 0xc98a1b};
    int side = 0;
    each_side(b, [&] {
        b.use(pal::window_light());
        window_row(b, 1.45f, 2, {3.0f, 2.1f});
        for (int f = 1; f < 4; ++f) window_row(b, 1.4f + kFloor * f, 3, {1.1f, 1.5f});
        b.use(pal::frame());
        window_row(b, 1.45f, 2, {0.12f, 2.1f}, 0.05f);  // mullion in each shop front
        b.use(pal::stone());
        for (int f = 1; f < 4; ++f) window_row(b, 0.6f + kFloor * f, 3, {1.3f, 0.1f}, 0.08f);
        b.use(pal::awning(side % 4, awnings[side % 4]));
        ++side;
        const float z = kHalf;
        block(b, {glm::vec3{-3.9f, 2.7f, z},
                  {3.9f, 2.7f, z},
                  {3.9f, 2.6f, z + 0.8f},
                  {-3.9f, 2.6f, z + 0.8f},
                  {-3.9f, 2.75f, z},
                  {3.9f, 2.75f, z},
                  {3.9f, 2.65f, z + 0.8f},
                  {-3.9f, 2.65f, z + 0.8f}});
        block(b, {glm::vec3{-3.9f, 3.05f, z},
                  {3.9f, 3.05f, z},
                  {3.9f, 2.6f, z + 0.8f},
                  {-3.9f, 2.6f, z + 0.8f},
                  {-3.9f, 3.1f, z},
                  {3.9f, 3.1f, z},
                  {3.9f, 2.65f, z + 0.8f},
                  {-3.9f, 2.65f, z + 0.8f}});
    });
    ledge(b, 2.5f, 0.08f, 0.16f, pal::stone());
    ledge(b, 9.45f, 0.2f, 0.3f, pal::stone());
    flat_roof(b, 9.6f, 10.0f, wall);
    b.use(pal::metal());
    box(b, {-1.5f, 10.0f, 1.5f}, {1.6f, 0.8f, 1.2f}, 0.05f);
    return b.finish();
}

// Apartments: balconies on two sides, a water tank and a stair house on the roof.
Model apartment() {
    Builder b("building_03");
    const Material wall = pal::plaster(0xe8e0cf);
    b.use(wall);
    box(b, {0, 4.8f, 0}, {2 * kHalf, 9.6f, 2 * kHalf});
    for (int k = 0; k < 4; ++k) {
        Place place(b, turn(90.0f * static_cast<float>(k), {0, 1, 0}));
        b.use(pal::window_light());
        for (int f = 0; f < 4; ++f) window_row(b, 1.4f + kFloor * f, 3, {1.0f, 1.4f});
        if (k % 2 == 1) continue;
        // Balconies on the floors above the street.
        for (int f = 1; f < 4; ++f) {
            const float y = kFloor * f;
            for (const float x : {-2.67f, 2.67f}) {
                b.use(pal::concrete());
                box(b, {x, y + 0.06f, kHalf + 0.3f}, {2.0f, 0.12f, 0.6f});
                b.use(pal::frame());
                box(b, {x, y + 0.6f, kHalf + 0.58f}, {2.0f, 0.05f, 0.04f});
                for (const float dx : {-0.98f, 0.98f})
                    box(b, {x + dx, y + 0.4f, kHalf + 0.32f}, {0.04f, 0.5f, 0.52f});
                box(b, {x, y + 0.35f, kHalf + 0.58f}, {2.0f, 0.45f, 0.02f});
            }
        }
    }
    flat_roof(b, 9.6f, 10.0f, wall);
    b.use(pal::concrete());
    box(b, {2.0f, 10.3f, -2.0f}, {2.2f, 1.4f, 2.2f}, 0.05f);  // stair house
    b.use(pal::metal());
    for (const float x : {-2.6f, -1.4f})
        for (const float z : {0.6f, 1.8f}) box(b, {x, 9.95f, z}, {0.08f, 0.7f, 0.08f});
    frustum(b, {-2.0f, 10.3f, 1.2f}, 0.8f, 0.8f, 0.8f, 10);
    return b.finish();
}

// Office: ribbon windows between concrete bands, machinery on the roof.
Model office() {
    Builder b("building_04");
    b.use(pal::paint("spandrel", 0x8a9199, 0.7f));
    box(b, {0, 4.8f, 0}, {2 * kHalf - 0.3f, 9.6f, 2 * kHalf - 0.3f});
    b.use(pal::window_light());
    for (int f = 0; f < 4; ++f)
        box(b, {0, 1.45f + kFloor * f, 0}, {2 * kHalf - 0.1f, 1.5f, 2 * kHalf - 0.1f});
    b.use(pal::frame());
    each_side(b, [&] {
        for (int f = 0; f < 4; ++f)
            for (int i = 1; i < 8; ++i)
                box(b, {-kHalf + static_cast<float>(i), 1.45f + kFloor * f, kHalf - 0.03f},
                    {0.06f, 1.5f, 0.04f});
    });
    for (int f = 0; f <= 3; ++f) ledge(b, 0.35f + kFloor * f, 0.02f, 0.7f, pal::concrete());
    ledge(b, 9.4f, 0.05f, 0.4f, pal::concrete());
    flat_roof(b, 9.6f, 9.9f, pal::concrete());
    b.use(pal::metal());
    box(b, {-1.5f, 10.3f, -1.0f}, {2.6f, 1.0f, 3.0f}, 0.06f);
    box(b, {2.0f, 10.1f, 2.0f}, {1.4f, 0.6f, 1.4f}, 0.05f);
    b.use(pal::trim());
    frustum(b, {2.0f, 10.4f, 2.0f}, 0.5f, 0.5f, 0.05f, 10);  // fan
    return b.finish();
}

// Brick house: sash windows with stone sills and lintels, a pitched roof and a chimney.
Model brick_house() {
    Builder b("building_05");
    b.use(pal::brick());
    box(b, {0, 3.9f, 0}, {2 * kHalf, 7.8f, 2 * kHalf});
    each_side(b, [&] {
        b.use(pal::window_light());
        for (int f = 0; f < 3; ++f) window_row(b, 1.5f + 2.5f * f, 3, {0.9f, 1.5f});
        b.use(pal::stone());
        for (int f = 0; f < 3; ++f) {
            window_row(b, 0.72f + 2.5f * f, 3, {1.1f, 0.08f}, 0.1f);
            window_row(b, 2.3f + 2.5f * f, 3, {1.1f, 0.14f}, 0.06f);
        }
        b.use(pal::frame());
        for (int f = 0; f < 3; ++f) window_row(b, 1.5f + 2.5f * f, 3, {0.9f, 0.05f}, 0.05f);
    });
    ledge(b, 7.75f, 0.12f, 0.15f, pal::stone());
    // The roof: a ridge along X, eaves over the walls, gables filled in brick.
    b.use(pal::roof_tile());
    const float eave = 7.8f, ridge = 10.0f, e = kHalf + 0.3f;
    block(b, {glm::vec3{-e, eave - 0.1f, -e},
              {e, eave - 0.1f, -e},
              {e, eave - 0.1f, 0.1f},
              {-e, eave - 0.1f, 0.1f},
              {-e, eave, -e},
              {e, eave, -e},
              {e, ridge, 0.1f},
              {-e, ridge, 0.1f}});
    block(b, {glm::vec3{-e, eave - 0.1f, -0.1f},
              {e, eave - 0.1f, -0.1f},
              {e, eave - 0.1f, e},
              {-e, eave - 0.1f, e},
              {-e, ridge, -0.1f},
              {e, ridge, -0.1f},
              {e, eave, e},
              {-e, eave, e}});
    b.use(pal::brick());
    for (const float x : {-kHalf + 0.05f, kHalf - 0.05f}) {
        Place place(b, at({x, 0, 0}));
        prism_y(b, {{-0.05f, -kHalf}, {0.05f, -kHalf}, {0.05f, kHalf}, {-0.05f, kHalf}},
                eave - 0.1f, eave);
        block(b, {glm::vec3{-0.05f, eave, -kHalf},
                  {0.05f, eave, -kHalf},
                  {0.05f, eave, kHalf},
                  {-0.05f, eave, kHalf},
                  {-0.05f, ridge - 0.2f, -0.05f},
                  {0.05f, ridge - 0.2f, -0.05f},
                  {0.05f, ridge - 0.2f, 0.05f},
                  {-0.05f, ridge - 0.2f, 0.05f}});
    }
    box(b, {2.5f, 9.6f, -1.5f}, {0.7f, 1.8f, 0.7f}, 0.02f);  // chimney
    b.use(pal::stone());
    box(b, {2.5f, 10.55f, -1.5f}, {0.8f, 0.1f, 0.8f});
    return b.finish();
}

// Glass block: a curtain wall of tinted glass on a mullion grid, lit floor by floor, with a
// set-back top floor.
Model glass_block() {
    Builder b("building_06");
    b.use(pal::facade_glass());
    box(b, {0, 3.75f, 0}, {2 * kHalf, 7.5f, 2 * kHalf});
    b.use(pal::window_light());
    each_side(b, [&] {
        for (int f = 0; f < 3; ++f) window_row(b, 1.25f + kFloor * f, 4, {1.7f, 1.9f}, 0.015f);
    });
    b.use(pal::frame());
    each_side(b, [&] {
        for (int i = 0; i <= 4; ++i)
            box(b, {-kHalf + 2.0f * static_cast<float>(i), 3.75f, kHalf + 0.02f},
                {0.1f, 7.5f, 0.08f});
        for (int f = 0; f <= 3; ++f)
            box(b, {0, kFloor * f + 0.06f, kHalf + 0.02f}, {2 * kHalf, 0.12f, 0.08f});
    });
    // The top floor, set back behind a terrace.
    b.use(pal::facade_glass());
    box(b, {0, 8.65f, -0.5f}, {6.0f, 2.3f, 5.0f});
    b.use(pal::window_light());
    box(b, {0, 8.6f, -0.5f}, {6.05f, 1.6f, 5.05f});
    b.use(pal::frame());
    box(b, {0, 9.85f, -0.5f}, {6.3f, 0.12f, 5.3f});
    b.use(pal::roof());
    box(b, {0, 7.55f, 0}, {2 * kHalf - 0.1f, 0.1f, 2 * kHalf - 0.1f});
    b.use(pal::metal());
    each_side(b, [&] { box(b, {0, 8.0f, kHalf - 0.05f}, {2 * kHalf, 0.05f, 0.05f}); });
    b.use(pal::leaves());
    for (const float x : {-3.0f, 3.0f}) {
        b.use(pal::wood());
        box(b, {x, 7.85f, 3.0f}, {0.8f, 0.5f, 0.8f});
        b.use(pal::leaves());
        ellipsoid(b, {x, 8.4f, 3.0f}, {0.45f, 0.45f, 0.45f}, 8, 4);
    }
    return b.finish();
}

}  // namespace

std::vector<Model> building_models() {
    std::vector<Model> out;
    out.push_back(tower());
    out.push_back(shop_block());
    out.push_back(apartment());
    out.push_back(office());
    out.push_back(brick_house());
    out.push_back(glass_block());
    return out;
}

}  // namespace modelgen
