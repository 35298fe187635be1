/*
 * Keeps aim and zoom in fields and pushes them to the camera through apply_view, which clamps the
 * index, sets the field of view and then turns the camera. The zoom setters call it at once, and
 * on_late_frame repeats it to pick up fields written directly. Enabled guns also sit in a
 * process-wide list, which active() searches before falling back to the scene.
 */
#include "kits/weapon/sniper_gun.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "kits/sniper/sniper_round.hpp"

namespace kits {

namespace {

// Guns in the order they were enabled; the first is the active one.
std::vector<engine::ComponentRef<SniperGun>>& enabled_guns() {
    static std::vector<engine::ComponentRef<SniperGun>> guns;
    return guns;
}

}  // namespace

void SniperGun::aim_along(glm::vec3 direction) {
    const float length = glm::length(direction);
    // Unit length matters to the callers: fire multiplies the aim by muzzleSpeed, and follow_aim
    // builds a rotation from it. The threshold also avoids a division by zero.
    if (length > 1e-6f) aimDirection = direction / length;
}

void SniperGun::aim_at(glm::vec3 world_point) {
    aim_along(world_point - aim_origin());
}

bool SniperGun::aim_at_screen(float x, float y, float aspect) {
    engine::Camera* view = camera.get();
    if (!view) return false;
    // A pinhole through the camera's current field of view; the camera looks along +Z.
    const float tan_half = std::tan(glm::radians(view->field_of_view) * 0.5f);
    // The screen centre gives (0, 0, 1). With a 60 degree field and a 16:9 aspect, x = 1 and y =
    // 0.5 give about (1.03, 0, 1), some 46 degrees to the right.
    const glm::vec3 local((2.0f * x - 1.0f) * tan_half * aspect, (2.0f * y - 1.0f) * tan_half,
                          1.0f);
    aim_along(view->object()->rotation() * local);
    return true;
}

glm::vec3 SniperGun::aim_origin() const {
    return object()->position();
}

SniperRound* SniperGun::fire(bool finishing_shot) {
    engine::Engine* world = engine();
    if (!world) return nullptr;
    ++roundsFired;
    if (muzzleFlash) muzzleFlash->Emit(0);
    SniperRound* round = SniperRound::launch(*world, aim_origin(), aimDirection * muzzleSpeed,
                                             object(), damage, finishing_shot);
    round->impact = impactPuff;
    return round;
}

void SniperGun::SetZoomIndex(int index) {
    zoomIndex = index;
    apply_view();
}

void SniperGun::set_zooming(bool on) {
    zooming = on;
    apply_view();
}

int SniperGun::clamped_zoom_index() const {
    if (fieldsOfView.empty()) return 0;
    return std::clamp(zoomIndex, 0, zoom_steps() - 1);
}

float SniperGun::field_of_view() const {
    if (!zooming || fieldsOfView.empty()) return normalFieldOfView;
    return fieldsOfView[static_cast<std::size_t>(clamped_zoom_index())];
}

void SniperGun::apply_view() {
    // The clamped value is stored back, so readers of the field see the step in use: 9 becomes 5
    // with six steps, and an empty list gives 0.
    zoomIndex = clamped_zoom_index();
    if (engine::Camera* view = camera.get()) view->field_of_view = field_of_view();
    follow_aim();
}

void SniperGun::follow_aim() {
    engine::Camera* view = camera.get();
    if (!view) return;
    engine::SceneObject* eye = view->object();
    if (zooming) {
        // Saved only on the first pass through the scope. Later passes would find the aim's
        // rotation here and lose the one to restore. It is kept relative to the parent, so a
        // parent that turns meanwhile still carries the camera on leaving.
        if (!turned_) own_rotation_ = eye->local_rotation();
        turned_ = true;
        // Level with the world's up, so the scope never rolls.
        const glm::vec3 up =
            std::abs(aimDirection.y) > 0.999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
        // The up vector changes to +Z within about 2.6 degrees of vertical, because a look
        // rotation is undefined when up and aim are parallel.
        eye->set_rotation(glm::quatLookAtLH(aimDirection, up));
    } else if (turned_) {
        // Restored once; after that the camera's rotation is left alone until the next zoom.
        eye->set_local_rotation(own_rotation_);
        turned_ = false;
    }
}

// Entries that are gone or not enabled are passed over here, not removed; on_enable and on_disable
// do the removing.
SniperGun* SniperGun::active() {
    for (const auto& gun : enabled_guns())
        if (SniperGun* g = gun.get(); g && g->active_and_enabled()) return g;
    engine::Engine* world = engine::Engine::current();
    return world ? world->find_component<SniperGun>() : nullptr;
}

void SniperGun::on_enable() {
    if (fieldsOfView.empty())
        engine::log_error("SniperGun on " + object()->name() +
                          ": fieldsOfView is empty, so the scope cannot zoom");
    auto& guns = enabled_guns();
    std::erase_if(guns, [](const auto& g) { return !g; });
    // A new gun goes to the end, so it does not displace an earlier one. With A then B enabled, A
    // is active; disabling A and enabling it again leaves B active.
    guns.emplace_back(this);
    apply_view();
}

void SniperGun::on_disable() {
    std::erase_if(enabled_guns(), [this](const auto& g) { return !g || g.get() == this; });
}

void SniperGun::on_late_frame() {
    apply_view();
}

void SniperGun::reset_statics() {
    enabled_guns().clear();
}

void SniperGun::describe(engine::Describe<SniperGun>& d) {
    d.field("zooming", &SniperGun::zooming)
        .field("zoomIndex", &SniperGun::zoomIndex)
        .field("fieldsOfView", &SniperGun::fieldsOfView)
        .field("normalFieldOfView", &SniperGun::normalFieldOfView)
        .field("camera", &SniperGun::camera)
        .field("muzzleFlash", &SniperGun::muzzleFlash)
        .field("impactPuff", &SniperGun::impactPuff)
        .field("aimDirection", &SniperGun::aimDirection)
        .field("muzzleSpeed", &SniperGun::muzzleSpeed)
        .field("damage", &SniperGun::damage)
        .field("roundsFired", &SniperGun::roundsFired)
        .operation("Fire", &SniperGun::Fire)
        .operation("ZoomIn", &SniperGun::ZoomIn)
        .operation("ZoomOut", &SniperGun::ZoomOut)
        .operation("ToggleZoom", &SniperGun::ToggleZoom)
        .operation("SetZoomIndex", &SniperGun::SetZoomIndex)
        // Each sniper level carries its own gun: by name, "the gun" is the one in use.
        .instance_getter(&SniperGun::active)
        .reset(&SniperGun::reset_statics);
}

}  // namespace kits
