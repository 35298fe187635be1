/*
 * Handles the crash of the biker that Police_Controller looks up under the demobike tag. A ram or
 * a fatal shot sets the shared flag, starts the crash and counts the catch; a scheduled operation
 * then removes the icon and the biker. Only the ram's removal touches the police car's state,
 * since only an arrest sets it.
 */
#include "game/actors/chase/Gangster_DeathDemo.hpp"

#include "engine/core/registry.hpp"
#include "game/actors/chase/Police_Controller.hpp"
#include "game/actors/chase/crash_steps.hpp"

namespace crash = game::chase::crash;

engine::ComponentRef<Gangster_DeathDemo> Gangster_DeathDemo::instance;

void Gangster_DeathDemo::on_create() {
    instance = this;
}

// Police_Controller::arrest tests brought_down before calling this, so a biker already shot starts
// no arrest scene.
void Gangster_DeathDemo::crash_bike() {
    if (brought_down_) return;
    brought_down_ = true;
    crash::start(*this, Crash);
    crash::count_catch();
    schedule("Bike_Destroy", 0.45);
}

void Gangster_DeathDemo::crash_bike_after_Bullet() {
    if (brought_down_) return;
    brought_down_ = true;
    crash::start(*this, Crash);
    // A shot biker stays 1.25 s, against 0.45 s after a ram.
    schedule("Bike_Destroy_after_Bullet", 1.25);
    crash::count_catch();
}

void Gangster_DeathDemo::Bike_Destroy() {
    crash::remove_icon(*this);
    Police_Controller::bike_hit = false;  // the police car may arrest again
    crash::destroy_biker(*this);
}

void Gangster_DeathDemo::Bike_Destroy_after_Bullet() {
    crash::remove_icon(*this);
    crash::destroy_biker(*this);
}

void Gangster_DeathDemo::reset_statics() {
    instance = nullptr;
}

void Gangster_DeathDemo::describe(engine::Describe<Gangster_DeathDemo>& d) {
    d.static_field("instance", &Gangster_DeathDemo::instance)
        .field("Crash", &Gangster_DeathDemo::Crash)
        .property("brought_down", &Gangster_DeathDemo::brought_down)
        .operation("crash_bike", &Gangster_DeathDemo::crash_bike)
        .operation("crash_bike_after_Bullet", &Gangster_DeathDemo::crash_bike_after_Bullet)
        .operation("Bike_Destroy", &Gangster_DeathDemo::Bike_Destroy)
        .operation("Bike_Destroy_after_Bullet", &Gangster_DeathDemo::Bike_Destroy_after_Bullet)
        .reset(&Gangster_DeathDemo::reset_statics);
}
