/*
 * Brings a biker down in two stages: a crash call starts the crash and counts the catch at once,
 * and a call scheduled by name then removes the icon and the biker. Both crash calls share one
 * flag, so whichever comes first fixes the delay and the removal method.
 */
#include "game/actors/chase/Gangster_Death.hpp"

#include "engine/core/registry.hpp"
#include "game/actors/chase/Police_Controller.hpp"
#include "game/actors/chase/crash_steps.hpp"

namespace crash = game::chase::crash;

engine::ComponentRef<Gangster_Death> Gangster_Death::instance;

void Gangster_Death::on_create() {
    instance = this;
}

void Gangster_Death::crash_bike() {
    if (brought_down_) return;
    brought_down_ = true;
    crash::start(*this, Crash);
    crash::count_catch();
    // The string has to match the operation name registered in describe.
    schedule("Bike_Destroy", 0.45);
}

void Gangster_Death::crash_bike_after_Bullet() {
    if (brought_down_) return;
    brought_down_ = true;
    crash::start(*this, Crash);
    schedule("Bike_Destroy_after_Bullet", 1.25);
    crash::count_catch();
}

void Gangster_Death::Bike_Destroy() {
    crash::remove_icon(*this);
    Police_Controller::bike_hit = false;  // the police car may arrest again
    crash::destroy_biker(*this);
}

// Leaves bike_hit alone: a shot never sets it, and an arrest elsewhere may be holding it.
void Gangster_Death::Bike_Destroy_after_Bullet() {
    crash::remove_icon(*this);
    crash::destroy_biker(*this);
}

void Gangster_Death::reset_statics() {
    instance = nullptr;
}

void Gangster_Death::describe(engine::Describe<Gangster_Death>& d) {
    d.static_field("instance", &Gangster_Death::instance)
        .field("Crash", &Gangster_Death::Crash)
        .property("brought_down", &Gangster_Death::brought_down)
        .operation("crash_bike", &Gangster_Death::crash_bike)
        .operation("crash_bike_after_Bullet", &Gangster_Death::crash_bike_after_Bullet)
        .operation("Bike_Destroy", &Gangster_Death::Bike_Destroy)
        .operation("Bike_Destroy_after_Bullet", &Gangster_Death::Bike_Destroy_after_Bullet)
        .reset(&Gangster_Death::reset_statics);
}
