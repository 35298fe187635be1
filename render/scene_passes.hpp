#pragma once
// The renderer's insides, shared by its two files: scene_renderer.cpp runs a frame (targets,
// multisampling, views) and scene_passes.cpp holds the passes. Each view first becomes a plain
// draw list (culled, each entry with its nearest lights), then the passes submit it.
#include <array>
#include <glm/mat3x3.hpp>
#include <map>
#include <vector>

#include "render/frame.hpp"
#include "render/model_cache.hpp"
#include "render/particles.hpp"
#include "render/scene_renderer.hpp"
#include "render/static_batches.hpp"

namespace render {

struct Draw {
    const GpuMesh* mesh;
    glm::mat4 model;
    glm::mat3 normal;
    glm::vec3 tint, emissive;
    bool casts_shadows;
    int light_count;
    std::array<int, 4> lights;
    std::size_t triangles;
    glm::vec3 centre;  // world, for picking lights and the shadow pass's culling
    float radius;
};

struct Environment {
    glm::vec3 zenith, horizon, sky_ambient, ground_ambient, fog;
    glm::vec3 sun_direction{0, 1, 0}, sun_color{0.0f};  // towards the sun
    float stars = 0.0f;
};

struct Target {
    gl::Framebuffer fbo;
    gl::Texture color;          // a picture's colour
    gl::Renderbuffer color_rb;  // the screen buffer's colour
    gl::Renderbuffer depth;
    int width = 0, height = 0, samples = 0;
};

struct SceneRenderer::Impl {
    explicit Impl(const std::filesystem::path& content);

    ModelCache models;
    std::filesystem::path content;
    engine::SkyMaterial sky_material;  // the one the render settings name, read once a name
    std::string sky_name;
    bool sky_loaded = false;
    StaticBatches statics;
    Particles particles;
    gl::Program lit, sky, shadow, particle;
    gl::VertexArray empty_vao, particle_vao;
    gl::Buffer particle_buffer;
    gl::Texture shadow_map;
    gl::Framebuffer shadow_fbo;
    int shadow_size = 0;
    std::map<std::string, Target> pictures;
    Target buffer;                           // the screen's views, smaller or multisampled
    bool buffer_failed[2] = {false, false};  // the smaller one, the multisampled one
    std::size_t soft_particles = 0, bright_particles = 0;

    // Filled per frame and per view.
    std::vector<const Item*> loose;
    std::vector<Draw> draws;
    std::vector<int> view_lights;  // indices into the frame's lights
    int lights_per_draw = 4;       // point and spot lights; fewer at quality 0
    float far_distance = 1e30f;    // metres to a batch beyond which its far version is drawn
    RenderStats* stats = nullptr;

    void make_draws(const Frame& f, const View& v, const glm::mat4& view_projection);
    void pick_lights(const Frame& f, Draw& d) const;
    // Renders the sun's depth for this view; returns world to shadow-map matrix.
    glm::mat4 shadow_pass(const Frame& f, const View& v, int quality);
    void opaque_pass(const Frame& f, const View& v, const Environment& env, const glm::mat4& vp,
                     const glm::mat4& shadow_matrix, int quality);
    void sky_pass(const View& v, const Environment& env, const glm::mat4& vp);
    void upload_particles();
    void particle_pass(const View& v, const glm::mat4& vp);
    void count(std::size_t triangles) {
        ++stats->draw_calls;
        stats->triangles += static_cast<long long>(triangles);
    }
};

Environment environment_for(const Frame& f);
void ensure_target(Target& t, int width, int height, bool texture, int samples);

}  // namespace render
