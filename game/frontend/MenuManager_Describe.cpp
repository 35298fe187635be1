// The main menu's reflection table and statics: what the scene file sets and its buttons call.
#include "game/frontend/MenuManager.hpp"

#include "engine/core/registry.hpp"

#include "engine/core/registry.hpp"

// The class-wide handle to the menu. reset_statics empties it, so code that goes through instance
// must allow for null.
engine::ComponentRef<MenuManager> MenuManager::instance;
// ShowRewarded raises this just before asking for the video, and it can stay up after that call
// returns, until the ad manager answers. A true here means an offer is still waiting for its
// outcome.
bool MenuManager::fivehundreds = false;

// Clears the handle and the flag together. Left alone, a raised fivehundreds would carry an
// unanswered offer past the reset. Being static, it needs no menu object, and describe registers
// it through the closing reset call.
void MenuManager::reset_statics() {
    instance = nullptr;
    fivehundreds = false;
}

// Builds the table as one chain: fields, statics, operations, then the reset hook. An operation's
// string is a working name and not a label: NoInternet schedules "HideNoInternet" by that text, so
// renaming the entry without the call would leave the no-internet panel with no timer to close it.
void MenuManager::describe(engine::Describe<MenuManager>& d) {
    using M = MenuManager;
    // night_price and Night_price are two separate entries that differ only in the case of one
    // letter, and price_night is a third, so names must be copied exactly. The four level loaders
    // take a level number and alllinks a string, so whatever calls them by name must supply that
    // argument. load_level and refresh_locks are helpers left out of the table.
    d.field("menu", &M::menu)
        .field("exit_", &M::exit_)
        .field("modes", &M::modes)
        .field("Mode_Simulation", &M::Mode_Simulation)
        .field("Mode_Simulation_night", &M::Mode_Simulation_night)
        .field("Mode_Shooting", &M::Mode_Shooting)
        .field("Mode_Shooting_night", &M::Mode_Shooting_night)
        .field("Environment_pannel", &M::Environment_pannel)
        .field("night_view_lock", &M::night_view_lock)
        .field("loading", &M::loading)
        .field("store_simulation", &M::store_simulation)
        .field("store_shooting", &M::store_shooting)
        .field("Main_Camera", &M::Main_Camera)
        .field("Environment_Camera", &M::Environment_Camera)
        .field("day_view", &M::day_view)
        .field("night_view", &M::night_view)
        .field("Lets_Play", &M::Lets_Play)
        .field("price_night", &M::price_night)
        .field("Settings", &M::Settings)
        .field("not_enoough_cash", &M::not_enoough_cash)
        .field("Store_Assets_Simulation", &M::Store_Assets_Simulation)
        .field("Store_Assets_Shooting", &M::Store_Assets_Shooting)
        .field("Shoting_Store_Camera", &M::Shoting_Store_Camera)
        .field("storeEnv", &M::storeEnv)
        .field("live_menu", &M::live_menu)
        .field("menu_Camera", &M::menu_Camera)
        .field("locks_simulation", &M::locks_simulation)
        .field("locks_simulation_night", &M::locks_simulation_night)
        .field("locks_shooting", &M::locks_shooting)
        .field("locks_shooting_night", &M::locks_shooting_night)
        .field("no_internet", &M::no_internet)
        .field("TotalCash", &M::TotalCash)
        .field("TotalCash_Menu", &M::TotalCash_Menu)
        .field("night_price", &M::night_price)
        .field("Night_price", &M::Night_price)
        .field("skybox", &M::skybox)
        .field("btnclicksound", &M::btnclicksound)
        .field("env_hints", &M::env_hints)
        .static_field("instance", &M::instance)
        .static_field("fivehundreds", &M::fivehundreds)
        .operation("Menu_Active", &M::Menu_Active)
        .operation("Menu_Dis_Active", &M::Menu_Dis_Active)
        .operation("play", &M::play)
        .operation("Mode_back", &M::Mode_back)
        .operation("Simulation_mode", &M::Simulation_mode)
        .operation("Shooting_mode", &M::Shooting_mode)
        .operation("hidewarningmessage", &M::hidewarningmessage)
        .operation("simulation_store_back", &M::simulation_store_back)
        .operation("shooting_store_back", &M::shooting_store_back)
        .operation("select_simulation", &M::select_simulation)
        .operation("select_shooting", &M::select_shooting)
        .operation("simulation_back", &M::simulation_back)
        .operation("shooting_back", &M::shooting_back)
        .operation("load_Simulation", &M::load_Simulation)
        .operation("load_SimulationNight", &M::load_SimulationNight)
        .operation("load_Shooting", &M::load_Shooting)
        .operation("load_Shooting_night", &M::load_Shooting_night)
        .operation("unlock_Simulation", &M::unlock_Simulation)
        .operation("unlock_shooting", &M::unlock_shooting)
        .operation("day_environment", &M::day_environment)
        .operation("night_environment", &M::night_environment)
        .operation("night_unlock_check", &M::night_unlock_check)
        .operation("Letsplay", &M::Letsplay)
        .operation("environment_back", &M::environment_back)
        .operation("modeunlock", &M::modeunlock)
        .operation("unlock_night_mode", &M::unlock_night_mode)
        .operation("setting", &M::setting)
        .operation("setting_Cross", &M::setting_Cross)
        .operation("quit", &M::quit)
        .operation("no", &M::no)
        .operation("yes", &M::yes)
        .operation("ShowRewarded", &M::ShowRewarded)
        .operation("NoInternet", &M::NoInternet)
        .operation("HideNoInternet", &M::HideNoInternet)
        .operation("btn_click_sound", &M::btn_click_sound)
        .operation("hide_not_enough", &M::hide_not_enough)
        .operation("loadgameplay", &M::loadgameplay)
        .operation("rate", &M::rate)
        .operation("more", &M::more)
        .operation("alllinks", &M::alllinks)
        .reset(&M::reset_statics);
}
