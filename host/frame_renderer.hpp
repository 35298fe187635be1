#pragma once
// One picture of the game, in this order: clear, the world through the scene's cameras (the
// 3D scene renderer, with the scope's mask while the sniper gun is zoomed), the interface, and
// over everything the ads on show. It draws with OpenGL ES 3.0 into the framebuffer bound when
// draw() is called; the GL context it was made in must be current for as long as it lives.
#include <filesystem>
#include <glm/vec2.hpp>
#include <vector>

#include "host/ad_overlays.hpp"
#include "host/fonts.hpp"
#include "host/ui_renderer.hpp"
#include "host/ui_tree.hpp"
#include "host/view.hpp"
#include "host/world_renderer.hpp"
#include "render/scene_renderer.hpp"
#include "render/ui_pictures.hpp"

namespace engine {
class Camera;
}

namespace host {

// The camera the picture is taken from: of those rendering, the one of highest depth; among
// equals the main camera, else the first in scene order. Null when none renders.
engine::Camera* viewing_camera(const engine::Engine& world);

class FrameRenderer {
public:
    explicit FrameRenderer(const std::filesystem::path& content);

    // Draws everything; real_time drives what moves by itself (rotors, flashing lights).
    void draw(const engine::Engine& world, glm::vec2 screen, double real_time);

    // What the last picture showed, for input that needs it (taps, aiming).
    const std::vector<UiElement>& elements() const { return elements_; }
    bool scoped() const { return scoped_; }
    int drawn() const { return drawn_; }  // draw calls of the world in the last picture
    const render::RenderStats& scene_stats() const { return scene_.stats(); }
    std::size_t triangles() const { return triangles_; }
    std::size_t draw_calls() const { return draw_calls_; }
    Fonts& fonts() { return fonts_; }
    AdOverlays& ads() { return ads_; }
    // Pictures by name; the 3D renderer hands its cameras' target pictures in here.
    render::Pictures& pictures() { return pictures_; }

private:
    void draw_world(const engine::Engine& world, glm::vec2 screen, const render::FrameInfo& frame);

    Fonts fonts_;
    render::Pictures pictures_;
    Painter painter_;
    render::SceneRenderer scene_;
    UiRenderer ui_;
    AdOverlays ads_;
    std::vector<UiElement> elements_;
    bool scoped_ = false;
    int drawn_ = 0;
    std::size_t triangles_ = 0, draw_calls_ = 0;
};

}  // namespace host
