// The shapes every model family is made of: bevelled boxes, eight-cornered blocks, lathed
// solids (cylinders, cones, spheres, anything round), profiles extruded sideways (car bodies)
// and footprints extruded upward (roofs, arrow heads). All take metres in the builder's
// current frame and write flat-shaded faces.
#pragma once
#include <array>
#include <vector>

#include "tools/modelgen/mesh.hpp"

namespace modelgen {

// A box around `centre`; a bevel cuts every edge at 45 degrees by that much.
void box(Builder& b, glm::vec3 centre, glm::vec3 size, float bevel = 0.0f);

// A convex solid of eight corners: the bottom four, then the top four above them, each four in
// the same turning order. Makes tapered cabins, wedges and slanted roofs.
void block(Builder& b, const std::array<glm::vec3, 8>& corners);

// A solid of revolution about +Y: the profile runs (radius, height) from the bottom up along the
// outside; start and end on the axis (radius 0) for closed ends.
void lathe(Builder& b, const std::vector<glm::vec2>& profile, int segments);

// A closed cylinder or cone frustum standing on `base`, along +Y.
void frustum(Builder& b, glm::vec3 base, float r_bottom, float r_top, float height, int segments);
// A closed cylinder centred on `centre` lying along X (wheels, axles, rotor hubs).
void cylinder_x(Builder& b, glm::vec3 centre, float radius, float length, int segments);
// An ellipsoid of the given radii.
void ellipsoid(Builder& b, glm::vec3 centre, glm::vec3 radii, int segments, int rings);

// A convex side profile, points (z, y), extruded across X over `width` centred on x = 0, its
// side edges bevelled by `bevel`.
void extrude_x(Builder& b, const std::vector<glm::vec2>& profile, float width, float bevel = 0.0f);

// A convex footprint, points (x, z), extruded from y0 up to y1; a bevel cuts its top and
// bottom edges.
void prism_y(Builder& b, const std::vector<glm::vec2>& footprint, float y0, float y1,
             float bevel = 0.0f);

// A bevelled bar from one point to another (arms, legs, struts, rods): `thickness` is its
// size across, the first value along the side nearest world X.
void limb(Builder& b, glm::vec3 from, glm::vec3 to, glm::vec2 thickness, float bevel = 0.0f);

// A rectangle (width along the first axis, height along the second) with its corners cut by
// `cut`, as a profile for extrude_x; centred on `centre`.
std::vector<glm::vec2> cut_rectangle(glm::vec2 centre, glm::vec2 size, float cut);

}  // namespace modelgen
