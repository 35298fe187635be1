// Street furniture (cone, barrel, bin, bench), the two trees, the street lamp and the direction
// arrow. Props stand in the scene's 0.6 x 1 x 0.6 m prop box; the lamp's arm reaches out
// over +Z with its head's underside in the material "emissive".
#include <glm/gtc/constants.hpp>

#include "tools/modelgen/catalogue.hpp"
#include "tools/modelgen/palette.hpp"
#include "tools/modelgen/shapes.hpp"

namespace modelgen {

namespace {

namespace pal = palette;

// Lathe profiles are pairs of radius and height. The orange is made in two pieces with a gap from
// 0.3 to 0.48, which the white sleeve fills at a radius 2 mm larger. The final point at radius 0
// closes the top.
Model cone() {
    Builder b("cone");
    b.use(pal::trim());
    box(b, {0, 0.02f, 0}, {0.42f, 0.04f, 0.42f}, 0.01f);
    b.use(pal::safety_orange());
    lathe(b, {{0.16f, 0.04f}, {0.12f, 0.3f}}, 14);
    lathe(b, {{0.095f, 0.48f}, {0.035f, 0.72f}, {0.0f, 0.72f}}, 14);
    b.use(pal::reflective());
    lathe(b, {{0.122f, 0.3f}, {0.097f, 0.48f}}, 14);
    return b.finish();
}

Model barrel() {
    Builder b("barrel");
    // A road barrel in orange and white bands, ribbed where the bands meet.
    const float r = 0.28f;
    // Each band ends at the radius where the next begins, because the 0.012 in its last point
    // equals the taper step. Band 0 ends at 0.28 - 0.012 + 0.015 = 0.283, and band 1 starts at
    // 0.28 - 0.012 + 0.015. Change both numbers together.
    for (int band = 0; band < 4; ++band) {
        // Returning to a colour selects its existing part, so four bands make only two parts.
        b.use(band % 2 == 0 ? pal::safety_orange() : pal::reflective());
        const float y0 = 0.05f + 0.2f * static_cast<float>(band), y1 = y0 + 0.2f;
        const float taper = 0.012f * static_cast<float>(band);
        lathe(b,
              {{r - taper + 0.015f, y0},
               {r - taper - 0.003f, y0 + 0.03f},
               {r - taper - 0.01f, y1 - 0.03f},
               {r - taper - 0.012f + 0.015f, y1}},
              16);
    }
    b.use(pal::safety_orange());
    // The lid starts at 0.85, where the last band ends: 0.05 + 0.2 * 3 + 0.2.
    lathe(b, {{0.0f, 0.85f}, {0.25f, 0.85f}, {0.23f, 0.9f}, {0.0f, 0.92f}}, 16);
    b.use(pal::trim());
    lathe(b, {{0.0f, 0.0f}, {0.34f, 0.0f}, {0.34f, 0.05f}, {0.0f, 0.05f}}, 16);  // weighted base
    return b.finish();
}

Model bin() {
    Builder b("bin");
    // Held in one constant because it is used twice, and both uses must agree in every property to
    // land in the same part.
    const Material green = pal::paint("bin_green", 0x2f5d3a, 0.6f, 0.2f);
    b.use(green);
    lathe(b, {{0.0f, 0.0f}, {0.24f, 0.0f}, {0.27f, 0.05f}, {0.28f, 0.72f}, {0.0f, 0.72f}}, 16);
    b.use(pal::trim());
    lathe(b, {{0.0f, 0.72f}, {0.285f, 0.72f}, {0.285f, 0.78f}, {0.0f, 0.78f}}, 16);  // opening
    b.use(green);
    lathe(
        b,
        {{0.0f, 0.78f}, {0.3f, 0.78f}, {0.3f, 0.82f}, {0.22f, 0.9f}, {0.1f, 0.94f}, {0.0f, 0.95f}},
        16);
    b.use(pal::metal());
    for (int k = 0; k < 4; ++k) {
        // The turn lasts for one pass of the loop and is popped at its end, so the angles don't
        // add up: the straps stand at 45, 135, 225 and 315 degrees.
        Place place(b, turn(45.0f + 90.0f * static_cast<float>(k), {0, 1, 0}));
        box(b, {0, 0.4f, 0.28f}, {0.05f, 0.7f, 0.02f});  // straps
    }
    return b.finish();
}

Model bench() {
    Builder b("bench");
    b.use(pal::wood());
    // The slats lie at z = -0.12, 0.01 and 0.14. Being 0.11 deep at a spacing of 0.13, they leave
    // gaps of 0.02.
    for (int i = 0; i < 3; ++i)
        box(b, {0, 0.45f, -0.12f + 0.13f * static_cast<float>(i)}, {1.8f, 0.04f, 0.11f}, 0.01f);
    // The upper rail sits 0.03 farther back than the lower one, following the lean of the rear
    // posts below.
    for (int i = 0; i < 2; ++i) {
        const float y = 0.62f + 0.16f * static_cast<float>(i);
        limb(b, {-0.9f, y, -0.2f - 0.03f * static_cast<float>(i)},
             {0.9f, y, -0.2f - 0.03f * static_cast<float>(i)}, {0.12f, 0.04f}, 0.01f);
    }
    b.use(pal::trim());
    // The same frame of legs, seat bearer, back post and arm rest is built at both ends.
    for (const float x : {-0.75f, 0.75f}) {
        limb(b, {x, 0.01f, 0.16f}, {x, 0.43f, 0.12f}, {0.05f, 0.05f});
        limb(b, {x, 0.01f, -0.2f}, {x, 0.43f, -0.18f}, {0.05f, 0.05f});
        limb(b, {x, 0.43f, 0.18f}, {x, 0.43f, -0.22f}, {0.05f, 0.05f});
        limb(b, {x, 0.43f, -0.2f}, {x, 0.86f, -0.27f}, {0.05f, 0.05f});
        limb(b, {x, 0.55f, 0.15f}, {x, 0.62f, -0.05f}, {0.04f, 0.05f});  // arm rest
    }
    return b.finish();
}

Model round_tree() {
    Builder b("tree_01");
    b.use(pal::bark());
    frustum(b, {0, 0, 0}, 0.2f, 0.13f, 3.0f, 8);
    // Both branches start inside the trunk and end inside a blob of the crown, which hides their
    // ends.
    limb(b, {0, 2.2f, 0}, {0.9f, 3.3f, 0.3f}, {0.12f, 0.12f});
    limb(b, {0, 2.5f, 0}, {-0.7f, 3.5f, -0.5f}, {0.11f, 0.11f});
    // The crown: overlapping blobs in two greens, so it is not one ball.
    b.use(pal::leaves(0x4f8a3a));
    ellipsoid(b, {0, 4.0f, 0}, {1.8f, 1.5f, 1.8f}, 10, 6);
    ellipsoid(b, {-0.9f, 3.5f, -0.6f}, {1.1f, 0.9f, 1.1f}, 8, 5);
    // The second green needs a name of its own, since "leaves" with another hex would make
    // Builder::use throw.
    b.use(pal::paint("leaves_light", 0x6aa84f, 0.9f));
    ellipsoid(b, {0.9f, 3.6f, 0.5f}, {1.2f, 1.0f, 1.2f}, 8, 5);
    ellipsoid(b, {0.2f, 5.0f, 0.2f}, {1.0f, 0.8f, 1.0f}, 8, 5);
    return b.finish();
}

Model conifer() {
    Builder b("tree_02");
    b.use(pal::bark());
    frustum(b, {0, 0, 0}, 0.18f, 0.12f, 1.6f, 8);
    // Tiers of cones, each overlapping the one below, alternately turned so their facets do
    // not line up, in two greens.
    const float tiers[][3] = {{0.9f, 1.9f, 2.2f},
                              {1.9f, 1.6f, 2.0f},
                              {2.9f, 1.3f, 1.9f},
                              {3.8f, 1.0f, 1.7f},
                              {4.6f, 0.7f, 1.6f}};
    // Counts the tiers to choose both the green and the turn. With 12 sides a facet spans 30
    // degrees, so each step of 15 shifts a tier by half a facet against the one below.
    int n = 0;
    for (const auto& t : tiers) {
        b.use(n % 2 == 0 ? pal::leaves(0x2f6b3a) : pal::paint("leaves_light", 0x3c7d45, 0.9f));
        // n goes up here, after the colour has been chosen from it, so the order of these two
        // lines matters.
        Place place(b, turn(15.0f * static_cast<float>(n++), {0, 1, 0}));
        // A tier holds its base height, its radius and its own height. The first runs from 0.9 to
        // 0.9 + 2.2 = 3.1, well past the second's base at 1.9, and covers the trunk's top at 1.6.
        lathe(b,
              {{0.0f, t[0]},
               {t[1], t[0]},
               {t[1] * 0.85f, t[0] + 0.15f},
               {t[1] * 0.45f, t[0] + t[2] * 0.55f},
               {0.0f, t[0] + t[2]}},
              12);
    }
    return b.finish();
}

Model street_lamp() {
    Builder b("street_lamp");
    b.use(pal::metal());
    lathe(b,
          {{0.0f, 0.0f},
           {0.2f, 0.0f},
           {0.2f, 0.08f},
           {0.16f, 0.12f},
           {0.15f, 0.3f},
           {0.11f, 0.45f},
           {0.0f, 0.45f}},
          12);
    // The pole stands on the foot and ends at 0.45 + 5.3 = 5.75, just inside the cap that starts
    // at 5.7.
    frustum(b, {0, 0.45f, 0}, 0.09f, 0.065f, 5.3f, 12);
    lathe(b, {{0.0f, 2.4f}, {0.1f, 2.4f}, {0.1f, 2.5f}, {0.0f, 2.5f}}, 12);  // collar
    lathe(b, {{0.0f, 5.7f}, {0.08f, 5.7f}, {0.04f, 5.85f}, {0.0f, 5.85f}}, 12);
    limb(b, {0, 5.6f, -0.05f}, {0, 5.95f, 0.5f}, {0.07f, 0.07f});
    // Starts at z = 0.45, short of the rising piece's end at 0.5, so the two overlap at the bend.
    limb(b, {0, 5.95f, 0.45f}, {0, 5.95f, 1.3f}, {0.07f, 0.07f});
    // Eight corners: four of the underside, then four of the smaller top, both going round in the
    // same order.
    block(b, {glm::vec3{-0.2f, 5.8f, 1.1f},
              {0.2f, 5.8f, 1.1f},
              {0.2f, 5.82f, 1.75f},
              {-0.2f, 5.82f, 1.75f},
              {-0.16f, 6.02f, 1.15f},
              {0.16f, 6.02f, 1.15f},
              {0.12f, 5.96f, 1.7f},
              {-0.12f, 5.96f, 1.7f}});
    b.use(pal::glow("emissive", 0xfff1c9, 1.5f));
    // Centred at 5.79 and 0.03 thick, the panel reaches down to 5.775, below the head's underside
    // at 5.8, so it shows from the street.
    box(b, {0, 5.79f, 1.42f}, {0.3f, 0.03f, 0.5f});
    return b.finish();
}

Model arrow() {
    Builder b("arrow");
    b.use(pal::glow("emissive", 0xffc21a, 1.0f));
    // Outlines are pairs of x and z, so the arrow lies flat and points along +Z. The shaft runs on
    // to 0.25 while the head starts at 0.2, which leaves no gap.
    prism_y(b, {{-0.25f, -1.0f}, {0.25f, -1.0f}, {0.25f, 0.25f}, {-0.25f, 0.25f}}, 0.05f, 0.25f,
            0.04f);
    prism_y(b, {{-0.6f, 0.2f}, {0.6f, 0.2f}, {0.0f, 1.0f}}, 0.05f, 0.25f, 0.04f);
    // A darker rim underneath keeps its outline readable against bright roads.
    b.use(pal::safety_orange());
    // The rim rises to 0.06, just above the yellow's base at 0.05, so the layers join. Its shaft
    // is 0.05 wider on each side.
    prism_y(b, {{-0.3f, -1.0f}, {0.3f, -1.0f}, {0.3f, 0.15f}, {-0.3f, 0.15f}}, 0.0f, 0.06f, 0.01f);
    prism_y(b, {{-0.68f, 0.15f}, {0.68f, 0.15f}, {0.0f, 1.0f}}, 0.0f, 0.06f, 0.01f);
    return b.finish();
}

}  // namespace

// Keeps a fixed order, which is also the order of the returned list.
std::vector<Model> prop_models() {
    std::vector<Model> out;
    out.push_back(cone());
    out.push_back(barrel());
    out.push_back(bin());
    out.push_back(bench());
    out.push_back(round_tree());
    out.push_back(conifer());
    out.push_back(street_lamp());
    out.push_back(arrow());
    return out;
}

}  // namespace modelgen
