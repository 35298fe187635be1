// The people standing about: the briefing officer, the soldier and three passers-by, all the
// one figure (figure.hpp) in different clothes, about 1.8 m tall, facing +Z.
#include "tools/modelgen/catalogue.hpp"
#include "tools/modelgen/figure.hpp"
#include "tools/modelgen/palette.hpp"
#include "tools/modelgen/shapes.hpp"

namespace modelgen {

namespace {

namespace pal = palette;

Model officer() {
    Builder b("officer");
    // The first six materials are matched to Outfit's members by position, so their order matters;
    // the rest are set by name below. "shirt" appears twice with the same hex, which Builder::use
    // accepts as one material.
    Outfit o{pal::skin(0xd9a27c),
             pal::hair(0x2b211a),
             pal::cloth("shirt", 0x2c4a8a),
             pal::cloth("shirt", 0x2c4a8a),
             pal::cloth("trousers", 0x1b2340),
             pal::leather()};
    o.head = Headwear::peaked_cap;
    o.hat = pal::cloth("cap", 0x1b2340);
    o.belt = pal::leather();
    o.vest = pal::cloth("vest", 0x1c1f27);
    figure(b, standing(), o);
    // Each extra is preceded by its own use, because faces go to whichever part was selected last
    // and figure was given a whole set of materials to draw with.
    b.use(pal::chrome());
    box(b, {-0.11f, 1.3f, 0.145f}, {0.06f, 0.07f, 0.02f}, 0.01f);  // badge
    b.use(pal::reflective());
    box(b, {0, 1.2f, 0.145f}, {0.36f, 0.05f, 0.015f});  // the vest's bright band
    b.use(pal::leather());
    box(b, {0.2f, 0.98f, 0.02f}, {0.06f, 0.16f, 0.1f}, 0.015f);  // holster
    return b.finish();
}

Model soldier() {
    Builder b("soldier");
    // Three entries share the name "uniform" and must keep the same hex, or Builder::use would
    // throw on the second look.
    Outfit o{pal::skin(0xc68a62),
             pal::hair(0x1f1a16),
             pal::cloth("uniform", 0x5b6b3a),
             pal::cloth("uniform", 0x5b6b3a),
             pal::cloth("uniform", 0x5b6b3a),
             pal::paint("boots", 0x2a241d, 0.8f)};
    o.head = Headwear::helmet;
    o.hat = pal::cloth("helmet", 0x4a5730);
    o.belt = pal::cloth("webbing", 0x3b3a2a);
    o.vest = pal::cloth("webbing", 0x3b3a2a);
    figure(b, standing(), o);
    // A rifle slung across the back, muzzle up over the right shoulder.
    b.use(pal::trim());
    // The figure faces +Z, so a z near -0.2 puts the rifle behind the back. It climbs 0.77 while
    // crossing 0.46 sideways, which makes it about 0.9 m long.
    limb(b, {-0.22f, 0.95f, -0.2f}, {0.24f, 1.72f, -0.19f}, {0.05f, 0.09f}, 0.01f);
    limb(b, {0.05f, 1.32f, -0.2f}, {0.07f, 1.25f, -0.25f}, {0.04f, 0.05f});  // magazine
    // Must repeat the belt and vest's "webbing" hex exactly, since one name may carry only one
    // look within a model.
    b.use(pal::cloth("webbing", 0x3b3a2a));
    box(b, {0, 1.2f, -0.19f}, {0.3f, 0.3f, 0.12f}, 0.03f);  // pack
    return b.finish();
}

// What a passer-by carries, so the three read apart even at a distance.
enum class Carries { briefcase, shoulder_bag, backpack };

// Draws the body first, then what it carries. The name goes straight into the model, and it is
// what the preview matches its words against.
Model pedestrian(const std::string& name, const Outfit& o, Carries carries) {
    Builder b(name);
    const Pose pose = standing();
    figure(b, pose, o);
    // The hand is taken as 0.1 below the wrist of the pose. Only the briefcase hangs from it; the
    // two bags use fixed coordinates, so a change to the pose would leave them where they are.
    const glm::vec3 hand = pose.right.wrist + glm::vec3(0.0f, -0.1f, 0.0f);
    switch (carries) {
        case Carries::briefcase:
            b.use(pal::leather());
            // Centred 0.16 below the hand and 0.3 high, the case has its top 0.01 below the hand,
            // just where the handle runs.
            box(b, hand + glm::vec3(0.02f, -0.16f, 0.0f), {0.1f, 0.3f, 0.4f}, 0.02f);
            limb(b, hand + glm::vec3(0.02f, -0.01f, -0.06f), hand + glm::vec3(0.02f, -0.01f, 0.06f),
                 {0.03f, 0.03f});
            break;
        case Carries::shoulder_bag:
            b.use(pal::paint("bag", 0xc9a66b, 0.7f));
            box(b, {-0.25f, 0.92f, 0.02f}, {0.08f, 0.22f, 0.28f}, 0.03f);
            limb(b, {-0.25f, 1.02f, 0.0f}, {0.14f, 1.45f, 0.0f}, {0.04f, 0.27f});
            break;
        case Carries::backpack:
            b.use(pal::paint("bag", 0x2b4c7e, 0.8f));
            box(b, {0, 1.2f, -0.19f}, {0.32f, 0.4f, 0.16f}, 0.05f);
            // The straps start at z = -0.13, inside the bag, whose front is at -0.19 + 0.08 =
            // -0.11, so no gap shows between them.
            for (const float x : {-0.12f, 0.12f})
                limb(b, {x, 1.42f, -0.13f}, {x, 1.46f, 0.1f}, {0.04f, 0.02f});
            break;
    }
    return b.finish();
}

}  // namespace

// The order of the pushes is the order of the returned list. Each outfit has its own variable, so
// a belt, hat or skirt set for one person doesn't carry over to the next.
std::vector<Model> people_models() {
    std::vector<Model> out;
    out.push_back(officer());
    out.push_back(soldier());
    Outfit a{pal::skin(0xe8b896),
             pal::hair(0x6b4a2b),
             pal::cloth("top", 0x3d7cc9),
             pal::cloth("top", 0x3d7cc9),
             pal::cloth("trousers", 0x55595f),
             pal::paint("shoes", 0x2a2623, 0.8f)};
    a.belt = pal::leather();
    out.push_back(pedestrian("pedestrian_01", a, Carries::briefcase));
    Outfit c{pal::skin(0x8d5a3b),           pal::hair(0x1a1412),
             pal::cloth("top", 0xc0392b),   pal::cloth("top", 0xc0392b),
             pal::cloth("skirt", 0x2d2a4a), pal::paint("shoes", 0x5a2a22, 0.6f)};
    // The head shape and the skirt flag are separate from the materials: naming the cloth "skirt"
    // only labels its part, and the flag below has to be set as well.
    c.head = Headwear::long_hair;
    c.skirt = true;
    out.push_back(pedestrian("pedestrian_02", c, Carries::shoulder_bag));
    Outfit d{pal::skin(0xf0c8a8),
             pal::hair(0xb08a4a),
             pal::cloth("jacket", 0x3f6b45),
             pal::cloth("jacket", 0x3f6b45),
             pal::cloth("trousers", 0xc2b28c),
             pal::paint("shoes", 0xe6e6e6, 0.7f)};
    d.head = Headwear::cap;
    d.hat = pal::cloth("cap", 0xd35400);
    out.push_back(pedestrian("pedestrian_03", d, Carries::backpack));
    return out;
}

}  // namespace modelgen
