// The menu variant's reflection table and statics.
#include "game/frontend/MenuManager1.hpp"

#include "engine/core/registry.hpp"

#include "engine/core/registry.hpp"

// The header only declares these two statics, so they are defined once here. They belong to the
// class and not to one menu object, so a raised twofifty outlives the menu that raised it until
// something clears it.
engine::ComponentRef<MenuManager1> MenuManager1::instance;
bool MenuManager1::twofifty = false;

// Puts both statics back to their starting values. It touches no object, so it can run when no
// menu exists, and describe hands it to the table as the last link of its chain. A static added to
// the class needs a line here as well as its definition above, or its old value survives the
// reset.
void MenuManager1::reset_statics() {
    instance = nullptr;
    twofifty = false;
}

// Pairs each name with a member pointer in one chained expression: object fields first, then the
// two statics, the operations and the reset hook. Scene data goes by the strings, while the
// compiler checks only the pointers, so a misspelled string still builds and a renamed member
// needs its string kept as the scene has it.
void MenuManager1::describe(engine::Describe<MenuManager1>& d) {
    using M = MenuManager1;
    // Spellings such as exit_, Environment_pannel and not_enoough_cash are the same in string and
    // member; change one side alone and the two part without a compile error. leave_level_panel,
    // set_my_camera and the on_ lifecycle methods are not listed, so this table gives no way to
    // reach them by name.
    d.field("menu", &M::menu)
        .field("exit_", &M::exit_)
        .field("modes", &M::modes)
        .field("Mode_Simulation", &M::Mode_Simulation)
        .field("Mode_Shooting", &M::Mode_Shooting)
        .field("Environment_pannel", &M::Environment_pannel)
        .field("night_view_lock", &M::night_view_lock)
        .field("loading", &M::loading)
        .field("mode_Shooting_lock", &M::mode_Shooting_lock)
        .field("store_simulation", &M::store_simulation)
        .field("store_shooting", &M::store_shooting)
        .field("soundon", &M::soundon)
        .field("soundoff", &M::soundoff)
        .field("sound", &M::sound)
        .field("Main_Camera", &M::Main_Camera)
        .field("Environment_Camera", &M::Environment_Camera)
        .field("day_view", &M::day_view)
        .field("night_view", &M::night_view)
        .field("Lets_Play", &M::Lets_Play)
        .field("price_night", &M::price_night)
        .field("not_enoough_cash", &M::not_enoough_cash)
        .field("Store_Assets_Simulation", &M::Store_Assets_Simulation)
        .field("Store_Assets_Shooting", &M::Store_Assets_Shooting)
        .field("Shoting_Store_Camera", &M::Shoting_Store_Camera)
        .field("storeEnv", &M::storeEnv)
        .field("live_menu", &M::live_menu)
        .field("locks_simulation", &M::locks_simulation)
        .field("locks_shooting", &M::locks_shooting)
        .field("musics", &M::musics)
        .field("musicNo", &M::musicNo)
        .field("no_internet", &M::no_internet)
        .field("TotalCash", &M::TotalCash)
        .field("Night_price", &M::Night_price)
        .field("skybox", &M::skybox)
        .static_field("instance", &M::instance)
        .static_field("twofifty", &M::twofifty)
        .operation("modeunlock", &M::modeunlock)
        .operation("unlock_Simulation", &M::unlock_Simulation)
        .operation("unlock_shooting", &M::unlock_shooting)
        .operation("play", &M::play)
        .operation("Mode_back", &M::Mode_back)
        .operation("Simulation_mode", &M::Simulation_mode)
        .operation("Shooting_mode", &M::Shooting_mode)
        .operation("simulation_store_back", &M::simulation_store_back)
        .operation("shooting_store_back", &M::shooting_store_back)
        .operation("select_simulation", &M::select_simulation)
        .operation("select_shooting", &M::select_shooting)
        .operation("simulation_back", &M::simulation_back)
        .operation("shooting_back", &M::shooting_back)
        .operation("load_Simulation", &M::load_Simulation)
        .operation("load_Shooting", &M::load_Shooting)
        .operation("day_environment", &M::day_environment)
        .operation("night_environment", &M::night_environment)
        .operation("night_unlock_check", &M::night_unlock_check)
        .operation("unlock_night_mode", &M::unlock_night_mode)
        .operation("environment_back", &M::environment_back)
        .operation("Letsplay", &M::Letsplay)
        .operation("on", &M::on)
        .operation("off", &M::off)
        .operation("soundcheck", &M::soundcheck)
        .operation("quit", &M::quit)
        .operation("no", &M::no)
        .operation("yes", &M::yes)
        .operation("rate", &M::rate)
        .operation("more", &M::more)
        .operation("ShowRewarded", &M::ShowRewarded)
        .operation("NoInternet", &M::NoInternet)
        .operation("HideNoInternet", &M::HideNoInternet)
        .operation("hide_not_enough", &M::hide_not_enough)
        .operation("loadgameplay", &M::loadgameplay)
        .reset(&M::reset_statics);
}
