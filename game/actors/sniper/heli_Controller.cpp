/*
 * Runs the helicopter's hold as a chain of scheduled calls in which heli_Pause leads to
 * heli_Resume and that to change_Helistop. The static heli_stop both locks out further presses and
 * is the state the director is asked to check whenever the chain changes it.
 */
#include "game/actors/sniper/heli_Controller.hpp"

#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/media/animator.hpp"
#include "game/mission/GameManager.hpp"

engine::ComponentRef<heli_Controller> heli_Controller::instance;
bool heli_Controller::heli_stop = false;

namespace {
constexpr double hold_seconds = 10.0;
constexpr double rearm_seconds = 15.0;

void refresh_button() {
    if (GameManager* director = GameManager::instance.get()) director->Check_Heli_Stop();
}
}  // namespace

void heli_Controller::on_create() {
    instance = this;
}

void heli_Controller::on_start() {
    // The flag is static and outlives any one controller, so a hold left over from an earlier one
    // is cleared here.
    heli_stop = false;
}

void heli_Controller::heli_Pause() {
    // Without this, a press 12 s into the lock would halt the resumed flight again and start a
    // second, overlapping chain.
    if (heli_stop) return;
    heli_stop = true;
    set_flight(false);  // the helicopter hovers where the animation left it
    // Comes after the flag is set, so the director's check finds the new value.
    refresh_button();
    schedule("heli_Resume", hold_seconds);
}

void heli_Controller::heli_Resume() {
    set_flight(true);
    schedule("change_Helistop", rearm_seconds);
}

void heli_Controller::change_Helistop() {
    if (!heli_stop) return;
    heli_stop = false;
    refresh_button();
}

void heli_Controller::set_flight(bool on) {
    if (auto* flight = object()->get_component<engine::Animator>()) flight->set_enabled(on);
}

void heli_Controller::reset_statics() {
    instance = nullptr;
    heli_stop = false;
}

void heli_Controller::describe(engine::Describe<heli_Controller>& d) {
    d.static_field("instance", &heli_Controller::instance)
        .static_field("heli_stop", &heli_Controller::heli_stop)
        .operation("heli_Pause", &heli_Controller::heli_Pause)
        .operation("heli_Resume", &heli_Controller::heli_Resume)
        .operation("change_Helistop", &heli_Controller::change_Helistop)
        .reset(&heli_Controller::reset_statics);
}
