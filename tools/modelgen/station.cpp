// The police station (48 x 22 m, 10 m high, its entrance facing +Z, a helipad on the roof over
// its centre), one leaf of the yard gate (8 m long from its hinge at the origin along +X, 2 m
// high) and the garage's turntable stage with its curved backdrop behind it on +Z.
#include <glm/gtc/constants.hpp>

#include "tools/modelgen/catalogue.hpp"
#include "tools/modelgen/palette.hpp"
#include "tools/modelgen/shapes.hpp"

namespace modelgen {

namespace {

namespace pal = palette;

constexpr float kW = 48.0f, kD = 22.0f, kH = 10.0f;

// A row of windows along a wall of length `length` whose face is at z = face, centred on x = 0.
void windows_along(Builder& b, float length, float face, float y, float pitch, glm::vec2 size) {
    const int count = static_cast<int>(length / pitch);
    for (int i = 0; i < count; ++i) {
        const float x = -length / 2 + pitch * (static_cast<float>(i) + 0.5f);
        box(b, {x, y, face + 0.01f}, {size.x, size.y, 0.06f});
    }
}

void station_walls(Builder& b) {
    b.use(pal::stone());
    box(b, {0, 4.75f, 0}, {kW - 0.4f, 9.5f, kD - 0.4f});
    b.use(pal::concrete());
    box(b, {0, 0.3f, 0}, {kW, 0.6f, kD}, 0.05f);  // plinth
    // Two floors of windows round the building, the entrance bay left clear below.
    for (int side = 0; side < 4; ++side) {
        const bool long_side = side % 2 == 0;
        const float length = long_side ? kW - 0.4f : kD - 0.4f;
        const float face = (long_side ? kD : kW) / 2 - 0.2f;
        Place place(b, turn(90.0f * static_cast<float>(side), {0, 1, 0}));
        b.use(pal::window_light());
        windows_along(b, length, face, 6.8f, 3.0f, {1.6f, 1.8f});
        if (side != 0) {
            windows_along(b, length, face, 2.4f, 3.0f, {1.6f, 1.8f});
        } else {
            for (const float x : {-1.0f, 1.0f}) {
                Place half(b, at({x * 15.5f, 0, 0}));
                windows_along(b, 15.0f, face, 2.4f, 3.0f, {1.6f, 1.8f});
            }
        }
        b.use(pal::stone());
        windows_along(b, length, face + 0.06f, 5.8f, 3.0f, {1.8f, 0.1f});  // sills
        windows_along(b, length, face + 0.06f, 1.4f, 3.0f, {1.8f, 0.1f});
    }
    // A blue band between the floors.
    b.use(pal::police_blue());
    box(b, {0, 4.6f, 0}, {kW - 0.2f, 0.5f, kD - 0.2f});
}

void entrance(Builder& b) {
    const float z = kD / 2;
    // Shallow steps and a cantilevered canopy: the yard in front is where cars pull up.
    b.use(pal::concrete());
    box(b, {0, 0.12f, z + 0.6f}, {12.0f, 0.24f, 1.2f}, 0.04f);
    box(b, {0, 0.36f, z + 0.35f}, {10.0f, 0.24f, 0.7f}, 0.04f);
    box(b, {0, 3.9f, z + 0.8f}, {11.0f, 0.35f, 1.6f}, 0.08f);
    b.use(pal::frame());
    for (const float x : {-5.0f, 5.0f}) limb(b, {x, 5.6f, z}, {x, 4.05f, z + 1.5f}, {0.08f, 0.08f});
    b.use(pal::window_light());
    box(b, {0, 2.0f, z + 0.02f}, {7.0f, 3.0f, 0.08f});  // glazed entrance
    b.use(pal::frame());
    for (const float x : {-3.5f, -1.2f, 0.0f, 1.2f, 3.5f})
        box(b, {x, 2.0f, z + 0.06f}, {0.12f, 3.0f, 0.06f});
    box(b, {0, 3.5f, z + 0.06f}, {7.1f, 0.12f, 0.06f});
    // The sign board over the canopy with its light strip, and the blue lamp above the door.
    b.use(pal::police_blue());
    box(b, {0, 4.75f, z + 1.45f}, {9.0f, 1.0f, 0.15f}, 0.03f);
    b.use(pal::window_light());
    box(b, {0, 4.75f, z + 1.54f}, {7.5f, 0.35f, 0.04f});
    b.use(pal::siren_blue());
    box(b, {0, 5.6f, z + 1.3f}, {0.4f, 0.5f, 0.4f}, 0.05f);
}

void station_roof(Builder& b) {
    b.use(pal::roof());
    box(b, {0, 9.52f, 0}, {kW - 0.6f, 0.04f, kD - 0.6f});
    b.use(pal::concrete());
    for (const float z : {-1.0f, 1.0f}) box(b, {0, 9.75f, z * (kD / 2 - 0.15f)}, {kW, 0.5f, 0.3f});
    for (const float x : {-1.0f, 1.0f}) box(b, {x * (kW / 2 - 0.15f), 9.75f, 0}, {0.3f, 0.5f, kD});
    // The helipad: a raised disc with its H and a ring of lights.
    frustum(b, {0, 9.54f, 0}, 6.0f, 6.0f, 0.12f, 24);
    b.use(pal::marking());
    const float y = 9.665f;
    box(b, {-1.3f, y, 0}, {0.5f, 0.01f, 4.0f});
    box(b, {1.3f, y, 0}, {0.5f, 0.01f, 4.0f});
    box(b, {0, y, 0}, {2.1f, 0.01f, 0.5f});
    lathe(b,
          {{5.2f, y - 0.005f},
           {5.5f, y - 0.005f},
           {5.5f, y + 0.005f},
           {5.2f, y + 0.005f},
           {5.2f, y - 0.005f}},
          24);
    b.use(pal::window_light());
    for (int k = 0; k < 8; ++k) {
        const float a = glm::two_pi<float>() * static_cast<float>(k) / 8.0f;
        box(b, {5.8f * std::sin(a), y + 0.04f, 5.8f * std::cos(a)}, {0.15f, 0.08f, 0.15f});
    }
    // Plant room, radio mast and the stair house up to the pad.
    b.use(pal::metal());
    box(b, {-17.0f, 10.2f, -4.0f}, {6.0f, 1.4f, 4.0f}, 0.06f);
    frustum(b, {19.0f, 9.5f, -6.0f}, 0.15f, 0.05f, 3.0f, 6);
    b.use(pal::stone());
    box(b, {12.0f, 10.6f, 5.0f}, {3.0f, 2.2f, 3.0f}, 0.05f);
}

Model station() {
    Builder b("station");
    station_walls(b);
    entrance(b);
    station_roof(b);
    return b.finish();
}

Model gate_leaf() {
    Builder b("station_gate");
    const float length = 8.0f, height = 2.0f;
    b.use(pal::metal());
    box(b, {0.06f, height / 2, 0}, {0.12f, height, 0.12f});           // hinge post
    box(b, {length - 0.06f, height / 2, 0}, {0.12f, height, 0.12f});  // latch end
    box(b, {length / 2, height - 0.05f, 0}, {length, 0.1f, 0.1f});    // top rail
    box(b, {length / 2, 0.15f, 0}, {length, 0.1f, 0.1f});             // bottom rail
    for (int i = 1; i < 32; ++i)
        box(b, {0.25f * static_cast<float>(i), height / 2 + 0.05f, 0},
            {0.035f, height - 0.2f, 0.035f});
    b.use(pal::police_blue());
    box(b, {length / 2, 1.05f, 0.0f}, {2.2f, 0.7f, 0.08f}, 0.02f);
    b.use(pal::reflective());
    box(b, {length / 2, 1.05f, 0.0f}, {1.8f, 0.2f, 0.1f});
    b.use(pal::trim());
    cylinder_x(b, {length - 0.3f, 0.07f, 0}, 0.07f, 0.06f, 10);  // runner wheel
    return b.finish();
}

Model garage_stage() {
    Builder b("garage_stage");
    // The turntable: a dark plinth, a lighter deck with a groove and a lit ring at its edge.
    b.use(pal::trim());
    frustum(b, {0, 0, 0}, 4.1f, 4.0f, 0.16f, 36);
    b.use(pal::paint("stage_deck", 0x6f757c, 0.4f, 0.5f));
    frustum(b, {0, 0.16f, 0}, 3.85f, 3.85f, 0.04f, 36);
    b.use(pal::glow("emissive", 0x7fd4ff, 1.5f));
    lathe(b, {{3.87f, 0.16f}, {4.0f, 0.16f}, {4.0f, 0.19f}, {3.87f, 0.19f}, {3.87f, 0.16f}}, 36);
    b.use(pal::trim());
    lathe(b, {{2.5f, 0.2f}, {2.55f, 0.2f}, {2.55f, 0.205f}, {2.5f, 0.205f}, {2.5f, 0.2f}}, 36);
    // The backdrop: a curved wall 7 m out, wrapping round +Z, with a light strip along its top.
    const int segments = 16;
    const float from = glm::radians(-80.0f), to = glm::radians(80.0f);
    const float r0 = 7.0f, r1 = 7.25f, h = 5.0f;
    for (int k = 0; k < segments; ++k) {
        const float a0 = from + (to - from) * static_cast<float>(k) / segments;
        const float a1 = from + (to - from) * static_cast<float>(k + 1) / segments;
        auto p = [](float r, float a, float y) {
            return glm::vec3(r * std::sin(a), y, r * std::cos(a));
        };
        b.use(pal::paint("backdrop", 0x3a4658, 0.7f));
        block(b, {p(r0, a0, 0), p(r1, a0, 0), p(r1, a1, 0), p(r0, a1, 0), p(r0, a0, h),
                  p(r1, a0, h), p(r1, a1, h), p(r0, a1, h)});
        b.use(pal::glow("emissive", 0x7fd4ff, 1.5f));
        block(b, {p(r0 - 0.05f, a0, h - 0.35f), p(r0, a0, h - 0.35f), p(r0, a1, h - 0.35f),
                  p(r0 - 0.05f, a1, h - 0.35f), p(r0 - 0.05f, a0, h - 0.25f), p(r0, a0, h - 0.25f),
                  p(r0, a1, h - 0.25f), p(r0 - 0.05f, a1, h - 0.25f)});
        b.use(pal::police_blue());
        block(b,
              {p(r0 - 0.04f, a0, 0.4f), p(r0, a0, 0.4f), p(r0, a1, 0.4f), p(r0 - 0.04f, a1, 0.4f),
               p(r0 - 0.04f, a0, 0.9f), p(r0, a0, 0.9f), p(r0, a1, 0.9f), p(r0 - 0.04f, a1, 0.9f)});
    }
    return b.finish();
}

}  // namespace

std::vector<Model> station_models() {
    std::vector<Model> out;
    out.push_back(station());
    out.push_back(gate_leaf());
    out.push_back(garage_stage());
    return out;
}

}  // namespace modelgen
