// The fleeing biker's motorbike and its rider. The bike is 2 m long with its wheels (radius
// 0.32 m, at z = +-0.68) part of the model; its seat carries the rider at (0, 0.855, -0.25), the
// origin of bike_rider, so the crash clip can throw the rider off the bike alone.
#include <glm/gtc/constants.hpp>

#include "tools/modelgen/catalogue.hpp"
#include "tools/modelgen/figure.hpp"
#include "tools/modelgen/palette.hpp"
#include "tools/modelgen/shapes.hpp"

namespace modelgen {

namespace {

namespace pal = palette;

constexpr float kWheelR = 0.32f;
constexpr float kFrontZ = 0.68f, kRearZ = -0.68f;

void bike_wheel(Builder& b, float z) {
    Place place(b, at({0, kWheelR, z}) * turn(-90, {0, 0, 1}));
    b.use(pal::rubber());
    lathe(b,
          {{0.23f, -0.07f},
           {0.29f, -0.07f},
           {0.32f, -0.04f},
           {0.32f, 0.04f},
           {0.29f, 0.07f},
           {0.23f, 0.07f}},
          16);
    b.use(pal::rim());
    lathe(b, {{0, -0.05f}, {0.23f, -0.05f}, {0.23f, 0.05f}, {0, 0.05f}}, 16);
    b.use(pal::chrome());
    frustum(b, {0, -0.09f, 0}, 0.05f, 0.05f, 0.18f, 8);  // hub
}

Model bike() {
    Builder b("bike");
    const Material paint = pal::car_paint("paint", 0xc0392b);
    bike_wheel(b, kFrontZ);
    bike_wheel(b, kRearZ);
    // Front fork from the wheel's hub up to the steering head, raked back.
    b.use(pal::chrome());
    for (const float x : {-0.1f, 0.1f})
        limb(b, {x, kWheelR, kFrontZ}, {x, 0.95f, 0.42f}, {0.045f, 0.045f});
    cylinder_x(b, {0, 1.05f, 0.42f}, 0.02f, 0.7f, 6);  // handlebar
    b.use(pal::rubber());
    for (const float x : {-0.32f, 0.32f}) cylinder_x(b, {x, 1.05f, 0.42f}, 0.03f, 0.11f, 8);
    // Frame, engine and swing arm.
    b.use(pal::trim());
    limb(b, {0, 0.95f, 0.4f}, {0, 0.45f, -0.05f}, {0.08f, 0.08f});
    limb(b, {0, 0.7f, 0.35f}, {0, 0.78f, -0.45f}, {0.07f, 0.07f});
    for (const float x : {-0.12f, 0.12f})
        limb(b, {x, 0.45f, -0.08f}, {x, kWheelR, kRearZ}, {0.04f, 0.06f});
    b.use(pal::metal());
    box(b, {0, 0.45f, 0.05f}, {0.32f, 0.32f, 0.42f}, 0.05f);  // engine
    box(b, {0, 0.6f, 0.18f}, {0.26f, 0.14f, 0.14f}, 0.03f);   // cylinder head
    // Tank, seat and tail in the paint.
    b.use(paint);
    block(b, {glm::vec3{-0.17f, 0.72f, -0.12f},
              {0.17f, 0.72f, -0.12f},
              {0.15f, 0.8f, 0.38f},
              {-0.15f, 0.8f, 0.38f},
              {-0.14f, 0.9f, -0.1f},
              {0.14f, 0.9f, -0.1f},
              {0.12f, 0.98f, 0.3f},
              {-0.12f, 0.98f, 0.3f}});
    block(b, {glm::vec3{-0.13f, 0.72f, -0.75f},
              {0.13f, 0.72f, -0.75f},
              {0.13f, 0.72f, -0.45f},
              {-0.13f, 0.72f, -0.45f},
              {-0.05f, 0.82f, -0.88f},
              {0.05f, 0.82f, -0.88f},
              {0.11f, 0.86f, -0.45f},
              {-0.11f, 0.86f, -0.45f}});
    b.use(pal::leather());
    box(b, {0, 0.82f, -0.3f}, {0.26f, 0.07f, 0.42f}, 0.03f);  // seat, top at y = 0.855
    // Mudguard over the front wheel and a fairing round the headlight.
    b.use(paint);
    {
        Place place(b, at({0, kWheelR, kFrontZ}));
        for (int k = 0; k < 5; ++k) {
            const float a0 = glm::radians(-20.0f + 28.0f * static_cast<float>(k));
            const float a1 = a0 + glm::radians(28.0f);
            limb(b, {0, 0.38f * std::cos(a0), 0.38f * std::sin(a0)},
                 {0, 0.38f * std::cos(a1), 0.38f * std::sin(a1)}, {0.13f, 0.02f});
        }
    }
    block(b, {glm::vec3{-0.16f, 0.82f, 0.48f},
              {0.16f, 0.82f, 0.48f},
              {0.12f, 0.82f, 0.6f},
              {-0.12f, 0.82f, 0.6f},
              {-0.12f, 1.1f, 0.4f},
              {0.12f, 1.1f, 0.4f},
              {0.08f, 1.05f, 0.5f},
              {-0.08f, 1.05f, 0.5f}});
    b.use(pal::glass());
    block(b, {glm::vec3{-0.12f, 1.1f, 0.4f},
              {0.12f, 1.1f, 0.4f},
              {0.1f, 1.1f, 0.43f},
              {-0.1f, 1.1f, 0.43f},
              {-0.09f, 1.22f, 0.33f},
              {0.09f, 1.22f, 0.33f},
              {0.07f, 1.22f, 0.36f},
              {-0.07f, 1.22f, 0.36f}});
    b.use(pal::headlight());
    box(b, {0, 0.92f, 0.575f}, {0.12f, 0.09f, 0.04f}, 0.01f);
    b.use(pal::tail_light());
    box(b, {0, 0.8f, -0.885f}, {0.1f, 0.05f, 0.02f});
    // Exhaust along the right side.
    b.use(pal::chrome());
    limb(b, {0.14f, 0.35f, 0.05f}, {0.19f, 0.42f, -0.7f}, {0.08f, 0.08f}, 0.02f);
    // Foot pegs where the rider's feet rest.
    b.use(pal::trim());
    cylinder_x(b, {0, 0.42f, 0.05f}, 0.015f, 0.5f, 6);
    return b.finish();
}

Model rider() {
    Builder b("bike_rider");
    Outfit o{
        pal::skin(0xd9a27c), pal::hair(0x2b211a),           pal::leather(),
        pal::leather(),      pal::cloth("jeans", 0x34486b), pal::paint("boots", 0x1c1a18, 0.8f)};
    o.head = Headwear::crash_helmet;
    o.hat = pal::car_paint("helmet", 0x1c1d21);
    Pose p = riding();
    p.foot_forward = glm::normalize(glm::vec3(0, -0.2f, 1));
    figure(b, p, o);
    b.use(pal::car_paint("stripe", 0xc0392b));
    box(b, p.head + glm::vec3(0, 0.155f, -0.02f), {0.05f, 0.03f, 0.24f}, 0.01f);  // helmet stripe
    return b.finish();
}

}  // namespace

std::vector<Model> bike_models() {
    std::vector<Model> out;
    out.push_back(bike());
    out.push_back(rider());
    return out;
}

}  // namespace modelgen
