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
        if (!best || c->depth > best->depth ||
            (c->depth == best->depth && c->object()->compare_tag("MainCamera") &&
             !best->object()->compare_tag("MainCamera")))
            best = c;
    }
    return best;
}

FrameRenderer::FrameRenderer(const std::filesystem::path& content)
    : pictures_(content / "pictures"), ui_(fonts_, pictures_) {
    std::string error;
    if (!fonts_.open(error)) engine::log_warning("police-chase: " + error);
    if (!painter_.ready())
        engine::log_error("police-chase: the interface's shader: " + painter_.error());
}

void FrameRenderer::draw(const engine::Engine& world, glm::vec2 screen, double real_time) {
    WorldLook look;
    look.night = is_night(world);
    look.quality = engine::quality_level();
    look.time = real_time;
    painter_.take_count();
    painter_.take_draw_calls();
    painter_.begin(screen);

    // The city's ground as the background: beyond its walls there is nothing else to show.
    const Colour sky = look.night ? Colour{36, 38, 58, 255} : Colour{86, 90, 96, 255};
    glClearColor(sky.r / 255.0f, sky.g / 255.0f, sky.b / 255.0f, 1.0f);
    glClearDepthf(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    draw_world(world, screen, look);

    elements_ = ui_elements(world, screen);
    ui_.draw(world, elements_, screen, look, painter_);
    ads_.draw(screen, real_time, painter_, fonts_);
    painter_.flush();
    triangles_ = painter_.take_count();
    draw_calls_ = painter_.take_draw_calls();
    fonts_.end_frame();
}

// The world through the camera in use. For now it is the map from above; the 3D scene
// renderer takes this place.
void FrameRenderer::draw_world(const engine::Engine& world, glm::vec2 screen,
                               const WorldLook& look) {
    scoped_ = false;
    drawn_ = 0;
    engine::Camera* camera = viewing_camera(world);
    if (!camera) return;
    view_ = view_from_camera(*camera->object(), camera->field_of_view, screen);
    // Driving, the view from above follows the car the player drives.
    if (const kits::CarController* car = kits::vehicle::player())
        view_ = view_following(*car->object(), camera->field_of_view, screen);
    // Looking through the sniper gun, the middle of the screen is where the round goes.
    if (kits::SniperGun* gun = kits::SniperGun::active();
        gun && gun->active_and_enabled() && gun->camera.get() == camera) {
        const glm::vec3 aim = ground_focus(gun->aim_origin(), gun->aimDirection, 3000.0f);
        view_.centre = {aim.x, aim.z};
        scoped_ = gun->zooming;
    }
    // The one line the 3D scene renderer replaces: it draws the world through the camera.
    drawn_ = world_.draw(world, view_, look, painter_);
    painter_.flush();
    if (scoped_) {
        const kits::SniperGun* gun = kits::SniperGun::active();
        ui_.draw_scope(screen, gun->clamped_zoom_index(), gun->zoom_steps(), painter_);
    }
}

}  // namespace host
