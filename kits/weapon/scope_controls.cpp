/*
 * Turns button presses and drags into calls on whichever gun SniperGun::active() returns at that
 * moment, so no gun is stored here. A drag becomes a change of yaw and pitch that is written back
 * as a direction. The overlay is driven separately, by comparing it with the gun's zoom state each
 * late frame.
 */
#include "kits/weapon/scope_controls.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "kits/weapon/sniper_gun.hpp"

namespace kits {

namespace {

constexpr float kHighest = 80.0f;  // degrees above the horizon the aim may go
constexpr float kLowest = 89.0f;   // and below it: nearly straight down

SniperGun* gun_in_use(const char* what) {
    SniperGun* gun = SniperGun::active();
    if (!gun) engine::log_warning(std::string("ScopeControls: ") + what + ": no sniper gun in use");
    return gun;
}

}  // namespace

void ScopeControls::Fire() {
    if (SniperGun* gun = gun_in_use("Fire")) gun->fire();
}

void ScopeControls::ZoomIn() {
    SniperGun* gun = gun_in_use("ZoomIn");
    if (!gun || gun->zooming) return;
    // Zooming turns the camera onto the aim, so the aim takes the camera's direction first;
    // otherwise the view would jump to the old aim.
    if (engine::Camera* view = gun->camera.get()) gun->aim_along(view->object()->forward());
    gun->set_zooming(true);
}

void ScopeControls::ZoomOut() {
    if (SniperGun* gun = gun_in_use("ZoomOut")) gun->set_zooming(false);
}

void ScopeControls::ToggleZoom() {
    SniperGun* gun = gun_in_use("ToggleZoom");
    if (!gun) return;
    if (gun->zooming)
        ZoomOut();
    else
        ZoomIn();
}

void ScopeControls::turn(float dx, float dy) {
    SniperGun* gun = SniperGun::active();
    if (!gun) return;
    // Zoomed in, a pixel covers less of the view, so the aim moves finer.
    const float scale =
        degreesPerPixel * gun->field_of_view() / std::max(1.0f, gun->normalFieldOfView);
    const glm::vec3 d = gun->aimDirection;
    // Yaw is 0 along +Z and grows towards +X. At the default settings a 100 pixel drag turns 10
    // degrees unzoomed, but about 1.2 at a 7 degree field of view.
    float yaw = glm::degrees(std::atan2(d.x, d.z));
    float pitch = glm::degrees(std::asin(std::clamp(-d.y, -1.0f, 1.0f)));  // down is positive
    yaw += dx * scale;
    // Both limits stop short of vertical, where yaw can no longer be read back from the direction.
    // A pitch of -75 dragged up by 10 degrees stops at -80.
    pitch = std::clamp(pitch - dy * scale, -kHighest, kLowest);
    const float y = glm::radians(yaw), p = glm::radians(pitch);
    gun->aim_along({std::sin(y) * std::cos(p), -std::sin(p), std::cos(y) * std::cos(p)});
}

void ScopeControls::on_late_frame() {
    engine::SceneObject* shown = overlay.get();
    if (!shown) return;
    const SniperGun* gun = SniperGun::active();
    const bool on = gun && gun->zooming;
    if (shown->active_self() != on) shown->set_active(on);
}

void ScopeControls::describe(engine::Describe<ScopeControls>& d) {
    d.field("overlay", &ScopeControls::overlay)
        .field("degreesPerPixel", &ScopeControls::degreesPerPixel)
        .operation("Fire", &ScopeControls::Fire)
        .operation("ZoomIn", &ScopeControls::ZoomIn)
        .operation("ZoomOut", &ScopeControls::ZoomOut)
        .operation("ToggleZoom", &ScopeControls::ToggleZoom);
}

}  // namespace kits
