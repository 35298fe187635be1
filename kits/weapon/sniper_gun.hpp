#pragma once
// The helicopter's sniper gun. It keeps an aim direction (set along a direction, towards a
// world point, or through a point on the screen of the camera it drives) from an aim origin,
// its own object; fires kit rounds along it; and zooms: while `zooming` the camera shows the
// field of view that `zoomIndex` picks from `fieldsOfView`, otherwise `normalFieldOfView`.
// `zoomIndex` is a plain field others write (the scope's zoom slider); the gun clamps it into
// range every late frame, so a write from anywhere lands on a valid step.
// Through the scope the view is the gun's: while zooming, the driven camera looks along the
// aim; on leaving the scope it turns back to the way it was set.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/media/camera.hpp"
#include "engine/media/particle_emitter.hpp"

namespace kits {

class SniperRound;

class SniperGun : public engine::Component {
public:
    bool zooming = false;
    int zoomIndex = 0;
    // Widest to narrowest, one per zoom step.
    std::vector<float> fieldsOfView = {40.0f, 30.0f, 22.0f, 16.0f, 11.0f, 7.0f};
    float normalFieldOfView = 60.0f;
    engine::ComponentRef<engine::Camera> camera;  // the view it drives
    glm::vec3 aimDirection{0.0f, 0.0f, 1.0f};     // world, unit
    float muzzleSpeed = 800.0f;                   // m/s
    float damage = 100.0f;
    int roundsFired = 0;
    // What a shot looks like, when the scene gives them: a flash at the muzzle as the round
    // leaves and a puff where it lands. Each round also trails a tracer of its own.
    engine::ComponentRef<engine::ParticleEmitter> muzzleFlash;
    engine::ComponentRef<engine::ParticleEmitter> impactPuff;

    // Aiming. A zero direction keeps the last aim.
    void aim_along(glm::vec3 direction);
    void aim_at(glm::vec3 world_point);
    // Through a screen point of the driven camera: x and y in [0, 1] from the bottom left,
    // aspect = width / height. False (aim kept) without a camera.
    bool aim_at_screen(float x, float y, float aspect);
    glm::vec3 aim_origin() const;

    // Fires one round along the aim; a finishing shot rides the bullet camera when it is on.
    SniperRound* fire(bool finishing_shot = false);
    void Fire() { fire(); }

    void ZoomIn() { set_zooming(true); }
    void ZoomOut() { set_zooming(false); }
    void ToggleZoom() { set_zooming(!zooming); }
    void SetZoomIndex(int index);
    void set_zooming(bool on);

    int clamped_zoom_index() const;
    float field_of_view() const;  // what the camera should show now
    int zoom_steps() const { return static_cast<int>(fieldsOfView.size()); }

    // The gun the console and the scope mean: the first one enabled that still is, else the
    // first in the scene.
    static SniperGun* active();

    void on_enable() override;
    void on_disable() override;
    void on_late_frame() override;

    static void describe(engine::Describe<SniperGun>& d);
    static void reset_statics();

private:
    void apply_view();
    void follow_aim();

    bool turned_ = false;  // the camera looks along the aim, its own rotation kept below
    glm::quat own_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace kits
