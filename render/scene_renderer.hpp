#pragma once
// The scene renderer: draws an engine's scene through its cameras from its visual components
// (ModelRenderer, Light, ParticleEmitter, Camera), on OpenGL ES 3.0 / WebGL 2. It knows no game:
// what to draw comes only from those components and the frame's settings.
//
// How a host uses it, once a GLES 3 context is current:
//
//     render::SceneRenderer renderer(content_dir);          // after the context is made
//     ...each frame:
//     renderer.draw(engine, width, height, renderer.frame_info(engine));
//     // then draw the interface on top; an Image showing a camera's target picture takes
//     // renderer.texture_for_picture(name) (0 until that camera has drawn).
//
// draw() renders into the framebuffer bound when it is called (the screen), every rendering
// camera in order of depth into its viewport, or into its target picture. It leaves blending,
// depth testing and face culling off, no program or vertex array bound, that framebuffer bound
// and the viewport over the whole screen, so the interface can draw straight after.
//
// Quality (FrameInfo::quality, 0 to 2) changes real costs: 0 draws no shadows and no particles,
// two point or spot lights a model instead of four, static batches further than 120 m drawn as
// boxes (see far_box), at half the screen's width and height, scaled up; 1 a 1024 shadow map
// with one filtered tap, up to 1,000 particles, boxes from 200 m, at three quarters of the
// size; 2 a 2048 map with a 3x3 filter, up to 4,000 particles, boxes from 320 m, at full size
// with 4x multisampling (when the context allows). A host whose
// screen is multisampled already gets neither the smaller buffer nor the multisampling.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/media/sky_material.hpp"
#include "render/gl.hpp"

namespace engine {
class Engine;
}

namespace render {

struct FrameInfo {
    double time = 0.0;   // game time, seconds: flashing lights and particles follow it
    bool night = false;  // night lights and glowing parts (and the night sky, without `sky`)
    int quality = 1;     // 0..2
    // The sky material's colours, ambient light and stars; without one, a day or night sky of
    // the renderer's own.
    const engine::SkyMaterial* sky = nullptr;
};

// What the last draw() cost.
struct RenderStats {
    int draw_calls = 0;
    long long triangles = 0;
    int views = 0;
    int batches_drawn = 0, loose_drawn = 0, culled = 0;
    int particles = 0;
    double build_ms = 0.0;   // CPU: reading the scene, culling and sorting (no GL calls)
    double submit_ms = 0.0;  // wall time of all of draw(), GL calls and the driver included
    // CPU time the calling thread spent in draw(), the driver's share on it included but not its
    // waits (a software rasteriser's own threads are not counted).
    double cpu_ms = 0.0;
};

class SceneRenderer {
public:
    explicit SceneRenderer(const std::filesystem::path& content_dir);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    void draw(const engine::Engine& world, int width, int height, const FrameInfo& info);

    // The frame as the engine has it: its game time, its quality level, and the sky material
    // the render settings name (content/skies/<name>.json, read once a name), which says
    // whether it is night.
    FrameInfo frame_info(const engine::Engine& world);

    // The colour texture a camera with this target picture draws into; 0 when none has yet.
    GLuint texture_for_picture(const std::string& name) const;

    const RenderStats& stats() const { return stats_; }
    // False when the shaders could not be built (already logged); draw() then clears only.
    bool ready() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    RenderStats stats_;
};

}  // namespace render
