// Convex shapes hand each face the direction from the shape's centre to the face's centre as
// its outward hint; round shapes use the profile's own normal. The builder fixes the winding.
#include "tools/modelgen/shapes.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace modelgen {

namespace {

// Takes the mean of the corner points, not the centroid of the area; for a convex outline or solid
// the mean still lies inside, which is what the outward hints need. The list must not be empty,
// since the sum is divided by the point count.
glm::vec3 centre_of(const std::vector<glm::vec3>& points) {
    glm::vec3 c(0.0f);
    for (const glm::vec3& p : points) c += p;
    return c / static_cast<float>(points.size());
}

glm::vec2 centre_of(const std::vector<glm::vec2>& points) {
    glm::vec2 c(0.0f);
    for (const glm::vec2& p : points) c += p;
    return c / static_cast<float>(points.size());
}

// Moves each edge of a convex polygon inward by d and meets neighbouring edges again.
std::vector<glm::vec2> inset(const std::vector<glm::vec2>& poly, float d) {
    // Each edge is kept as a line, a shifted point plus a direction, and corner i is then found
    // where the lines of edges i-1 and i cross. The result has the same count and order as poly,
    // which extrude_x relies on to pair the two outlines. Neighbouring points must differ, as a
    // zero-length edge has no normal.
    const std::size_t n = poly.size();
    const glm::vec2 c = centre_of(poly);
    std::vector<glm::vec2> origin(n), dir(n);
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2 a = poly[i], e = poly[(i + 1) % n] - a;
        glm::vec2 normal = glm::normalize(glm::vec2(-e.y, e.x));
        // Turning the normal towards the centre makes the inset independent of whether the polygon
        // runs clockwise or anticlockwise.
        if (glm::dot(normal, c - a) < 0.0f) normal = -normal;
        origin[i] = a + normal * d;
        dir[i] = e;
    }
    std::vector<glm::vec2> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t prev = (i + n - 1) % n;
        const glm::vec2 p = origin[prev], r = dir[prev], q = origin[i], s = dir[i];
        const float denom = r.x * s.y - r.y * s.x;
        const glm::vec2 qp = q - p;
        // Solves for the distance along r by cross products. For the square (0,0), (2,0), (2,2),
        // (0,2) with d = 0.5, corner 0 has p = (0.5, 2), r = (0, -2) and a factor of 3/4, giving
        // (0.5, 0.5). When the two edges lie on one straight line the denominator vanishes; their
        // shifted lines coincide, so q already is the corner.
        out[i] = std::abs(denom) < 1e-9f ? q : p + r * ((qp.x * s.y - qp.y * s.x) / denom);
    }
    return out;
}

// A profile's first coordinate becomes Z and its second becomes Y, hence the swapped order.
glm::vec3 from_zy(glm::vec2 p, float x) {
    return {x, p.y, p.x};
}

}  // namespace

void box(Builder& b, glm::vec3 centre, glm::vec3 size, float bevel) {
    // A bevel deeper than a quarter of the thinnest side would turn the caps inside out.
    bevel = std::min(bevel, 0.25f * std::min({size.x, size.y, size.z}));
    Place place(b, at(centre));
    // The bevel is used twice: cut_rectangle cuts the four edges that run along X, and extrude_x
    // cuts the edges around the two end caps. A size of (1, 1, 0.2) with a bevel of 0.1 arrives
    // here with 0.05.
    extrude_x(b, cut_rectangle({0, 0}, {size.z, size.y}, bevel), size.x, bevel);
}

void block(Builder& b, const std::array<glm::vec3, 8>& k) {
    const std::vector<glm::vec3> all(k.begin(), k.end());
    const glm::vec3 c = centre_of(all);
    // The hint from the solid's centre to the face's centre points outward only while the solid is
    // convex.
    auto face = [&](std::vector<glm::vec3> f) { b.face(f, centre_of(f) - c); };
    face({k[0], k[1], k[2], k[3]});
    face({k[4], k[5], k[6], k[7]});
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        // Walks along the bottom edge, up, and back along the top edge. This needs corner i + 4 to
        // sit above corner i; a different order in the top four would make the side faces cross
        // themselves.
        face({k[i], k[j], k[j + 4], k[i + 4]});
    }
}

void lathe(Builder& b, const std::vector<glm::vec2>& profile, int segments) {
    const float step = glm::two_pi<float>() / static_cast<float>(segments);
    auto point = [](glm::vec2 rp, float angle) {
        return glm::vec3(rp.x * std::sin(angle), rp.y, rp.x * std::cos(angle));
    };
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
        const glm::vec2 p = profile[i], q = profile[i + 1], t = q - p;
        for (int s = 0; s < segments; ++s) {
            const float a0 = step * static_cast<float>(s), a1 = a0 + step, mid = a0 + step / 2;
            // The profile step t turned a quarter to the right, then swung to the middle of the
            // segment, where the flat face really points. A step straight up (0, h) gives a radial
            // hint and a step outward along the bottom (r, 0) gives one pointing down, so a
            // profile listed from the top down would have its hints reversed.
            const glm::vec3 outward(t.y * std::sin(mid), -t.x, t.y * std::cos(mid));
            // Where a profile point has radius 0 its two corners coincide, so the face is a
            // triangle passed as four points.
            b.face({point(p, a0), point(p, a1), point(q, a1), point(q, a0)}, outward);
        }
    }
}

void frustum(Builder& b, glm::vec3 base, float r_bottom, float r_top, float height, int segments) {
    Place place(b, at(base));
    // Starting and ending on the axis makes the first and last profile steps the closing discs,
    // with the sloped side between them.
    lathe(b, {{0, 0}, {r_bottom, 0}, {r_top, height}, {0, height}}, segments);
}

void cylinder_x(Builder& b, glm::vec3 centre, float radius, float length, int segments) {
    // The turn is applied before the move and carries +Y onto +X. Starting the frustum at -length
    // / 2 then leaves the centre in the middle of its length.
    Place place(b, at(centre) * turn(-90, {0, 0, 1}));
    frustum(b, {0, -length / 2, 0}, radius, radius, length, segments);
}

void ellipsoid(Builder& b, glm::vec3 centre, glm::vec3 radii, int segments, int rings) {
    std::vector<glm::vec2> profile;
    for (int r = 0; r <= rings; ++r) {
        // Steps from the bottom pole to the top one on a unit circle, the order lathe needs for
        // outward hints. With 4 rings the heights are -1, -0.71, 0, 0.71 and 1; the radii are
        // applied afterwards through the frame.
        const float a = glm::pi<float>() * static_cast<float>(r) / static_cast<float>(rings);
        // Exactly on the axis at the poles, where sin(pi) would leave a sliver.
        profile.emplace_back(r == 0 || r == rings ? 0.0f : std::sin(a), -std::cos(a));
    }
    Place place(b, at(centre) * scaled(radii));
    lathe(b, profile, segments);
}

void extrude_x(Builder& b, const std::vector<glm::vec2>& profile, float width, float bevel) {
    const std::size_t n = profile.size();
    const float half = width / 2;
    // The side walls stop short of the caps by the bevel, and the caps are inset by the same
    // amount, which makes the strips between them 45 degrees. A width of 2 with a bevel of 0.1
    // gives walls from -0.9 to 0.9 and caps at -1 and 1.
    const float side = half - bevel;
    const std::vector<glm::vec2> cap = bevel > 0.0f ? inset(profile, bevel) : profile;
    const glm::vec2 c = centre_of(profile);
    for (const float sign : {-1.0f, 1.0f}) {
        std::vector<glm::vec3> f;
        for (const glm::vec2& p : cap) f.push_back(from_zy(p, sign * half));
        b.face(f, {sign, 0, 0});
    }
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        const glm::vec2 mid = (profile[i] + profile[j]) / 2.0f;
        const glm::vec3 out = from_zy(mid - c, 0.0f);
        b.face({from_zy(profile[i], -side), from_zy(profile[j], -side), from_zy(profile[j], side),
                from_zy(profile[i], side)},
               out);
        if (bevel <= 0.0f) continue;
        for (const float sign : {-1.0f, 1.0f}) {
            // The strip joins wall edge i to cap edge i. Its hint adds two unit vectors, so the
            // sideways and outward parts weigh the same whatever the size of the profile.
            b.face({from_zy(profile[i], sign * side), from_zy(profile[j], sign * side),
                    from_zy(cap[j], sign * half), from_zy(cap[i], sign * half)},
                   glm::normalize(out) + glm::vec3(sign, 0, 0));
        }
    }
}

void prism_y(Builder& b, const std::vector<glm::vec2>& footprint, float y0, float y1, float bevel) {
    // extrude_x turned on its side: its X becomes our Y, and a profile point (z, y) lands at
    // world (-y, z), so footprint (x, z) goes in as (z, -x).
    std::vector<glm::vec2> profile;
    for (const glm::vec2& p : footprint) profile.emplace_back(p.y, -p.x);
    // extrude_x centres its width on 0, so the frame is raised to the middle of y0 and y1. A
    // footprint point (3, 5) enters as (5, -3), and the turn brings it back to x = 3, z = 5.
    Place place(b, at({0, (y0 + y1) / 2, 0}) * turn(90, {0, 0, 1}));
    extrude_x(b, profile, y1 - y0, bevel);
}

void limb(Builder& b, glm::vec3 from, glm::vec3 to, glm::vec2 thickness, float bevel) {
    const glm::vec3 y = to - from;
    const float length = glm::length(y);
    // A bar without length has no direction to normalise, so nothing is drawn.
    if (length < 1e-6f) return;
    const glm::vec3 axis = y / length;
    // The reference must not be parallel to the bar, or the cross product below would be zero. For
    // bars close to the X axis world Z takes over, and the first thickness then runs along the
    // side nearest Z.
    const glm::vec3 ref = std::abs(axis.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1);
    const glm::vec3 z = glm::normalize(glm::cross(ref, axis));
    const glm::vec3 x = glm::cross(axis, z);
    glm::mat4 m(1.0f);
    // The columns are the box's own axes in the outer frame, with Y along the bar; z and x are
    // built so that the frame stays right-handed and does not mirror the box.
    m[0] = glm::vec4(x, 0);
    m[1] = glm::vec4(axis, 0);
    m[2] = glm::vec4(z, 0);
    m[3] = glm::vec4((from + to) / 2.0f, 1);
    Place place(b, m);
    box(b, glm::vec3(0.0f), {thickness.x, length, thickness.y}, bevel);
}

std::vector<glm::vec2> cut_rectangle(glm::vec2 centre, glm::vec2 size, float cut) {
    const glm::vec2 h = size / 2.0f;
    // Without a cut the eight-point form would hold pairs of equal points, and so zero-length
    // edges. A positive cut has to stay below half the shorter side to keep the points distinct;
    // box guarantees this with its quarter limit.
    if (cut <= 0.0f) {
        return {centre + glm::vec2(-h.x, -h.y), centre + glm::vec2(h.x, -h.y),
                centre + glm::vec2(h.x, h.y), centre + glm::vec2(-h.x, h.y)};
    }
    return {centre + glm::vec2(-h.x + cut, -h.y), centre + glm::vec2(h.x - cut, -h.y),
            centre + glm::vec2(h.x, -h.y + cut),  centre + glm::vec2(h.x, h.y - cut),
            centre + glm::vec2(h.x - cut, h.y),   centre + glm::vec2(-h.x + cut, h.y),
            centre + glm::vec2(-h.x, h.y - cut),  centre + glm::vec2(-h.x, -h.y + cut)};
}

}  // namespace modelgen
