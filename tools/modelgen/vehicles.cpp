// The bigger vehicles, the bus and the two lorries, and the wheel every car, bus and lorry
// rolls on. None of them carries wheels of its own; each builder lists where its wheels go.
#include "tools/modelgen/catalogue.hpp"
#include "tools/modelgen/palette.hpp"
#include "tools/modelgen/shapes.hpp"

namespace modelgen {

namespace {

namespace pal = palette;

// The wheel: a tyre with rounded shoulders round a rim with a hub, axle along X.
Model wheel() {
    Builder b("wheel");
    Place axle(b, turn(-90, {0, 0, 1}));  // lathe about Y, then lay it along X
    b.use(pal::rubber());
    lathe(b,
          {{0.24f, -0.125f},
           {0.31f, -0.125f},
           {0.35f, -0.085f},
           {0.35f, 0.085f},
           {0.31f, 0.125f},
           {0.24f, 0.125f}},
          18);
    b.use(pal::rim());
    lathe(b,
          {{0, -0.09f},
           {0.07f, -0.09f},
           {0.09f, -0.105f},
           {0.24f, -0.105f},
           {0.24f, 0.105f},
           {0.09f, 0.105f},
           {0.07f, 0.09f},
           {0, 0.09f}},
          18);
    // Spokes as shallow ribs on both faces.
    for (int k = 0; k < 5; ++k) {
        const float a = 72.0f * static_cast<float>(k);
        Place spoke(b, turn(a, {0, 1, 0}));
        for (const float y : {-0.11f, 0.11f}) box(b, {0, y, 0.16f}, {0.05f, 0.015f, 0.14f});
    }
    return b.finish();
}

// A city bus, 10 m long. Its wheels: (+-1.05, 0.35, 3.4) and (+-1.05, 0.35, -3.1).
Model bus() {
    Builder b("bus");
    const float zf = 5.0f, zr = -5.0f, w = 2.5f;
    b.use(pal::car_paint("paint", 0xe8b21e));
    box(b, {0, 1.95f, 0}, {w, 2.1f, 10.0f}, 0.12f);  // y 0.9..3.0
    const float arches[] = {3.4f, -3.1f};
    // Skirts around the arches, y 0.32..0.92.
    box(b, {0, 0.62f, 0.15f}, {w - 0.04f, 0.62f, 5.5f}, 0.04f);
    box(b, {0, 0.62f, 4.45f}, {w - 0.04f, 0.62f, 1.1f}, 0.04f);
    box(b, {0, 0.62f, -4.3f}, {w - 0.04f, 0.62f, 1.4f}, 0.04f);
    b.use(pal::car_paint("accent", 0xf4f1e8));
    box(b, {0, 1.0f, 0}, {w + 0.02f, 0.16f, 10.0f - 0.24f});  // a pale waist stripe
    b.use(pal::trim());
    for (const float z : arches) box(b, {0, 0.62f, z}, {w - 0.4f, 0.6f, 1.0f});
    box(b, {0, 0.42f, zf + 0.03f}, {w, 0.24f, 0.12f}, 0.04f);
    box(b, {0, 0.42f, zr - 0.03f}, {w, 0.24f, 0.12f}, 0.04f);
    box(b, {0, 3.15f, -1.0f}, {1.6f, 0.3f, 2.4f}, 0.08f);  // air conditioning on the roof
    // Side windows: a glass band split into panes by pillars.
    b.use(pal::glass());
    box(b, {0, 2.15f, -0.3f}, {w + 0.02f, 1.05f, 8.6f});
    box(b, {0, 2.05f, zf + 0.005f}, {w - 0.3f, 1.55f, 0.02f});  // windscreen
    box(b, {0, 2.3f, zr - 0.005f}, {w - 0.6f, 0.7f, 0.02f});
    box(b, {w / 2 + 0.005f, 1.5f, 3.9f}, {0.02f, 2.0f, 1.1f});   // front door, right side
    box(b, {w / 2 + 0.005f, 1.5f, -0.4f}, {0.02f, 2.0f, 1.1f});  // middle door
    b.use(pal::car_paint("paint", 0xe8b21e));
    for (int k = 0; k <= 7; ++k) {
        const float z = -4.6f + 8.6f / 7.0f * static_cast<float>(k);
        box(b, {0, 2.15f, z}, {w + 0.04f, 1.05f, 0.12f});
    }
    b.use(pal::headlight());
    box(b, {0, 2.85f, zf + 0.01f}, {1.6f, 0.22f, 0.02f});  // destination sign
    b.use(pal::headlight());
    for (const float x : {-0.95f, 0.95f}) box(b, {x, 0.75f, zf + 0.01f}, {0.35f, 0.16f, 0.03f});
    b.use(pal::tail_light());
    for (const float x : {-1.0f, 1.0f}) box(b, {x, 0.9f, zr - 0.01f}, {0.25f, 0.3f, 0.03f});
    return b.finish();
}

// A lorry cab of 2.5 m width whose front is at zf.
void truck_cab(Builder& b, float zf, const Material& paint) {
    const float zb = zf - 2.0f;
    b.use(paint);
    box(b, {0, 1.0f, zf - 1.0f}, {2.4f, 1.2f, 2.0f}, 0.08f);  // y 0.4..1.6
    block(b, {glm::vec3{-1.2f, 1.6f, zb},
              {1.2f, 1.6f, zb},
              {1.2f, 1.6f, zf},
              {-1.2f, 1.6f, zf},
              {-1.1f, 2.9f, zb},
              {1.1f, 2.9f, zb},
              {1.1f, 2.9f, zf - 0.3f},
              {-1.1f, 2.9f, zf - 0.3f}});
    b.use(pal::glass());
    block(b, {glm::vec3{-1.05f, 1.75f, zf - 0.03f},
              {1.05f, 1.75f, zf - 0.03f},
              {1.05f, 1.75f, zf + 0.01f},
              {-1.05f, 1.75f, zf + 0.01f},
              {-0.98f, 2.7f, zf - 0.29f},
              {0.98f, 2.7f, zf - 0.29f},
              {0.98f, 2.7f, zf - 0.25f},
              {-0.98f, 2.7f, zf - 0.25f}});
    box(b, {0, 2.2f, zf - 1.0f}, {2.38f, 0.7f, 1.0f});  // side windows
    b.use(pal::trim());
    box(b, {0, 0.5f, zf + 0.02f}, {2.5f, 0.3f, 0.14f}, 0.04f);
    box(b, {0, 1.1f, zf + 0.005f}, {1.4f, 0.5f, 0.02f});  // grille
    for (const float x : {-1.3f, 1.3f}) box(b, {x, 2.1f, zf - 0.3f}, {0.08f, 0.35f, 0.12f});
    b.use(pal::headlight());
    for (const float x : {-0.95f, 0.95f}) box(b, {x, 0.85f, zf + 0.01f}, {0.35f, 0.16f, 0.03f});
}

// The rear under-run bar with the tail lights at its ends.
void truck_tail(Builder& b) {
    b.use(pal::trim());
    box(b, {0, 0.55f, -3.35f}, {2.3f, 0.15f, 0.1f});
    for (const float z : {-3.0f}) box(b, {0, 0.55f, z}, {0.1f, 0.1f, 0.7f});
    b.use(pal::tail_light());
    for (const float x : {-0.95f, 0.95f}) box(b, {x, 0.55f, -3.41f}, {0.3f, 0.12f, 0.03f});
}

// Box lorry, 7 m: cab ahead of a tall cargo box. Wheels (+-1.05, 0.35, 2.4), (+-1.05, 0.35, -2.3).
Model truck_box() {
    Builder b("truck_01");
    truck_cab(b, 3.5f, pal::car_paint("paint", 0x2f6db5));
    b.use(pal::trim());
    box(b, {0, 0.55f, -0.4f}, {1.6f, 0.3f, 5.4f});  // chassis
    b.use(pal::paint("cargo", 0xe9e6df, 0.7f));
    box(b, {0, 1.9f, -1.35f}, {2.5f, 2.2f, 4.3f}, 0.05f);  // y 0.8..3.0
    b.use(pal::car_paint("paint", 0x2f6db5));
    box(b, {0, 1.9f, -1.35f}, {2.52f, 0.3f, 4.1f});
    truck_tail(b);
    return b.finish();
}

// Tanker, 7 m: cab ahead of a round tank on a frame. Wheels as the box lorry's.
Model truck_tanker() {
    Builder b("truck_02");
    truck_cab(b, 3.5f, pal::car_paint("paint", 0xc23b2b));
    b.use(pal::trim());
    box(b, {0, 0.55f, -0.4f}, {1.6f, 0.3f, 5.4f});
    for (const float z : {0.8f, -3.0f}) box(b, {0, 0.85f, z}, {1.8f, 0.3f, 0.3f});
    b.use(pal::chrome());
    {
        Place lie(b, at({0, 1.85f, -1.15f}) * turn(90, {1, 0, 0}));
        lathe(b,
              {{0, -2.3f},
               {0.7f, -2.3f},
               {1.0f, -2.1f},
               {1.05f, -1.9f},
               {1.05f, 1.9f},
               {1.0f, 2.1f},
               {0.7f, 2.3f},
               {0, 2.3f}},
              16);
    }
    b.use(pal::trim());
    box(b, {0, 2.93f, -1.15f}, {0.4f, 0.08f, 3.6f});  // walkway on top
    truck_tail(b);
    return b.finish();
}

}  // namespace

std::vector<Model> vehicle_models() {
    std::vector<Model> out;
    out.push_back(bus());
    out.push_back(truck_box());
    out.push_back(truck_tanker());
    out.push_back(wheel());
    return out;
}

}  // namespace modelgen
