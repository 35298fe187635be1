/*
 * Turns the state of the world into one finished picture and remembers what it showed. draw()
 * takes the night and quality settings from the scene renderer once and hands them to both world
 * and interface, so the two agree. draw_world() runs between the clear and the interface and
 * decides whether the scope is up. The element list, scope flag and counters describe the latest
 * draw() until the next one.
 */
#include "host/frame_renderer.hpp"

#include <GLES3/gl3.h>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/media/camera.hpp"
#include "engine/media/render_settings.hpp"
#include "kits/vehicle/car_controller.hpp"
#include "kits/vehicle/vehicle_state.hpp"
#include "kits/weapon/sniper_gun.hpp"

namespace host {

namespace {

// An inactive object hides its whole subtree, so the walk stops there. A parent's cameras come
// before its children's, which is the order viewing_camera() falls back on.
void cameras_below(engine::SceneObject& o, std::vector<engine::Camera*>& out) {
    if (!o.active_self()) return;
    for (const auto& c : o.components())
        if (auto* camera = dynamic_cast<engine::Camera*>(c.get()); camera && camera->renders())
            out.push_back(camera);
    for (engine::SceneObject* child : o.children()) cameras_below(*child, out);
}

}  // namespace

engine::Camera* viewing_camera(const engine::Engine& world) {
    std::vector<engine::Camera*> cameras;
    for (engine::SceneObject* root : world.roots()) cameras_below(*root, cameras);
    engine::Camera* best = nullptr;
    for (engine::Camera* c : cameras) {
        // A tie keeps the earlier camera: with depths 0, 1, 1 the second wins, unless the third
        // has the MainCamera tag and the second does not.
        if (!best || c->depth > best->depth ||
            (c->depth == best->depth && c->object()->compare_tag("MainCamera") &&
             !best->object()->compare_tag("MainCamera")))
            best = c;
    }
    return best;
}

// The header declares fonts_ and pictures_ before ui_, so they exist when ui_ takes them. The
// callback captures this, so the object must stay at its address.
FrameRenderer::FrameRenderer(const std::filesystem::path& content)
    : pictures_(content / "pictures"), scene_(content), ui_(fonts_, pictures_) {
    // A briefing screen's Image shows what its camera films.
    pictures_.set_picture_source(
        [this](const std::string& name) { return scene_.texture_for_picture(name); });
    std::string error;
    if (!fonts_.open(error)) engine::log_warning("police-chase: " + error);
    if (!painter_.ready())
        engine::log_error("police-chase: the interface's shader: " + painter_.error());
}

void FrameRenderer::draw(const engine::Engine& world, glm::vec2 screen, double real_time) {
    const render::FrameInfo frame = scene_.frame_info(world);
    WorldLook look;
    look.night = frame.night;
    look.quality = frame.quality;
    look.time = real_time;
    // Taking the counts here discards what earlier drawing left, so the totals read after flush()
    // belong to this picture.
    painter_.take_count();
    painter_.take_draw_calls();
    painter_.begin(screen);

    // The city's ground as the background: beyond its walls there is nothing else to show.
    const Colour sky = look.night ? Colour{36, 38, 58, 255} : Colour{86, 90, 96, 255};
    glClearColor(sky.r / 255.0f, sky.g / 255.0f, sky.b / 255.0f, 1.0f);
    glClearDepthf(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    draw_world(world, screen, frame);

    elements_ = ui_elements(world, screen);
    ui_.draw(world, elements_, screen, look, painter_);
    ads_.draw(screen, real_time, painter_, fonts_);
    painter_.flush();
    triangles_ = painter_.take_count();
    draw_calls_ = painter_.take_draw_calls();
    fonts_.end_frame();
}

// The world through the scene's cameras, then the scope's mask over the gun's view.
void FrameRenderer::draw_world(const engine::Engine& world, glm::vec2 screen,
                               const render::FrameInfo& frame) {
    scoped_ = false;
    engine::Camera* camera = viewing_camera(world);
    // A zoomed gun counts only while the picture is taken through its own camera; under another
    // viewing camera no mask is drawn.
    if (kits::SniperGun* gun = kits::SniperGun::active();
        camera && gun && gun->active_and_enabled() && gun->camera.get() == camera) {
        scoped_ = gun->zooming;
    }
    scene_.draw(world, static_cast<int>(screen.x), static_cast<int>(screen.y), frame);
    drawn_ = scene_.stats().draw_calls;
    if (scoped_) {
        const kits::SniperGun* gun = kits::SniperGun::active();
        ui_.draw_scope(screen, gun->clamped_zoom_index(), gun->zoom_steps(), painter_);
    }
}

}  // namespace host
