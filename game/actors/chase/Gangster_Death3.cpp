/*
 * Takes a biker from crash to removal, either after a ram (0.45 s) or after a fatal shot (1.25 s).
 * The catch is counted when the crash starts, not when the biker goes, and the flag set first in
 * both crash calls keeps a later call from counting or scheduling again. Police_Controller finds
 * this handler through the static instance.
 */
#include "game/actors/chase/Gangster_Death3.hpp"

#include "engine/core/registry.hpp"
#include "game/actors/chase/Police_Controller.hpp"
#include "game/actors/chase/crash_steps.hpp"

namespace crash = game::chase::crash;

engine::ComponentRef<Gangster_Death3> Gangster_Death3::instance;

void Gangster_Death3::on_create() {
    instance = this;
}

void Gangster_Death3::crash_bike() {
    if (brought_down_) return;
    brought_down_ = true;
    crash::start(*this, Crash);
    crash::count_catch();
    schedule("Bike_Destroy", 0.45);
}

void Gangster_Death3::crash_bike_after_Bullet() {
    if (brought_down_) return;
    brought_down_ = true;
    crash::start(*this, Crash);
    schedule("Bike_Destroy_after_Bullet", 1.25);
    crash::count_catch();
}

// Ends the ram path. Clearing bike_hit here is what lets Police_Controller::arrest get past its
// first check again.
void Gangster_Death3::Bike_Destroy() {
    crash::remove_icon(*this);
    Police_Controller::bike_hit = false;  // the police car may arrest again
    crash::destroy_biker(*this);
}

void Gangster_Death3::Bike_Destroy_after_Bullet() {
    crash::remove_icon(*this);
    crash::destroy_biker(*this);
}

// The static handle is shared by all components of this class, so it is emptied through the
// registered reset.
void Gangster_Death3::reset_statics() {
    instance = nullptr;
}

void Gangster_Death3::describe(engine::Describe<Gangster_Death3>& d) {
    d.static_field("instance", &Gangster_Death3::instance)
        .field("Crash", &Gangster_Death3::Crash)
        .property("brought_down", &Gangster_Death3::brought_down)
        .operation("crash_bike", &Gangster_Death3::crash_bike)
        .operation("crash_bike_after_Bullet", &Gangster_Death3::crash_bike_after_Bullet)
        .operation("Bike_Destroy", &Gangster_Death3::Bike_Destroy)
        .operation("Bike_Destroy_after_Bullet", &Gangster_Death3::Bike_Destroy_after_Bullet)
        .reset(&Gangster_Death3::reset_statics);
}
