// Extraction: one walk over the scene, depth first in scene order, skipping inactive objects
// and everything below them, collecting cameras, models, lit lights and emitters with their
// world placements. Cameras are then sorted by depth (stable, so equal depths keep scene order)
// and the sun is moved to the front of the lights.
#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/engine.hpp"
#include "engine/media/camera.hpp"
#include "engine/media/light.hpp"
#include "engine/media/model_renderer.hpp"
#include "engine/media/particle_emitter.hpp"
#include "render/frame.hpp"

namespace render {

namespace {

// State of one extraction: object() recurses through the scene and appends to the frame, with
// camera() and light() building the larger entries. The four type pointers are looked up once per
// walk, so that each component costs only comparisons.
struct Walk {
    Frame& frame;
    int width, height;
    const engine::TypeInfo* model_type = &engine::type_of<engine::ModelRenderer>();
    const engine::TypeInfo* light_type = &engine::type_of<engine::Light>();
    const engine::TypeInfo* camera_type = &engine::type_of<engine::Camera>();
    const engine::TypeInfo* emitter_type = &engine::type_of<engine::ParticleEmitter>();

    void camera(const engine::Camera& c, glm::vec3 p, glm::quat r) {
        View v;
        v.position = p;
        v.forward = r * glm::vec3(0, 0, 1);
        v.view = view_matrix(p, r);
        // The viewport holds fractions of the output size. At 1280 by 720, (0.5, 0, 0.5, 1)
        // becomes x 640, y 0, width 640 and height 720. Width and height stay at least 1, which
        // keeps the aspect division below valid.
        v.x = static_cast<int>(std::lround(c.viewport.x * width));
        v.y = static_cast<int>(std::lround(c.viewport.y * height));
        v.width = std::max(1, static_cast<int>(std::lround(c.viewport.z * width)));
        v.height = std::max(1, static_cast<int>(std::lround(c.viewport.w * height)));
        v.picture = c.target_picture;
        if (!v.picture.empty()) v.x = v.y = 0;  // a picture is the viewport's size, all of it
        // The projections divide by far minus near, so far is kept at least 1% beyond near. Both
        // clips at 0 become 0.001 and 0.00101.
        v.near_clip = std::max(c.near_clip, 0.001f);
        v.far_clip = std::max(c.far_clip, v.near_clip * 1.01f);
        const float aspect = static_cast<float>(v.width) / static_cast<float>(v.height);
        if (c.orthographic) {
            // The size is half the visible height: 5 with an aspect of 2 shows an area 20 wide and
            // 10 high.
            const float h = c.orthographic_size;
            v.projection = glm::ortho(-h * aspect, h * aspect, -h, h, v.near_clip, v.far_clip);
            // A perspective view is clamped to 1..179 degrees, so 0 occurs only for an
            // orthographic one.
            v.field_of_view = 0.0f;
        } else {
            v.field_of_view = std::clamp(c.field_of_view, 1.0f, 179.0f);
            v.projection =
                glm::perspective(glm::radians(v.field_of_view), aspect, v.near_clip, v.far_clip);
        }
        v.depth = c.depth;
        frame.views.push_back(std::move(v));
    }

    void light(const engine::Light& l, glm::vec3 p, glm::quat r) {
        // Dropped lights never reach the list, so an unlit directional light cannot be picked as
        // the sun in extract.
        if (!l.lit(frame.time, frame.night) || l.intensity <= 0.0f) return;
        LightItem item;
        item.kind = l.kind == engine::LightKind::directional ? LightItem::directional
                    : l.kind == engine::LightKind::spot      ? LightItem::spot
                                                             : LightItem::point;
        item.position = p;
        item.direction = glm::normalize(r * glm::vec3(0, 0, 1));
        item.color = l.color * l.intensity;
        item.range = std::max(l.range, 0.01f);
        // The spot angle is the full cone, so 60 degrees stores cos 30, about 0.87. Other kinds
        // store -1, the cosine of 180 degrees, which no direction falls outside.
        item.cos_half_angle =
            item.kind == LightItem::spot ? std::cos(glm::radians(l.spot_angle * 0.5f)) : -1.0f;
        item.casts_shadows = l.casts_shadows;
        frame.lights.push_back(item);
    }

    void object(const engine::SceneObject& o) {
        if (!o.active_in_hierarchy()) return;
        bool placed = false;
        glm::vec3 p, s;
        glm::quat r;
        for (const auto& c : o.components()) {
            // By exact type, which is a pointer comparison: casting every component of every
            // object each frame was most of extraction's time.
            const engine::TypeInfo* type = &c->type();
            if (!c->enabled() || (type != model_type && type != light_type && type != camera_type &&
                                  type != emitter_type))
                continue;
            // The world transform is worked out at most once per object, and not at all for
            // objects without an enabled component of the four types.
            if (!placed) {
                o.world_transform(p, r, s);
                placed = true;
            }
            if (type == model_type) {
                const auto* m = static_cast<const engine::ModelRenderer*>(c.get());
                Item item;
                item.source = m;
                // The item points into the renderer instead of copying the model, so the frame
                // must not be used after that component is gone.
                item.model = &m->model;
                // Matrices apply from right to left: scale first, then rotation, then translation.
                item.world = glm::translate(glm::mat4(1.0f), p) * glm::mat4_cast(r) *
                             glm::scale(glm::mat4(1.0f), s);
                item.tint = m->tint;
                const bool glows = m->glow == engine::GlowWhen::always ||
                                   (m->glow == engine::GlowWhen::night && frame.night);
                item.emissive = glows ? m->emissive : glm::vec3(0.0f);
                item.casts_shadows = m->casts_shadows;
                item.is_static = m->is_static;
                frame.items.push_back(item);
            } else if (auto* l = dynamic_cast<const engine::Light*>(c.get())) {
                light(*l, p, r);
            } else if (auto* cam = dynamic_cast<const engine::Camera*>(c.get())) {
                camera(*cam, p, r);
            } else if (auto* e = dynamic_cast<engine::ParticleEmitter*>(c.get())) {
                frame.emitters.push_back(
                    {const_cast<engine::ParticleEmitter*>(e), p, r * glm::vec3(0, 0, 1)});
            }
        }
        // Children follow the object's own components, which gives the scene order that the stable
        // sort of views relies on.
        for (const engine::SceneObject* child : o.children()) object(*child);
    }
};

}  // namespace

// Inverse of the camera's placement, without scale. The camera looks along its own +Z but along -Z
// in view space, hence the negated forward row; this mirrors the axes, so triangle winding flips
// as well. With no rotation and a position of (0, 0, -10), the world origin lands at z = -10, ten
// units ahead.
glm::mat4 view_matrix(glm::vec3 position, glm::quat rotation) {
    const glm::vec3 right = rotation * glm::vec3(1, 0, 0), up = rotation * glm::vec3(0, 1, 0),
                    forward = rotation * glm::vec3(0, 0, 1);
    glm::mat4 v(1.0f);
    for (int k = 0; k < 3; ++k) {
        // glm indexes the column first, so these three lines fill rows 0 to 2.
        v[k][0] = right[k];
        v[k][1] = up[k];
        v[k][2] = -forward[k];
    }
    v[3] = glm::vec4(-glm::dot(right, position), -glm::dot(up, position),
                     glm::dot(forward, position), 1.0f);
    return v;
}

Frame extract(const engine::Engine& world, int width, int height, double time, bool night) {
    Frame f;
    f.time = time;
    f.night = night;
    Walk walk{f, std::max(width, 1), std::max(height, 1)};
    for (const engine::SceneObject* root : world.roots()) walk.object(*root);
    std::stable_sort(f.views.begin(), f.views.end(),
                     [](const View& a, const View& b) { return a.depth < b.depth; });
    // The sun: the shadow-casting directional light if there is one, else the first one.
    auto sun = std::find_if(f.lights.begin(), f.lights.end(), [](const LightItem& l) {
        return l.kind == LightItem::directional && l.casts_shadows;
    });
    if (sun == f.lights.end())
        sun = std::find_if(f.lights.begin(), f.lights.end(),
                           [](const LightItem& l) { return l.kind == LightItem::directional; });
    if (sun != f.lights.end()) {
        // Rotating instead of swapping keeps the other lights in scene order: A, B, sun, C becomes
        // sun, A, B, C. When has_sun is set, the sun is therefore the first light.
        std::rotate(f.lights.begin(), sun, sun + 1);
        f.has_sun = true;
    }
    return f;
}

// The planes come out in the space the matrix maps from, so a projection times view matrix gives
// world-space planes.
Frustum::Frustum(const glm::mat4& m) {
    // Rows of the matrix combined, as Gribb and Hartmann describe.
    const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]), r1(m[0][1], m[1][1], m[2][1], m[3][1]),
        r2(m[0][2], m[1][2], m[2][2], m[3][2]), r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    // Each plane is one clip condition: -w <= x gives r3 + r0, and x <= w gives r3 - r0. The order
    // is left, right, bottom, top, near, far, with normals pointing inwards.
    const glm::vec4 p[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    // Dividing by the normal's length makes a plane's result a true distance, which sees_sphere
    // needs to compare it with a radius.
    for (int i = 0; i < 6; ++i) planes[i] = p[i] / glm::length(glm::vec3(p[i]));
}

// At 3 units behind a plane, a radius of 2 is rejected and a radius of 4 passes that plane. A
// sphere outside near a corner of the frustum can still pass, so true means possibly visible.
bool Frustum::sees_sphere(glm::vec3 c, float radius) const {
    for (const glm::vec4& p : planes)
        if (glm::dot(glm::vec3(p), c) + p.w < -radius) return false;
    return true;
}

bool Frustum::sees_box(glm::vec3 min, glm::vec3 max) const {
    for (const glm::vec4& p : planes) {
        // The corner furthest along the plane's normal.
        const glm::vec3 far(p.x >= 0 ? max.x : min.x, p.y >= 0 ? max.y : min.y,
                            p.z >= 0 ? max.z : min.z);
        // If even this corner is behind the plane, the whole box is. For a normal of (1, 0, 0) the
        // corner takes max.x. As with spheres, a box outside near a corner may pass.
        if (glm::dot(glm::vec3(p), far) + p.w < 0) return false;
    }
    return true;
}

}  // namespace render
