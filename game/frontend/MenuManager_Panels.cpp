// The main menu's level panels (through the ladders: the level buttons' loading and the way
// back to the stores) and the environment panel that sits between a level and the loading
// panel.
#include "engine/core/object.hpp"
#include "engine/store/progress_store.hpp"
#include "game/core/Keys.hpp"
#include "game/core/Modes.hpp"
#include "game/frontend/MenuManager.hpp"
#include "game/monetisation/AllAdsFunctions.hpp"

namespace {

int stored(std::string_view key) {
    return engine::store().get_int(key);
}

}  // namespace

// ---- level buttons -----------------------------------------------------------------------------

void MenuManager::load_level(int code, int lvl) {
    // The four loaders below differ only in the mode code they pass, so the banner swap, the
    // backdrop and the loading panel are kept here for all of them.
    call_ads(&AllAdsFunctions::hidebaraBanner);
    call_ads(&AllAdsFunctions::showRectangle);
    ladders().choose_level(code, lvl);
    // The day backdrop behind the loading panel, whatever the chosen mode's environment.
    day_environment();
    loading->set_active(true);
}

void MenuManager::load_Simulation(int lvl) {
    load_level(game::mode::chase_day, lvl);
}
void MenuManager::load_SimulationNight(int lvl) {
    load_level(game::mode::chase_night, lvl);
}
void MenuManager::load_Shooting(int lvl) {
    load_level(game::mode::sniper_day, lvl);
}
void MenuManager::load_Shooting_night(int lvl) {
    load_level(game::mode::sniper_night, lvl);
}

void MenuManager::simulation_back() {
    // The store comes up first, then the ladders are given just the two chase codes, so this way
    // back names no sniper mode.
    show_car_store();
    ladders().show_stored_panel(false, {game::mode::chase_day, game::mode::chase_night});
}

void MenuManager::shooting_back() {
    show_heli_store();
    ladders().show_stored_panel(false, {game::mode::sniper_day, game::mode::sniper_night});
}

// ---- environment panel -------------------------------------------------------------------------

void MenuManager::day_environment() {
    // Day is free to play, so Lets_Play is shown without asking the store, and the lock and price
    // from a look at night go away.
    set_sky(0);
    day_view->set_active(true);
    Lets_Play->set_active(true);
    night_view_lock->set_active(false);
    price_night->set_active(false);
}

void MenuManager::night_environment() {
    // The night view appears even while locked; only Lets_Play depends on the purchase.
    night_unlock_check();
    set_sky(1);
    night_view->set_active(true);
    day_view->set_active(false);
    Lets_Play->set_active(stored(game::keys::Night_Unlock) == 1);
}

void MenuManager::night_unlock_check() {
    // Any value other than 1 counts as not bought, which shows the lock, price and hints together
    // and hides Lets_Play.
    const bool open = stored(game::keys::Night_Unlock) == 1;
    Lets_Play->set_active(open);
    night_view_lock->set_active(!open);
    price_night->set_active(!open);
    env_hints->set_active(!open);
}

void MenuManager::Letsplay() {
    // Only swaps panels: no key is written and no scene load is requested here.
    Environment_Camera->set_active(false);
    loading->set_active(true);
    Environment_pannel->set_active(false);
}

void MenuManager::environment_back() {
    // Passes true and no list of modes, where the two store handlers pass false with their own
    // pair.
    ladders().show_stored_panel(true);
    storeEnv->set_active(true);
    Environment_pannel->set_active(false);
    day_view->set_active(false);
    night_view->set_active(false);
    Environment_Camera->set_active(false);
}
