/*
 * Passes state both ways each frame between the slider and the active sniper gun: the gun's
 * zooming shows or hides the slider, and the slider's position sets the gun's zoomIndex.
 */
#include "game/camera/zoom_in_out.hpp"

#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "kits/weapon/sniper_gun.hpp"

namespace {
constexpr int top_step = 5;
}

void zoom_in_out::on_start() {
    if (zoomer) zoomer->set_value(0.0f);
}

void zoom_in_out::on_frame() {
    kits::SniperGun* gun = kits::SniperGun::active();
    if (!zoomer || !gun) return;
    zoomer->object()->set_active(gun->zooming);
    const float position = zoomer->value;
    // Exact comparison works because small whole numbers are exact in a float: 3.0 sets value to
    // 3, while 2.4 matches no step.
    for (int step = 0; step <= top_step; ++step) {
        if (position == static_cast<float>(step)) {
            value = step;
            break;
        }
    }
    gun->zoomIndex = value;
}

void zoom_in_out::describe(engine::Describe<zoom_in_out>& d) {
    d.field("zoomer", &zoom_in_out::zoomer).field("value", &zoom_in_out::value);
}
