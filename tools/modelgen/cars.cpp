// The police and traffic cars.
//
// A car is one body shape from the table below dressed in a livery. The body is a side profile
// extruded across the car (bonnet, flanks, boot), cut into skirts around the wheel arches, with
// a cabin on top: a tapered glass block under a roof in body paint, split by pillars. Bumpers,
// lights, grille, mirrors and plates are small boxes on the faces. Police cars add a door
// stripe and one of three light-bar styles, always with a red and a blue lens.
//
// Every car sits its wheels at (+-0.8, 0.35, +-1.3), the places the scene gives its wheel
// objects; the wheels themselves are one model of their own (vehicles.cpp).
#include <vector>

#include "tools/modelgen/catalogue.hpp"
#include "tools/modelgen/palette.hpp"
#include "tools/modelgen/shapes.hpp"

namespace modelgen {

namespace {

namespace pal = palette;

constexpr float kWheelZ = 1.3f;
constexpr float kArchHalf = 0.44f;  // half the length of a wheel arch
constexpr float kWidth = 1.8f;
constexpr float kSill = 0.3f;   // underside of the body
constexpr float kBand = 0.56f;  // where the skirts meet the upper body

enum class Kind { sedan, hatch, suv, pickup, muscle, van, wagon, coupe };

// A body shape, lengths in metres along +Z (front) from the car's centre.
struct Shape {
    Kind kind;
    float length;
    float belt;        // top of the flanks, where the windows start
    float nose, tail;  // heights of the front and rear faces' top edges
    float roof;
    float screen_base, screen_top;  // windscreen: bottom and top edge z
    float rear_top, rear_base;      // rear window: top and bottom edge z
};

constexpr Shape shape_of(Kind k) {
    switch (k) {
        case Kind::sedan:
            return {k, 4.3f, 0.95f, 0.80f, 0.92f, 1.36f, 0.75f, 0.15f, -0.75f, -1.25f};
        case Kind::hatch:
            return {k, 3.95f, 0.95f, 0.78f, 0.95f, 1.38f, 0.70f, 0.10f, -1.70f, -1.88f};
        case Kind::suv:
            return {k, 4.5f, 1.05f, 0.92f, 1.0f, 1.62f, 0.95f, 0.45f, -1.98f, -2.12f};
        case Kind::pickup:
            return {k, 4.6f, 1.0f, 0.88f, 1.0f, 1.56f, 1.0f, 0.5f, -0.42f, -0.5f};
        case Kind::muscle:
            return {k, 4.5f, 0.9f, 0.74f, 0.88f, 1.24f, 0.45f, -0.15f, -0.95f, -1.6f};
        case Kind::van:
            return {k, 4.6f, 1.05f, 0.95f, 1.05f, 1.86f, 1.6f, 1.05f, -2.22f, -2.28f};
        case Kind::wagon:
            return {k, 4.5f, 0.95f, 0.80f, 0.95f, 1.38f, 0.78f, 0.15f, -1.98f, -2.1f};
        case Kind::coupe:
            return {k, 4.2f, 0.92f, 0.78f, 0.9f, 1.3f, 0.62f, 0.08f, -0.72f, -1.3f};
    }
    return {};
}

enum class Bar { full, pods, slim };

struct Livery {
    Material paint;
    Material accent;    // stripe, roof or doors
    bool accent_doors;  // doors in the accent colour, else a stripe along the flanks
    bool police;
    Bar bar;
};

// The cabin's cross-section at height t (0 at the belt, 1 under the roof): front z, rear z,
// half width.
struct Section {
    float front, rear, half;
};

Section cabin_at(const Shape& s, float t) {
    const float bottom_half = 0.8f, top_half = 0.66f;
    return {s.screen_base + (s.screen_top - s.screen_base) * t,
            s.rear_base + (s.rear_top - s.rear_base) * t,
            bottom_half + (top_half - bottom_half) * t};
}

// A block between two cabin heights, optionally limited to a z range; `grow` widens it.
void cabin_block(Builder& b, const Shape& s, float t0, float t1, float z_front, float z_rear,
                 float grow) {
    const float y0 = s.belt + (s.roof - 0.07f - s.belt) * t0;
    const float y1 = s.belt + (s.roof - 0.07f - s.belt) * t1;
    const Section a = cabin_at(s, t0), c = cabin_at(s, t1);
    const float af = std::min(a.front, z_front), ar = std::max(a.rear, z_rear);
    const float cf = std::min(c.front, z_front), cr = std::max(c.rear, z_rear);
    const float ah = a.half + grow, ch = c.half + grow;
    block(b, {glm::vec3{-ah, y0, ar},
              {ah, y0, ar},
              {ah, y0, af},
              {-ah, y0, af},
              {-ch, y1, cr},
              {ch, y1, cr},
              {ch, y1, cf},
              {-ch, y1, cf}});
}

void body(Builder& b, const Shape& s, const Livery& l) {
    const float zf = s.length / 2, zr = -s.length / 2;
    b.use(l.paint);
    extrude_x(b,
              {{zr, kBand},
               {zf, kBand},
               {zf, s.nose},
               {zf - 0.35f, s.belt},
               {zr + 0.15f, s.belt},
               {zr, s.tail}},
              kWidth, 0.05f);
    // Skirts between and beyond the arches.
    const float skirt_h = kBand - kSill + 0.01f, skirt_y = (kBand + kSill) / 2;
    const float front_arch = kWheelZ + kArchHalf, rear_arch = -kWheelZ - kArchHalf;
    box(b, {0, skirt_y, 0}, {kWidth - 0.04f, skirt_h, 2 * (kWheelZ - kArchHalf)}, 0.03f);
    box(b, {0, skirt_y, (zf + front_arch) / 2}, {kWidth - 0.04f, skirt_h, zf - front_arch}, 0.03f);
    box(b, {0, skirt_y, (zr + rear_arch) / 2}, {kWidth - 0.04f, skirt_h, rear_arch - zr}, 0.03f);
    // The arches' dark insides, so the wheels sit in shadow rather than in the open.
    b.use(pal::trim());
    for (const float z : {kWheelZ, -kWheelZ})
        box(b, {0, (kBand + kSill) / 2 + 0.02f, z}, {kWidth - 0.5f, kBand - kSill, 2 * kArchHalf});

    if (l.accent_doors) {
        b.use(l.accent);
        box(b, {0, (kSill + s.belt) / 2 + 0.02f, -0.05f},
            {kWidth + 0.02f, s.belt - kSill - 0.1f, 2 * (kWheelZ - kArchHalf) - 0.1f});
    } else if (l.police) {
        b.use(l.accent);
        box(b, {0, 0.74f, (zr + 0.3f + zf - 0.45f) / 2}, {kWidth + 0.02f, 0.12f, s.length - 0.75f});
    }
    if (s.kind == Kind::pickup) {
        // The load bed seen from above: a dark liner inside a rim of body paint.
        b.use(pal::trim());
        box(b, {0, s.belt + 0.002f, (s.rear_base - 0.1f + zr + 0.18f) / 2},
            {kWidth - 0.2f, 0.01f, s.rear_base - 0.1f - zr - 0.18f});
    }
}

void cabin(Builder& b, const Shape& s, const Livery& l) {
    const bool van = s.kind == Kind::van;
    // A van's body rises to the roof; only the cab has windows.
    b.use(van ? l.paint : pal::glass());
    cabin_block(b, s, 0.0f, 1.0f, 10, -10, 0.0f);
    if (van) {
        b.use(pal::glass());
        cabin_block(b, s, 0.12f, 0.92f, 10, s.screen_base - 0.1f - 1.0f, 0.012f);
        // The windscreen: a slanted panel just proud of the cab's front.
        const float y0 = s.belt + 0.06f, y1 = s.roof - 0.12f;
        const float z0 = s.screen_base - 0.03f + 0.012f, z1 = s.screen_top + 0.05f + 0.012f;
        block(b, {glm::vec3{-0.7f, y0, z0 - 0.02f},
                  {0.7f, y0, z0 - 0.02f},
                  {0.7f, y0, z0},
                  {-0.7f, y0, z0},
                  {-0.6f, y1, z1 - 0.02f},
                  {0.6f, y1, z1 - 0.02f},
                  {0.6f, y1, z1},
                  {-0.6f, y1, z1}});
    }
    // Roof and pillars in body paint.
    b.use(l.paint);
    {
        const Section top = cabin_at(s, 1.0f);
        const float y0 = s.roof - 0.08f, y1 = s.roof;
        const float f = top.front + 0.03f, r = top.rear - 0.03f, h = top.half + 0.03f;
        block(b, {glm::vec3{-h, y0, r},
                  {h, y0, r},
                  {h, y0, f},
                  {-h, y0, f},
                  {-h + 0.05f, y1, r + 0.05f},
                  {h - 0.05f, y1, r + 0.05f},
                  {h - 0.05f, y1, f - 0.05f},
                  {-h + 0.05f, y1, f - 0.05f}});
    }
    if (!van) {
        const float mid = (s.screen_top + s.rear_top) / 2 - 0.1f;
        cabin_block(b, s, 0.0f, 1.0f, mid + 0.07f, mid - 0.07f, 0.015f);  // B pillar
        if (s.rear_top - s.rear_base < 0.3f && s.kind != Kind::pickup) {
            // Hatchbacks and estates: a C pillar just ahead of the tailgate.
            const float c = s.rear_base + 0.35f;
            cabin_block(b, s, 0.0f, 1.0f, c + 0.08f, c - 0.08f, 0.015f);
        }
    }
}

// Door seams down each flank and a handle near each door's rear edge: from the garage's
// turntable camera these are what make the flanks read as doors.
void doors(Builder& b, const Shape& s) {
    const float front = kWheelZ - kArchHalf - 0.02f;
    const float pillar = (s.screen_top + s.rear_top) / 2 - 0.1f;
    std::vector<float> seams;
    switch (s.kind) {
        case Kind::coupe:
        case Kind::muscle:
            seams = {front, pillar - 0.1f};
            break;
        case Kind::pickup:
            seams = {front, s.rear_base + 0.05f};
            break;
        case Kind::van:
            seams = {front, 0.0f, -1.2f};
            break;
        default:
            seams = {front, pillar, -front};
            break;
    }
    const float x = kWidth / 2 + 0.012f, y0 = kSill + 0.06f, y1 = s.belt - 0.02f;
    for (const float side : {-1.0f, 1.0f}) {
        b.use(pal::trim());
        for (const float z : seams) box(b, {side * x, (y0 + y1) / 2, z}, {0.012f, y1 - y0, 0.015f});
        b.use(pal::chrome());
        for (std::size_t i = 1; i < seams.size(); ++i)
            box(b, {side * x, s.belt - 0.12f, seams[i] + 0.14f}, {0.02f, 0.035f, 0.13f}, 0.008f);
    }
}

void trimmings(Builder& b, const Shape& s, const Livery& l) {
    const float zf = s.length / 2, zr = -s.length / 2;
    doors(b, s);
    b.use(pal::trim());
    box(b, {0, 0.4f, zf + 0.02f}, {kWidth + 0.04f, 0.2f, 0.16f}, 0.04f);  // bumpers
    box(b, {0, 0.4f, zr - 0.02f}, {kWidth + 0.04f, 0.2f, 0.16f}, 0.04f);
    box(b, {0, 0.68f, zf + 0.005f}, {0.7f, 0.14f, 0.02f});  // grille
    for (const float x : {-1.0f, 1.0f}) {
        box(b, {x * 0.93f, s.belt + 0.06f, s.screen_base - 0.12f}, {0.1f, 0.1f, 0.16f}, 0.02f);
    }
    b.use(pal::headlight());
    for (const float x : {-0.62f, 0.62f}) box(b, {x, 0.7f, zf + 0.005f}, {0.36f, 0.12f, 0.03f});
    b.use(pal::tail_light());
    for (const float x : {-0.65f, 0.65f}) box(b, {x, 0.78f, zr - 0.005f}, {0.34f, 0.1f, 0.03f});
    b.use(pal::reflective());
    box(b, {0, 0.4f, zf + 0.105f}, {0.5f, 0.11f, 0.01f});
    box(b, {0, 0.4f, zr - 0.105f}, {0.5f, 0.11f, 0.01f});
    if (!l.police) return;

    // The light bar on the roof's front half: red on the driver's left, blue on the right.
    const Section top = cabin_at(s, 1.0f);
    const float y = s.roof, z = top.front - 0.35f;
    switch (l.bar) {
        case Bar::full:
            b.use(pal::trim());
            box(b, {0, y + 0.03f, z}, {1.2f, 0.06f, 0.3f}, 0.02f);
            b.use(pal::siren_red());
            box(b, {-0.32f, y + 0.11f, z}, {0.52f, 0.11f, 0.26f}, 0.03f);
            b.use(pal::siren_blue());
            box(b, {0.32f, y + 0.11f, z}, {0.52f, 0.11f, 0.26f}, 0.03f);
            break;
        case Bar::pods:
            b.use(pal::trim());
            box(b, {0, y + 0.02f, z}, {1.0f, 0.04f, 0.16f});
            b.use(pal::siren_red());
            frustum(b, {-0.4f, y + 0.04f, z}, 0.11f, 0.08f, 0.16f, 10);
            b.use(pal::siren_blue());
            frustum(b, {0.4f, y + 0.04f, z}, 0.11f, 0.08f, 0.16f, 10);
            break;
        case Bar::slim:
            b.use(pal::trim());
            box(b, {0, y + 0.025f, z}, {1.3f, 0.05f, 0.2f}, 0.015f);
            b.use(pal::siren_red());
            box(b, {-0.35f, y + 0.08f, z}, {0.6f, 0.07f, 0.18f}, 0.02f);
            b.use(pal::siren_blue());
            box(b, {0.35f, y + 0.08f, z}, {0.6f, 0.07f, 0.18f}, 0.02f);
            // and a pair in the grille
            b.use(pal::siren_red());
            box(b, {-0.22f, 0.68f, zf + 0.015f}, {0.14f, 0.08f, 0.02f});
            b.use(pal::siren_blue());
            box(b, {0.22f, 0.68f, zf + 0.015f}, {0.14f, 0.08f, 0.02f});
            break;
    }
}

Model car(const std::string& name, Kind kind, const Livery& l) {
    const Shape s = shape_of(kind);
    Builder b(name);
    body(b, s, l);
    cabin(b, s, l);
    trimmings(b, s, l);
    return b.finish();
}
}  // namespace

std::vector<Model> car_models() {
    using pal::car_paint;
    const Material white = car_paint("paint", 0xf2f2ef), black = car_paint("paint", 0x1c1d21),
                   navy = car_paint("paint", 0x1d2d5c), blue_w = car_paint("accent", 0x1f4fb5),
                   white_a = car_paint("accent", 0xf2f2ef), silver = car_paint("paint", 0xaeb3b8),
                   yellow_a = car_paint("accent", 0xf1c40f), sky = car_paint("paint", 0x6f9fd8),
                   navy_a = car_paint("accent", 0x1d2d5c), green_a = car_paint("accent", 0x2e9e5b);
    struct Police {
        Kind kind;
        Livery livery;
    };
    const Police police[] = {
        {Kind::sedan, {white, blue_w, false, true, Bar::full}},
        {Kind::sedan, {black, white_a, true, true, Bar::full}},
        {Kind::hatch, {white, yellow_a, false, true, Bar::pods}},
        {Kind::hatch, {navy, white_a, false, true, Bar::slim}},
        {Kind::suv, {black, white_a, true, true, Bar::full}},
        {Kind::suv, {white, blue_w, false, true, Bar::slim}},
        {Kind::pickup, {white, navy_a, false, true, Bar::full}},
        {Kind::pickup, {navy, white_a, true, true, Bar::pods}},
        {Kind::muscle, {black, white_a, true, true, Bar::slim}},
        {Kind::muscle, {sky, white_a, false, true, Bar::full}},
        {Kind::van, {white, blue_w, false, true, Bar::full}},
        {Kind::van, {silver, green_a, false, true, Bar::slim}},
        {Kind::wagon, {white, green_a, false, true, Bar::pods}},
        {Kind::coupe, {navy, yellow_a, false, true, Bar::full}},
    };
    std::vector<Model> out;
    int n = 0;
    for (const Police& p : police) {
        ++n;
        out.push_back(
            car((n < 10 ? "police_car_0" : "police_car_") + std::to_string(n), p.kind, p.livery));
    }
    const Police traffic[] = {
        {Kind::sedan, {car_paint("paint", 0xb8302a), white_a, false, false, Bar::full}},
        {Kind::hatch, {car_paint("paint", 0xf0b429), white_a, false, false, Bar::full}},
        {Kind::wagon, {car_paint("paint", 0x3f7f5a), white_a, false, false, Bar::full}},
        {Kind::coupe, {silver, white_a, false, false, Bar::full}},
    };
    n = 0;
    for (const Police& t : traffic)
        out.push_back(car("traffic_car_0" + std::to_string(++n), t.kind, t.livery));
    return out;
}

}  // namespace modelgen