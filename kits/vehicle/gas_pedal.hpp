#pragma once
// The on-screen gas pedal (the `Gasbtn` object of the chase HUD). While `pressed` the
// player vehicle gets full throttle: a finger holds it through press/release, and automatic
// acceleration sets the flag from code so the car drives with no finger on it.
//
// Every pedal that exists counts, shown or not: automatic acceleration must keep driving
// while the HUD layout holding the pedal is switched around.
#include "engine/core/component.hpp"

namespace kits {

class GasPedal : public engine::Component {
public:
    GasPedal();
    ~GasPedal() override;

    bool pressed = false;

    void press() { pressed = true; }
    void release() { pressed = false; }
    void set_pressed(bool on) { pressed = on; }

    // Some pedal of the current engine, on an object not being destroyed, is pressed.
    static bool any_pressed();

    static void describe(engine::Describe<GasPedal>& d) {
        d.field("pressed", &GasPedal::pressed)
            .operation("press", &GasPedal::press)
            .operation("release", &GasPedal::release)
            .operation("set_pressed", &GasPedal::set_pressed);
    }
};

}  // namespace kits
