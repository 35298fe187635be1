// Geometry for the physics world: placements composed from the hierarchy, collider shapes with
// scale applied, Bullet shapes, and exact ray tests against boxes, spheres and capsules.
//
// Ray tests work in the shape's own frame (the caller turns the ray into it): a box by its three
// slabs, a sphere by the quadratic, a capsule by its side (an infinite cylinder cut at the ends)
// and its two end spheres. A ray that starts inside the shape does not hit it.
#include <algorithm>
#include <array>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <limits>

#include "engine/core/object.hpp"
#include "engine/physics/world_geometry.hpp"

namespace engine::physics_detail {

namespace {

constexpr std::size_t kMaxDepth = 64;
constexpr float kMinExtent = 1e-4f;  // Bullet shapes must not be flat

// Parents from the object up to (not including) `stop`, nearest first.
std::size_t chain_of(const SceneObject& object, const SceneObject* stop,
                     std::array<const SceneObject*, kMaxDepth>& out, bool& found) {
    std::size_t n = 0;
    found = stop == nullptr;
    for (const SceneObject* o = &object; o; o = o->parent()) {
        if (o == stop) {
            found = true;
            break;
        }
        if (n == kMaxDepth) break;
        out[n++] = o;
    }
    return n;
}

Placement compose(const std::array<const SceneObject*, kMaxDepth>& chain, std::size_t n) {
    Placement p;
    std::uintptr_t signature = 0;
    for (std::size_t i = n; i-- > 0;) {
        const SceneObject* o = chain[i];
        // As SceneObject: position = parent position + parent rotation * (parent scale * local).
        p.position = p.position + p.rotation * (p.scale * o->local_position());
        p.rotation = p.rotation * o->local_rotation();
        p.scale = p.scale * o->local_scale();
        signature =
            signature * 0x9E3779B97F4A7C15ull + reinterpret_cast<std::uintptr_t>(o->parent());
    }
    p.chain = signature;
    return p;
}

float largest(glm::vec3 v) {
    return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}

}  // namespace

Placement world_placement(const SceneObject& object) {
    // The object keeps its world placement, composed as compose() composes it; only the
    // signature of the parents is worked out here.
    Placement p;
    object.world_transform(p.position, p.rotation, p.scale);
    std::uintptr_t signature = 0;
    std::size_t depth = 0;
    for (const SceneObject* o = &object; o->parent() && depth < kMaxDepth; o = o->parent(), ++depth)
        signature =
            signature * 0x9E3779B97F4A7C15ull + reinterpret_cast<std::uintptr_t>(o->parent());
    p.chain = signature;
    return p;
}

std::uint64_t chain_stamp(const SceneObject& object, const SceneObject* stop) {
    std::uint64_t newest = 0;
    std::size_t depth = 0;
    for (const SceneObject* o = &object; o && o != stop; o = o->parent()) {
        newest = std::max(newest, o->transform_stamp());
        if (++depth > kMaxDepth) return kUnseen;  // absurdly deep: never trust it
    }
    return newest;
}

Placement relative_placement(const SceneObject& object, const SceneObject& ancestor) {
    if (&object == &ancestor) return Placement{};
    std::array<const SceneObject*, kMaxDepth> chain;
    bool found = false;
    const std::size_t n = chain_of(object, &ancestor, chain, found);
    Placement p = compose(chain, n);
    p.below = found;
    return p;
}

ShapeDims dims_of(const ColliderShape& shape, glm::vec3 scale) {
    ShapeDims d;
    d.kind = shape.kind;
    const glm::vec3 s = glm::abs(scale);
    switch (shape.kind) {
        case ShapeKind::box:
            d.half = glm::max(glm::abs(shape.size) * s * 0.5f, glm::vec3(kMinExtent));
            break;
        case ShapeKind::sphere:
            d.radius = std::max(shape.radius * largest(s), kMinExtent);
            break;
        case ShapeKind::capsule: {
            const int axis = std::clamp(shape.direction, 0, 2);
            const float along = s[axis];
            const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
            d.radius = std::max(shape.radius * across, kMinExtent);
            d.half_height = std::max(0.0f, shape.height * along * 0.5f - d.radius);
            // The shape's frame has the capsule along Y: turn Y onto X or Z.
            constexpr float quarter = 1.57079632679f;
            if (axis == 0) d.turn = glm::angleAxis(-quarter, glm::vec3(0, 0, 1));
            if (axis == 2) d.turn = glm::angleAxis(quarter, glm::vec3(1, 0, 0));
            break;
        }
    }
    return d;
}

std::unique_ptr<btCollisionShape> make_shape(const ShapeDims& d) {
    std::unique_ptr<btCollisionShape> shape;
    switch (d.kind) {
        case ShapeKind::box: {
            auto box = std::make_unique<btBoxShape>(bt(d.half));
            // The margin lies inside a box's extents; keep it small against thin boxes.
            box->setMargin(std::min(0.04f, 0.2f * std::min({d.half.x, d.half.y, d.half.z})));
            shape = std::move(box);
            break;
        }
        case ShapeKind::sphere:
            shape = std::make_unique<btSphereShape>(d.radius);
            break;
        case ShapeKind::capsule:
            if (d.half_height > 0.0f)
                shape = std::make_unique<btCapsuleShape>(d.radius, 2.0f * d.half_height);
            else
                shape = std::make_unique<btSphereShape>(d.radius);
            break;
    }
    return shape;
}

namespace {

// The nearer root of |origin + t * direction - centre| = radius, for an origin outside the ball.
bool ray_ball(glm::vec3 origin, glm::vec3 direction, glm::vec3 centre, float radius, float& t) {
    const glm::vec3 oc = origin - centre;
    const float b = glm::dot(oc, direction);
    const float c = glm::dot(oc, oc) - radius * radius;
    if (c <= 0.0f || b > 0.0f) return false;  // inside, or outside and leaving
    const float disc = b * b - c;
    if (disc < 0.0f) return false;
    t = -b - std::sqrt(disc);
    return true;
}

bool ray_box(glm::vec3 half, glm::vec3 o, glm::vec3 d, float max_distance, float& distance,
             glm::vec3& normal) {
    if (std::fabs(o.x) <= half.x && std::fabs(o.y) <= half.y && std::fabs(o.z) <= half.z)
        return false;
    float enter = -std::numeric_limits<float>::infinity();
    float leave = std::numeric_limits<float>::infinity();
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < 1e-12f) {
            if (std::fabs(o[i]) > half[i]) return false;
            continue;
        }
        const float inv = 1.0f / d[i];
        float t1 = (-half[i] - o[i]) * inv;
        float t2 = (half[i] - o[i]) * inv;
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > enter) {
            enter = t1;
            axis = i;
        }
        leave = std::min(leave, t2);
    }
    if (axis < 0 || enter > leave || enter < 0.0f || enter > max_distance) return false;
    distance = enter;
    normal = glm::vec3(0.0f);
    normal[axis] = d[axis] > 0.0f ? -1.0f : 1.0f;
    return true;
}

bool ray_capsule(float radius, float half_height, glm::vec3 o, glm::vec3 d, float max_distance,
                 float& distance, glm::vec3& normal) {
    const glm::vec3 nearest_on_axis(0.0f, std::clamp(o.y, -half_height, half_height), 0.0f);
    if (glm::dot(o - nearest_on_axis, o - nearest_on_axis) <= radius * radius) return false;
    float best = std::numeric_limits<float>::infinity();
    // The side: x^2 + z^2 = r^2 with |y| <= half height.
    const float a = d.x * d.x + d.z * d.z;
    if (a > 1e-12f) {
        const float b = o.x * d.x + o.z * d.z;
        const float c = o.x * o.x + o.z * o.z - radius * radius;
        const float disc = b * b - a * c;
        if (disc >= 0.0f) {
            const float t = (-b - std::sqrt(disc)) / a;
            const glm::vec3 p = o + t * d;
            if (t >= 0.0f && std::fabs(p.y) <= half_height) {
                best = t;
                normal = glm::vec3(p.x, 0.0f, p.z) / radius;
            }
        }
    }
    for (float end : {-half_height, half_height}) {
        const glm::vec3 centre(0.0f, end, 0.0f);
        float t = 0.0f;
        if (ray_ball(o, d, centre, radius, t) && t < best) {
            best = t;
            normal = (o + t * d - centre) / radius;
        }
    }
    if (!(best <= max_distance)) return false;
    distance = best;
    return true;
}

}  // namespace

bool ray_shape(const ShapeDims& dims, glm::vec3 origin, glm::vec3 direction, float max_distance,
               float& distance, glm::vec3& normal) {
    switch (dims.kind) {
        case ShapeKind::box:
            return ray_box(dims.half, origin, direction, max_distance, distance, normal);
        case ShapeKind::sphere: {
            float t = 0.0f;
            if (!ray_ball(origin, direction, glm::vec3(0.0f), dims.radius, t) || t > max_distance)
                return false;
            distance = t;
            normal = (origin + t * direction) / dims.radius;
            return true;
        }
        case ShapeKind::capsule:
            return ray_capsule(dims.radius, dims.half_height, origin, direction, max_distance,
                               distance, normal);
    }
    return false;
}

}  // namespace engine::physics_detail
