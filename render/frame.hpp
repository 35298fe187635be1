#pragma once
// What one frame draws, taken from the scene once and then only read: the views (every
// rendering camera, in order of depth), the models, the lights lit now, and the particle
// emitters. No GL in here, so extraction and culling can be checked without a GPU.
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "engine/media/sky_material.hpp"

namespace engine {
class Engine;
class ModelRenderer;
class ParticleEmitter;
}  // namespace engine

namespace render {

struct View {
    glm::mat4 view{1.0f}, projection{1.0f};
    glm::vec3 position{0.0f}, forward{0, 0, 1};
    float near_clip = 0.3f, far_clip = 1000.0f;
    float field_of_view = 60.0f;  // degrees, vertical; 0 when orthographic
    // Pixels of the target: the screen, or the picture when `picture` is set.
    int x = 0, y = 0, width = 1, height = 1;
    int depth = 0;
    std::string picture;
};

struct Item {
    const engine::ModelRenderer* source = nullptr;
    const std::string* model = nullptr;
    glm::mat4 world{1.0f};
    glm::vec3 tint{1.0f}, emissive{0.0f};  // emissive is zero when the glow is off now
    bool casts_shadows = true;
    bool is_static = false;
};

struct LightItem {
    enum Kind { directional, point, spot } kind = point;
    glm::vec3 position{0.0f}, direction{0, 0, 1};  // direction: where it shines
    glm::vec3 color{1.0f};                         // times the intensity
    float range = 10.0f;
    float cos_half_angle = -1.0f;  // spot lights: the cosine of half the cone
    bool casts_shadows = false;
};

struct EmitterItem {
    engine::ParticleEmitter* source = nullptr;
    glm::vec3 position{0.0f}, forward{0, 0, 1};
};

struct Frame {
    std::vector<View> views;
    std::vector<Item> items;
    std::vector<LightItem> lights;  // lit now; the sun (if any) first
    bool has_sun = false;
    std::vector<EmitterItem> emitters;
    bool night = false;
    double time = 0.0;
    const engine::SkyMaterial* sky = nullptr;  // its colours, when the frame has one
};

// Reads the scene: every active object's enabled visual components. `width` and `height` are
// the screen's pixels (a camera's viewport fractions are of that, a picture is that size).
Frame extract(const engine::Engine& world, int width, int height, double time, bool night);

// World to view space for an eye at `position` turned by `rotation`: the eye looks along its
// forward axis (+Z) with its right axis (+X) to the right of the picture, as the game expects.
// That is a mirror of GL's usual right-handed view, so triangles wound counter-clockwise from
// outside arrive clockwise: the passes take clockwise as front facing.
glm::mat4 view_matrix(glm::vec3 position, glm::quat rotation);

// The six planes of a view-projection (inwards, normalised) and tests against them.
struct Frustum {
    glm::vec4 planes[6];
    explicit Frustum(const glm::mat4& view_projection);
    bool sees_sphere(glm::vec3 centre, float radius) const;
    bool sees_box(glm::vec3 min, glm::vec3 max) const;
};

}  // namespace render
