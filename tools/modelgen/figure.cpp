// The figure is bevelled bars between joints (limbs), a tapered block between pelvis and neck
// (the torso, which leans with them), a lathed neck and an ellipsoid head; headwear is lathed
// or an offset ellipsoid. The head's front is +Z so hair sits back and a visor sits forward.
#include "tools/modelgen/figure.hpp"

#include "tools/modelgen/palette.hpp"
#include "tools/modelgen/shapes.hpp"

namespace modelgen {

namespace {

// A frame whose Y runs from `from` to `to` and whose X stays near world X.
glm::mat4 along(glm::vec3 from, glm::vec3 to) {
    // The two points must differ and the axis must not lie along world X, or a normalize here
    // divides by zero. For an axis straight up, z comes out as +Z and x as +X, so the frame is
    // only a move to `from`; for one straight down, x is still +X but z turns to -Z.
    const glm::vec3 axis = glm::normalize(to - from);
    const glm::vec3 z = glm::normalize(glm::cross(glm::vec3(1, 0, 0), axis));
    const glm::vec3 x = glm::cross(axis, z);
    glm::mat4 m(1.0f);
    m[0] = glm::vec4(x, 0);
    m[1] = glm::vec4(axis, 0);
    m[2] = glm::vec4(z, 0);
    m[3] = glm::vec4(from, 1);
    return m;
}

// `bottom` and `top` are full width and depth, halved below into offsets from the spine. The
// corners go round the lower end first and then the upper end in the same order.
void torso(Builder& b, glm::vec3 from, glm::vec3 to, glm::vec2 bottom, glm::vec2 top) {
    const float h = glm::length(to - from);
    Place place(b, along(from, to));
    const glm::vec2 l = bottom / 2.0f, u = top / 2.0f;
    block(b, {glm::vec3{-l.x, 0, -l.y},
              {l.x, 0, -l.y},
              {l.x, 0, l.y},
              {-l.x, 0, l.y},
              {-u.x, h, -u.y},
              {u.x, h, -u.y},
              {u.x, h, u.y},
              {-u.x, h, u.y}});
}

void leg(Builder& b, const Side& s, const Pose& p, const Outfit& o) {
    b.use(o.legs);
    limb(b, s.hip, s.knee, {0.16f, 0.17f}, 0.03f);
    // With a skirt the lower leg is bare skin and thinner; the thigh keeps the skirt's material,
    // so what shows at the hem matches it.
    b.use(o.skirt ? o.skin : o.legs);
    limb(b, s.knee, s.ankle, o.skirt ? glm::vec2{0.1f, 0.11f} : glm::vec2{0.13f, 0.14f}, 0.025f);
    b.use(o.shoes);
    // The shoe runs from 6 cm behind the ankle to 17 cm ahead, which holds only while foot_forward
    // has unit length.
    const glm::vec3 toe = s.ankle + p.foot_forward * 0.17f;
    limb(b, s.ankle - p.foot_forward * 0.06f + glm::vec3(0, -0.03f, 0),
         toe + glm::vec3(0, -0.04f, 0), {0.11f, 0.09f}, 0.02f);
}

void arm(Builder& b, const Side& s, const Outfit& o) {
    b.use(o.sleeves);
    // A rounded shoulder hides the joint between the square torso and the arm.
    ellipsoid(b, s.shoulder + glm::vec3(0, -0.01f, 0), {0.075f, 0.07f, 0.08f}, 8, 4);
    limb(b, s.shoulder, s.elbow, {0.11f, 0.11f}, 0.025f);
    limb(b, s.elbow, s.wrist, {0.095f, 0.095f}, 0.02f);
    b.use(o.skin);
    // The hand carries on 12 cm in the forearm's direction, as the pose has no joint beyond the
    // wrist. Elbow and wrist must not coincide.
    const glm::vec3 d = glm::normalize(s.wrist - s.elbow);
    limb(b, s.wrist, s.wrist + d * 0.12f, {0.06f, 0.09f}, 0.015f);
}

void head(Builder& b, const Pose& p, const Outfit& o) {
    b.use(o.skin);
    // The neck starts 3 cm inside the torso and rises straight up, even in a leaning pose.
    // Standing, it is 1.64 - 1.49 - 0.02 = 0.13 m long, from 1.46 to 1.59, and so ends inside the
    // head, whose underside is at 1.525. A pose must keep the head more than 2 cm above the neck
    // joint.
    frustum(b, p.neck - glm::vec3(0, 0.03f, 0), 0.055f, 0.05f, p.head.y - p.neck.y - 0.02f, 8);
    ellipsoid(b, p.head, {0.095f, 0.115f, 0.105f}, 10, 6);
    box(b, p.head + glm::vec3(0, -0.01f, 0.1f), {0.03f, 0.05f, 0.04f}, 0.008f);  // nose
    // The level hats are fitted at, not the crown: the skull reaches 11.5 cm above its centre, so
    // a hat has to cover the remaining 5.5 cm.
    const glm::vec3 top = p.head + glm::vec3(0, 0.06f, 0);
    switch (o.head) {
        case Headwear::hair:
            b.use(o.hair);
            ellipsoid(b, p.head + glm::vec3(0, 0.035f, -0.02f), {0.1f, 0.095f, 0.1f}, 10, 5);
            break;
        case Headwear::long_hair:
            b.use(o.hair);
            ellipsoid(b, p.head + glm::vec3(0, 0.03f, -0.025f), {0.105f, 0.1f, 0.1f}, 10, 5);
            // The fall of hair behind the head; on the standing figure it spans y = 1.44 to 1.66
            // and so stops just above the shoulder joints at 1.43.
            box(b, p.head + glm::vec3(0, -0.09f, -0.07f), {0.2f, 0.22f, 0.07f}, 0.03f);
            break;
        case Headwear::cap:
        case Headwear::peaked_cap:
            b.use(o.hair);
            ellipsoid(b, p.head + glm::vec3(0, 0.02f, -0.03f), {0.1f, 0.09f, 0.095f}, 10, 5);
            // From here on each kind of headwear needs `hat` to be set, since dereferencing an
            // empty optional is undefined.
            b.use(*o.hat);
            if (o.head == Headwear::peaked_cap) {
                // Widens upwards, from 10.5 to 12.5 cm in radius, where the plain cap below closes
                // to a point on the axis.
                frustum(b, top - glm::vec3(0, 0.01f, 0.0f), 0.105f, 0.125f, 0.08f, 12);
            } else {
                Place place(b, at(top));
                lathe(b,
                      {{0, -0.01f}, {0.105f, -0.01f}, {0.1f, 0.04f}, {0.06f, 0.07f}, {0, 0.075f}},
                      12);
            }
            box(b, top + glm::vec3(0, -0.005f, 0.12f), {0.17f, 0.015f, 0.09f}, 0.005f);  // visor
            break;
        // The braces are required: without them the jump to the next case label would skip the
        // initialisation of `place`, which C++ rejects.
        case Headwear::helmet: {
            b.use(*o.hat);
            Place place(b, at(top + glm::vec3(0, -0.05f, -0.005f)));
            lathe(b,
                  {{0, -0.02f},
                   {0.135f, -0.02f},
                   {0.13f, 0.04f},
                   {0.1f, 0.1f},
                   {0.05f, 0.125f},
                   {0, 0.13f}},
                  12);
            break;
        }
        case Headwear::crash_helmet:
            b.use(*o.hat);
            // Larger than the head on every axis, so it swallows the face and the nose, whose tip
            // is 12 cm forward. The visor's front at 15 cm stands just proud of the shell's 14.5
            // cm.
            ellipsoid(b, p.head + glm::vec3(0, 0.02f, -0.005f), {0.135f, 0.15f, 0.15f}, 12, 7);
            b.use(palette::glass());
            box(b, p.head + glm::vec3(0, 0.01f, 0.115f), {0.2f, 0.08f, 0.07f}, 0.02f);
            break;
    }
}

}  // namespace

Pose standing() {
    Pose p;
    // One set of numbers serves both sides: s mirrors x alone, so a change to a joint keeps the
    // figure symmetrical.
    for (const float s : {-1.0f, 1.0f}) {
        Side& side = s < 0 ? p.left : p.right;
        side.hip = {s * 0.1f, 0.93f, 0};
        side.knee = {s * 0.105f, 0.5f, 0.01f};
        side.ankle = {s * 0.11f, 0.09f, -0.01f};
        side.shoulder = {s * 0.2f, 1.43f, 0};
        side.elbow = {s * 0.245f, 1.14f, -0.02f};
        side.wrist = {s * 0.26f, 0.88f, 0.03f};
    }
    p.pelvis = {0, 0.88f, 0};
    p.neck = {0, 1.49f, 0};
    p.head = {0, 1.64f, 0.01f};
    return p;
}

// Heights are measured from the seat, which is why the ankles are below zero. Pelvis to neck goes
// 0.52 m up and 0.31 m forward, a lean of about 31 degrees that the torso follows.
Pose riding() {
    Pose p;
    for (const float s : {-1.0f, 1.0f}) {
        Side& side = s < 0 ? p.left : p.right;
        side.hip = {s * 0.11f, 0.1f, 0};
        side.knee = {s * 0.19f, 0.16f, 0.45f};
        side.ankle = {s * 0.2f, -0.36f, 0.26f};
        side.shoulder = {s * 0.19f, 0.52f, 0.25f};
        side.elbow = {s * 0.27f, 0.34f, 0.45f};
        side.wrist = {s * 0.31f, 0.22f, 0.62f};
    }
    p.pelvis = {0, 0.04f, -0.03f};
    p.neck = {0, 0.56f, 0.28f};
    p.head = {0, 0.7f, 0.38f};
    return p;
}

void figure(Builder& b, const Pose& p, const Outfit& o) {
    leg(b, p.left, p, o);
    leg(b, p.right, p, o);
    b.use(o.legs);
    // Offsets along the spine use this direction, so hips, belt and vest stay in place when the
    // pose leans. The boxes move with it but are not tilted.
    const glm::vec3 up = glm::normalize(p.neck - p.pelvis);
    box(b, p.pelvis + up * 0.06f, {0.36f, 0.16f, 0.22f}, 0.04f);  // hips
    if (o.skirt) {
        // The frame points down, from 10 cm above the pelvis towards it, so the cone's growing
        // radius becomes the flare. Standing, it runs from y = 0.98 to 0.48, just past the knee at
        // 0.5.
        Place place(b, along(p.pelvis + up * 0.1f, p.pelvis));
        frustum(b, {0, 0, 0}, 0.19f, 0.27f, 0.5f, 12);
    }
    b.use(o.top);
    torso(b, p.pelvis + up * 0.08f, p.neck - up * 0.02f, {0.34f, 0.21f}, {0.44f, 0.25f});
    if (o.vest) {
        b.use(*o.vest);
        // Shorter than the top but slightly larger at each end than the torso is at that height,
        // so its faces lie outside and do not coincide with the cloth below. Keep that margin when
        // resizing either.
        torso(b, p.pelvis + up * 0.2f, p.neck - up * 0.08f, {0.37f, 0.25f}, {0.44f, 0.28f});
    }
    if (o.belt) {
        b.use(*o.belt);
        // Overlaps the upper edge of the hips and is 1 cm wider and 1.5 cm deeper than they are,
        // so it shows all round.
        box(b, p.pelvis + up * 0.12f, {0.37f, 0.06f, 0.235f});
    }
    arm(b, p.left, o);
    arm(b, p.right, o);
    head(b, p, o);
}

}  // namespace modelgen
