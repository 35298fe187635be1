// The police helicopter, as three models so the rotors can spin on their own: the body (the
// main rotor's hub is at (0, 2, 0), the tail rotor's at (0.3, 1.6, -6.5), the places the scene
// gives them), the main rotor (four blades about Y, 10.4 m across) and the tail rotor (two
// blades about X).
#include <glm/gtc/constants.hpp>

#include "tools/modelgen/catalogue.hpp"
#include "tools/modelgen/palette.hpp"
#include "tools/modelgen/shapes.hpp"

namespace modelgen {

namespace {

namespace pal = palette;

Model body() {
    Builder b("heli_body");
    const Material blue = pal::car_paint("paint", 0x27478f);
    const Material white = pal::car_paint("accent", 0xf2f2ef);
    // Fuselage: a long ellipsoid, the canopy a glass one poking out at its nose.
    b.use(blue);
    ellipsoid(b, {0, 1.1f, -0.1f}, {0.95f, 0.8f, 2.1f}, 14, 8);
    b.use(pal::glass());
    ellipsoid(b, {0, 1.2f, 0.75f}, {0.86f, 0.68f, 1.45f}, 14, 8);
    // A white band along the flanks, and a window in each cabin door above it.
    b.use(white);
    box(b, {0, 0.95f, -0.6f}, {1.86f, 0.22f, 2.2f}, 0.08f);
    b.use(pal::glass());
    for (const float x : {-1.0f, 1.0f}) {
        Place side(b, at({x * 0.86f, 1.36f, -0.35f}) * turn(x * 8.0f, {0, 0, 1}));
        box(b, {0, 0, 0}, {0.2f, 0.42f, 0.85f}, 0.06f);
    }
    // Engine cowling and mast up to the hub.
    b.use(blue);
    box(b, {0, 1.85f, -0.5f}, {0.9f, 0.3f, 1.9f}, 0.12f);
    b.use(pal::trim());
    frustum(b, {0, 1.95f, 0}, 0.12f, 0.08f, 0.06f, 8);
    // Tail boom, fin and tailplane.
    b.use(blue);
    {
        Place place(b, at({0, 1.45f, -1.6f}) * turn(-90, {1, 0, 0}));
        frustum(b, {0, 0, 0}, 0.34f, 0.14f, 5.1f, 10);
    }
    block(b, {glm::vec3{-0.05f, 1.4f, -6.85f},
              {0.05f, 1.4f, -6.85f},
              {0.05f, 1.4f, -6.2f},
              {-0.05f, 1.4f, -6.2f},
              {-0.04f, 2.5f, -7.1f},
              {0.04f, 2.5f, -7.1f},
              {0.04f, 2.5f, -6.75f},
              {-0.04f, 2.5f, -6.75f}});
    b.use(white);
    box(b, {0, 1.5f, -5.6f}, {1.5f, 0.06f, 0.4f}, 0.02f);
    {
        // The boom's white stripe.
        Place place(b, at({0, 1.45f, -1.62f}) * turn(-90, {1, 0, 0}));
        frustum(b, {0, 1.2f, 0}, 0.292f, 0.27f, 0.6f, 10);
    }
    b.use(pal::trim());
    cylinder_x(b, {0.2f, 1.6f, -6.5f}, 0.07f, 0.2f, 8);  // tail rotor gearbox
    // Skids on struts.
    b.use(pal::metal());
    for (const float x : {-0.95f, 0.95f}) {
        {
            Place place(b, at({x, 0.05f, 0}) * turn(90, {1, 0, 0}));
            frustum(b, {0, -1.4f, 0}, 0.05f, 0.05f, 2.8f, 8);
        }
        for (const float z : {0.8f, -0.8f})
            limb(b, {x, 0.05f, z}, {x * 0.5f, 0.5f, z * 0.85f}, {0.06f, 0.06f});
    }
    // Search light under the nose, lights on the belly.
    b.use(pal::headlight());
    ellipsoid(b, {0, 0.4f, 1.2f}, {0.12f, 0.1f, 0.12f}, 8, 4);
    b.use(pal::siren_red());
    box(b, {-0.5f, 0.34f, -0.6f}, {0.14f, 0.06f, 0.2f}, 0.02f);
    b.use(pal::siren_blue());
    box(b, {0.5f, 0.34f, -0.6f}, {0.14f, 0.06f, 0.2f}, 0.02f);
    return b.finish();
}

// Blades as long thin bars with bevelled edges, `count` round the hub in the XZ plane.
void blades(Builder& b, int count, float length, float chord, float thickness) {
    for (int k = 0; k < count; ++k) {
        Place place(b, turn(360.0f / static_cast<float>(count) * static_cast<float>(k), {0, 1, 0}));
        box(b, {0, 0, 0.15f + length / 2}, {chord, thickness, length}, thickness * 0.4f);
    }
}

Model main_rotor() {
    Builder b("heli_main_rotor");
    b.use(pal::trim());
    frustum(b, {0, -0.05f, 0}, 0.2f, 0.14f, 0.2f, 10);
    blades(b, 4, 5.05f, 0.3f, 0.05f);
    b.use(pal::safety_orange());  // painted tips show the disc spinning
    for (int k = 0; k < 4; ++k) {
        Place place(b, turn(90.0f * static_cast<float>(k), {0, 1, 0}));
        box(b, {0, 0, 5.0f}, {0.31f, 0.055f, 0.3f});
    }
    return b.finish();
}

Model tail_rotor() {
    Builder b("heli_tail_rotor");
    Place axis(b, turn(-90, {0, 0, 1}));  // blades in the YZ plane, spinning about X
    b.use(pal::trim());
    frustum(b, {0, -0.06f, 0}, 0.07f, 0.05f, 0.12f, 8);
    blades(b, 2, 0.62f, 0.12f, 0.03f);
    b.use(pal::safety_orange());
    for (const float turn_by : {0.0f, 180.0f}) {
        Place place(b, turn(turn_by, {0, 1, 0}));
        box(b, {0, 0, 0.7f}, {0.125f, 0.035f, 0.14f});
    }
    return b.finish();
}

}  // namespace

std::vector<Model> heli_models() {
    std::vector<Model> out;
    out.push_back(body());
    out.push_back(main_rotor());
    out.push_back(tail_rotor());
    return out;
}

}  // namespace modelgen
