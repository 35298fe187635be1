/*
 * Draws the game world as a flat picture seen from above. Each call to draw walks the object tree
 * afresh, and gather sorts what it finds into a Scene: pieces with ground corners already in
 * screen coordinates, plus lists of helicopters, lamps and walkers. The painter then gets the
 * layers from the ground up: lanes, lamp light, building shadows, pieces, walkers, helicopters.
 * Pieces go out in the order the tree was walked. The Scene holds plain pointers into the world
 * and lives for one call only. The quality level and the night flag decide which layers and
 * effects appear.
 */
#include "host/world_renderer.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/media/render_settings.hpp"
#include "engine/physics/collider.hpp"
#include "kits/vehicle/vehicle_state.hpp"

namespace host {

namespace {

// The kind picks a piece's colour and the extras it gets: block, station and wall cast shadows,
// police, biker and traffic get a nose wedge, and zone pulses. Pieces of kind `other` are dropped
// in gather.
enum class Kind { ground, wall, block, station, police, biker, traffic, prop, person, zone, other };

struct Piece {
    Kind kind;
    const engine::SceneObject* object;
    const engine::Collider* collider;  // null for people drawn without one
    glm::vec2 corners[4];
    float height;
};

// This is a plain substring test, so "Soldier" also matches inside a longer name such as
// "Soldier_03".
bool contains_word(const std::string& s, const char* word) {
    return s.find(word) != std::string::npos;
}

// Only `s`, a copy, is lowered, so `word` must be given in lower case. The cast to unsigned char
// is needed because std::tolower is undefined for negative values, which a plain char can hold for
// non-ASCII bytes.
bool lower_contains(std::string s, const char* word) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s.find(word) != std::string::npos;
}

bool has_component(const engine::SceneObject& o, const char* type_name) {
    for (const auto& c : o.components())
        if (c->type().name == type_name) return true;
    return false;
}

// The thing a collider belongs to, from the nearest tag or group name above it.
Kind kind_of(const engine::SceneObject& o, const engine::Collider& c) {
    if (o.name() == "Ground") return Kind::ground;
    // The walk starts at the object itself, and at each level tags are tested before names. A part
    // tagged "props" under a parent tagged "Player" is therefore a prop, while an untagged part
    // there is police.
    for (const engine::SceneObject* at = &o; at; at = at->parent()) {
        const std::string& tag = at->tag();
        if (tag == "Player") return Kind::police;
        if (tag.starts_with("bike") || tag == "demobike") return Kind::biker;
        if (tag == "trafic") return Kind::traffic;
        if (tag == "props") return Kind::prop;
        if (tag == "public") return Kind::person;
        if (tag == "finish") return Kind::zone;
        const std::string& name = at->name();
        if (contains_word(name, "Soldier")) return Kind::person;
        if (name == "City_Walls") return Kind::wall;
        if (name == "Blocks") return Kind::block;
        if (name == "Police_Station") return c.is_trigger() ? Kind::zone : Kind::station;
    }
    // Nothing up the tree matched: a trigger becomes `other` and isn't drawn, and a solid collider
    // is shown as a prop.
    return c.is_trigger() ? Kind::other : Kind::prop;
}

Colour colour_of(Kind k, const engine::SceneObject& o) {
    switch (k) {
        case Kind::ground:
            return {86, 90, 96, 255};
        case Kind::wall:
            return {60, 58, 56, 255};
        case Kind::block: {
            // Blocks differ a little so the city does not read as one grid of equal tiles.
            const std::size_t h = std::hash<std::string>{}(o.name());
            // The base runs from 150 to 189, so taking off 12 and 30 can't wrap below zero. A
            // remainder of 39 gives 189, 177, 159. The shade depends only on the name, so a block
            // keeps it from frame to frame and blocks of the same name match.
            const std::uint8_t base = static_cast<std::uint8_t>(150 + h % 40);
            return {base, static_cast<std::uint8_t>(base - 12),
                    static_cast<std::uint8_t>(base - 30), 255};
        }
        case Kind::station:
            return {70, 110, 170, 255};
        case Kind::police:
            return {235, 238, 245, 255};
        case Kind::biker:
            return {210, 40, 40, 255};
        case Kind::traffic: {
            static const Colour paints[] = {{230, 190, 40, 255},
                                            {60, 160, 90, 255},
                                            {150, 80, 170, 255},
                                            {220, 120, 40, 255},
                                            {90, 170, 200, 255}};
            return paints[std::hash<std::string>{}(o.name()) % 5];
        }
        case Kind::prop:
            return {240, 140, 30, 255};
        case Kind::person:
            return {60, 200, 120, 255};
        case Kind::zone:
            return {80, 230, 120, 90};
        case Kind::other:
            return {255, 255, 255, 0};
    }
    return {};
}

// The four ground corners of a box collider, from its object's transform (scale included).
void box_corners(const engine::SceneObject& o, const engine::ColliderShape& s, glm::vec3 centre,
                 const TopView& view, glm::vec2 out[4]) {
    const glm::vec3 h = s.size * 0.5f;
    // The order goes round the box: -x-z, +x-z, +x+z, -x+z. Later code relies on it: corners 2 and
    // 3 are the front edge, and the midpoint of 0 and 2 is the centre.
    const glm::vec3 local[4] = {centre + glm::vec3(-h.x, 0, -h.z), centre + glm::vec3(h.x, 0, -h.z),
                                centre + glm::vec3(h.x, 0, h.z), centre + glm::vec3(-h.x, 0, h.z)};
    for (int i = 0; i < 4; ++i) out[i] = view.to_screen(o.transform_point(local[i]));
}

// Compares the corners' bounding box with the view's rectangle, edges included. A turned box may
// pass although only its bounding box touches the view, which costs a little drawing but never
// drops a visible piece.
bool on_screen(const glm::vec2 c[4], const TopView& view) {
    const glm::vec2 lo = view.origin, hi = view.origin + view.screen;
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x), x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y), y1 = std::max(y1, c[i].y);
    }
    return x1 >= lo.x && y1 >= lo.y && x0 <= hi.x && y0 <= hi.y;
}

struct Scene {
    std::vector<Piece> pieces;
    std::vector<const engine::SceneObject*> helis, lamps, walkers;
};

void gather(const engine::SceneObject& o, const TopView& view, Scene& out) {
    // An inactive object ends the walk for its whole subtree. Testing active_self is therefore
    // enough: all of an object's ancestors up to the root have already passed.
    if (!o.active_self()) return;
    if (o.name() == "Street_Lamps") {
        // Only direct children count as lamps. They are still visited by the recursion at the end,
        // so a lamp's own colliders can also become pieces.
        for (const engine::SceneObject* lamp : o.children())
            if (lamp->active_self()) out.lamps.push_back(lamp);
    }
    bool drawn = false;
    for (const auto& c : o.components()) {
        const auto* collider = dynamic_cast<const engine::Collider*>(c.get());
        if (!collider || !collider->enabled()) continue;
        const engine::ColliderShape s = collider->shape();
        Piece piece{kind_of(o, *collider), &o, collider, {}, 0.0f};
        if (piece.kind == Kind::other) continue;
        const glm::vec3 scale = o.lossy_scale();
        if (s.kind == engine::ShapeKind::box) {
            box_corners(o, s, collider->center(), view, piece.corners);
            // This is the height of the box's top: the object's y plus half the scaled height. A
            // box of size 10 at scale 2, standing at y 10, gives 20 + (10 - 10) = 20. The block
            // shading and the shadow length both use it.
            piece.height = s.size.y * scale.y + (o.position().y - s.size.y * scale.y * 0.5f);
        } else {
            // Balls and capsules are round from above: a square the renderer draws as a disc.
            const float r = s.radius * std::max(scale.x, scale.z);
            const glm::vec2 m = view.to_screen(o.transform_point(collider->center()));
            const float px = r * view.pixels_per_metre;
            piece.corners[0] = m + glm::vec2(-px, -px), piece.corners[1] = m + glm::vec2(px, -px);
            piece.corners[2] = m + glm::vec2(px, px), piece.corners[3] = m + glm::vec2(-px, px);
            // A round collider that would have been a prop is taken for a person. Kinds found from
            // a tag or a name are kept.
            piece.kind = piece.kind == Kind::prop ? Kind::person : piece.kind;
        }
        if (piece.kind != Kind::ground && !on_screen(piece.corners, view)) continue;
        out.pieces.push_back(piece);
        drawn = true;
    }
    // Walkers are the spline movers directly under "Pedestrians" that gave no piece here. The test
    // on `drawn` keeps a pedestrian with a visible collider from being painted twice.
    if (!drawn && has_component(o, "SplineMover") && o.parent() &&
        o.parent()->name() == "Pedestrians")
        out.walkers.push_back(&o);
    // The object listed is the parent of the one with the fans, since draw_heli needs the whole
    // craft's position and heading. The break lists it once however many fans it has.
    for (const engine::SceneObject* child : o.children()) {
        if (child->active_self() && has_component(*child, "Heli_Fans")) {
            out.helis.push_back(&o);
            break;
        }
    }
    if (o.name() == "Parked_Heli") out.helis.push_back(&o);
    for (const engine::SceneObject* child : o.children()) gather(*child, view, out);
}

// Lane markings along the streets between the blocks: dashes every few metres on the
// lines halfway between neighbouring block centres.
void draw_lanes(const Scene& scene, const TopView& view, Colour colour, Painter& p) {
    std::vector<float> xs, zs;
    for (const Piece& piece : scene.pieces) {
        if (piece.kind != Kind::block) continue;
        const glm::vec3 at = piece.object->position();
        // Rounding to whole metres lets blocks in one row, whose centres differ by a hair, fall
        // together as one line when duplicates are removed.
        xs.push_back(std::round(at.x)), zs.push_back(std::round(at.z));
    }
    const auto streets = [](std::vector<float>& v) {
        // std::unique removes only neighbouring duplicates, so the sort has to come first. Centres
        // 80, 0, 40, 40 become 0, 40, 80 and give streets at 20 and 60. With fewer than two
        // distinct centres there are no streets.
        std::sort(v.begin(), v.end());
        v.erase(std::unique(v.begin(), v.end()), v.end());
        std::vector<float> mids;
        for (std::size_t i = 1; i < v.size(); ++i) mids.push_back((v[i - 1] + v[i]) * 0.5f);
        return mids;
    };
    const float w = std::max(1.0f, 0.25f * view.pixels_per_metre);
    for (float x : streets(xs))
        for (float z = -220; z < 220; z += 8)
            p.line(view.to_screen(glm::vec2(x, z)), view.to_screen(glm::vec2(x, z + 4)), w, colour);
    for (float z : streets(zs))
        for (float x = -220; x < 220; x += 8)
            p.line(view.to_screen(glm::vec2(x, z)), view.to_screen(glm::vec2(x + 4, z)), w, colour);
}

void draw_heading(const Piece& piece, Colour colour, Painter& p) {
    // A wedge on the front edge (corners 2 and 3 are the +z side, the car's nose).
    const glm::vec2 mid =
        (piece.corners[0] + piece.corners[1] + piece.corners[2] + piece.corners[3]) * 0.25f;
    const glm::vec2 nose = (piece.corners[2] + piece.corners[3]) * 0.5f;
    // The wedge's tip lies 35% of the way from the centre to the nose, so the mark covers the
    // front part of the body and points backwards from the front edge.
    p.triangle(piece.corners[2], piece.corners[3], mid + (nose - mid) * 0.35f, colour);
}

void draw_heli(const engine::SceneObject& heli, const TopView& view, const WorldLook& look,
               Painter& p) {
    const glm::vec3 at = heli.position();
    const glm::vec3 fwd = heli.forward(), right = heli.right();
    const float ppm = view.pixels_per_metre;
    // Draws the whole silhouette, a round cabin, a 7 m tail boom and a 2.4 m tail bar, shifted by
    // `offset`. The shadow and the craft share it and so can't differ in shape.
    const auto body = [&](glm::vec3 offset, Colour colour) {
        const glm::vec3 base = at + offset;
        const glm::vec2 c = view.to_screen(base);
        p.circle(c, 1.6f * ppm, colour, 16);
        p.line(c, view.to_screen(base - fwd * 7.0f), 0.7f * ppm, colour);
        p.line(view.to_screen(base - fwd * 6.5f - right * 1.2f),
               view.to_screen(base - fwd * 6.5f + right * 1.2f), 0.4f * ppm, colour);
    };
    if (look.quality >= 1) {
        // The sun is high in the south-west: the shadow falls north-east, further the higher.
        const float lift = std::max(0.0f, at.y);
        // The offset of -at.y puts the shadow at height zero. A helicopter 20 m up throws it 7 m
        // along both x and z. It is drawn before the body so that the body covers it where they
        // overlap.
        body(glm::vec3(lift * 0.35f, -at.y, lift * 0.35f), {0, 0, 0, 70});
    }
    body({0, 0, 0}, look.night ? Colour{40, 60, 90, 255} : Colour{30, 70, 150, 255});
    // The rotor: two blades turning fast.
    const float spin = static_cast<float>(look.time * 14.0);
    for (int i = 0; i < 2; ++i) {
        // Angles are in radians: 1.5708 is a quarter turn, which sets the two blades at right
        // angles. Each reaches 6 m either side of the hub.
        const float a = spin + static_cast<float>(i) * 1.5708f;
        const glm::vec3 blade = (fwd * std::cos(a) + right * std::sin(a)) * 6.0f;
        p.line(view.to_screen(at - blade), view.to_screen(at + blade), 0.35f * ppm,
               {20, 20, 20, 200});
    }
}

}  // namespace

// Either sign is enough: a sky whose name contains "night" in any case, or an "Environment_Night"
// object that is active together with its parents.
bool is_night(const engine::Engine& world) {
    if (lower_contains(engine::sky(), "night")) return true;
    const engine::SceneObject* env = world.find("Environment_Night");
    return env && env->active_in_hierarchy();
}

int WorldRenderer::draw(const engine::Engine& world, const TopView& view, const WorldLook& look,
                        Painter& p) {
    Scene scene;
    for (const engine::SceneObject* root : world.roots()) gather(*root, view, scene);
    const float dark = look.night ? 0.42f : 1.0f;
    const auto lit = [&](Colour c) {
        if (!look.night) return c;
        Colour n = shade(c, dark);
        // Night colours are darkened and then pushed towards blue. The sum is made as an int and
        // capped before the cast, since 250 + 18 would otherwise wrap round to 12 in a byte.
        n.b = static_cast<std::uint8_t>(std::min(255, n.b + 18));
        return n;
    };

    // Ground first, then shadows, then everything standing on it, lowest first.
    // The ground is the background the frame was cleared to.
    if (look.quality >= 2) draw_lanes(scene, view, lit({230, 230, 210, 255}), p);
    if (look.night && look.quality >= 1) {
        for (const engine::SceneObject* lamp : scene.lamps) {
            const glm::vec2 c = view.to_screen(lamp->position());
            p.circle(c, 14.0f * view.pixels_per_metre, {255, 220, 140, 40}, 24);
            p.circle(c, 6.0f * view.pixels_per_metre, {255, 230, 160, 50}, 16);
        }
    }
    if (look.quality >= 1 && !scene.pieces.empty()) {
        // This is the screen shift for one metre of height, taken as a difference so that the
        // view's own position cancels out. Multiplied by a height of 20 it equals 7 m on both
        // ground axes, the same slant as the helicopters' shadows. Heights under 1 count as 1, so
        // low pieces still show a shadow.
        const glm::vec2 offset =
            view.to_screen(glm::vec2(0.35f, 0.35f)) - view.to_screen(glm::vec2(0.0f, 0.0f));
        // Shadows fall on the bare ground, whose colour is known: drawn opaque in a darker
        // shade of it they cost no blending, and the blocks drawn after cover what falls on them.
        const Colour shadow =
            shade(lit(colour_of(Kind::ground, *scene.pieces.front().object)), 0.72f);
        for (const Piece& piece : scene.pieces) {
            if (piece.kind != Kind::block && piece.kind != Kind::station &&
                piece.kind != Kind::wall)
                continue;
            const glm::vec2 d = offset * std::max(piece.height, 1.0f);
            p.quad(piece.corners[0] + d, piece.corners[1] + d, piece.corners[2] + d,
                   piece.corners[3] + d, shadow);
        }
    }
    const bool siren = kits::vehicle::siren();
    // The light is red for the first quarter of a second and blue for the next, two full cycles a
    // second.
    const bool flash_red = std::fmod(look.time, 0.5) < 0.25;
    int drawn = 0;
    for (const Piece& piece : scene.pieces) {
        if (piece.kind == Kind::ground) continue;
        Colour c = colour_of(piece.kind, *piece.object);
        // Taller blocks look brighter: a height of 10 gives a factor of 0.9, and 40 or more gives
        // 1.2.
        if (piece.kind == Kind::block) c = shade(c, 0.8f + std::min(piece.height, 40.0f) / 100.0f);
        if (piece.kind == Kind::zone) {
            const float pulse = 0.5f + 0.5f * static_cast<float>(std::sin(look.time * 4.0));
            // The opacity swings between 60 and 120, about once every 1.6 seconds. Zones skip
            // `lit`, so they keep their full colour at night.
            c.a = static_cast<std::uint8_t>(60 + 60 * pulse);
        } else {
            c = lit(c);
        }
        const bool round = piece.collider && piece.collider->shape().kind != engine::ShapeKind::box;
        if (round) {
            const glm::vec2 m = (piece.corners[0] + piece.corners[2]) * 0.5f;
            // For a round piece, half the distance between corners 0 and 1 is the radius in
            // pixels. The minimum of 2 keeps people visible when the view is zoomed far out.
            p.circle(m, std::max(2.0f, (piece.corners[1].x - piece.corners[0].x) * 0.5f), c, 12);
        } else {
            p.quad(piece.corners[0], piece.corners[1], piece.corners[2], piece.corners[3], c);
        }
        ++drawn;
        const bool vehicle =
            piece.kind == Kind::police || piece.kind == Kind::biker || piece.kind == Kind::traffic;
        if (!vehicle) continue;
        draw_heading(piece, piece.kind == Kind::police ? Colour{20, 40, 110, 255} : shade(c, 0.45f),
                     p);
        if (look.night && look.quality >= 2) {
            // Headlights: a pale fan ahead of the nose.
            const glm::vec2 nose = (piece.corners[2] + piece.corners[3]) * 0.5f;
            const glm::vec2 back = (piece.corners[0] + piece.corners[1]) * 0.5f;
            // nose - back is the vehicle's full length, so the fan reaches three lengths ahead.
            // Its far edge spans 1.2 widths to each side, and the two triangles together fill the
            // four-sided shape.
            const glm::vec2 ahead = nose + (nose - back) * 3.0f;
            const glm::vec2 side = (piece.corners[2] - piece.corners[3]) * 1.2f;
            p.triangle(piece.corners[3], piece.corners[2], ahead + side, {255, 250, 200, 45});
            p.triangle(piece.corners[3], ahead + side, ahead - side, {255, 250, 200, 45});
        }
        if (piece.kind == Kind::police && siren && look.quality >= 1) {
            const glm::vec2 m = (piece.corners[0] + piece.corners[2]) * 0.5f;
            const float r = std::max(3.0f, 1.2f * view.pixels_per_metre);
            p.circle(m, r * 2.5f, flash_red ? Colour{255, 30, 30, 90} : Colour{30, 80, 255, 90},
                     16);
            p.circle(m, r, flash_red ? Colour{255, 40, 40, 255} : Colour{40, 90, 255, 255}, 10);
        }
    }
    for (const engine::SceneObject* walker : scene.walkers) {
        p.circle(view.to_screen(walker->position()), std::max(2.0f, 0.5f * view.pixels_per_metre),
                 lit(colour_of(Kind::person, *walker)), 10);
        ++drawn;
    }
    for (const engine::SceneObject* heli : scene.helis) {
        draw_heli(*heli, view, look, p);
        ++drawn;
    }
    // The count covers pieces other than the ground, walkers and helicopters. Lanes, lamp light,
    // shadows, headlights and siren glow are left out.
    return drawn;
}

}  // namespace host
