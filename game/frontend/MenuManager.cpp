// The main menu's start-up, per-frame refresh (through the level ladders), title and mode
// panel, and the stores' ways in and out. Panels are switched in a fixed order per operation; that
// order is what the player sees for one frame when two panels overlap, so it is kept as designed.
#include "game/frontend/MenuManager.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/device/device.hpp"
#include "engine/media/render_settings.hpp"
#include "engine/store/progress_store.hpp"
#include "engine/ui/button.hpp"
#include "game/camera/MyCamera.hpp"
#include "game/core/Keys.hpp"
#include "game/core/Modes.hpp"
#include "game/frontend/NewMainMenuScriptF.hpp"
#include "game/monetisation/AllAdsFunctions.hpp"
#include "kits/analytics/analytics.hpp"

using kits::analytics::log_event;

namespace {

int stored(std::string_view key) {
    return engine::store().get_int(key);
}

// Only the value 1 counts as set: a stored 0 or 2 leaves a tile locked just the same.
bool flag(std::string_view key) {
    return stored(key) == 1;
}

}  // namespace

// ---- lifecycle ---------------------------------------------------------------------------------

void MenuManager::on_create() {
    instance = this;
    // Entry 0 is the day sky. It is applied at creation, before on_start switches the live
    // background on.
    set_sky(0);
}

// Brings the scene to its opening state whatever was left active in it: both store pieces off, the
// live background on. Switching live_menu on runs Live_Env::on_enable, which starts the 3.5 s
// intro that ends in Menu_Active.
void MenuManager::on_start() {
    engine::device::set_sleep_never(true);
    // The flag is static, so it outlives the scene; clearing it keeps a cash video left pending by
    // an earlier visit from counting in this one.
    fivehundreds = false;
    Main_Camera->set_active(false);
    storeEnv->set_active(false);
    live_menu->set_active(true);
    // The time scale belongs to the world, not to this menu, so a value set elsewhere would
    // otherwise still slow or stop the background drive, which moves by frame time.
    engine::world().set_time_scale(1.0);
    night_price->text = std::to_string(Night_price);
    call_ads(&AllAdsFunctions::showbaraBanner);
    call_ads(&AllAdsFunctions::hideNative);
    call_ads(&AllAdsFunctions::hideRectanglePause);
    call_ads(&AllAdsFunctions::hideRectangleWinLose);
    // The title and its camera come with the live background's intro (Menu_Active).
}

// Builds the table afresh on each call. A row ties a mode code to its level panel, its lock list,
// the key with the unlock progress and the key for the chosen level. The rows point into this
// menu's own members, so the result must not be kept beyond the menu's life.
game::menu::LevelLadders MenuManager::ladders() {
    using namespace game;
    return menu::LevelLadders({{
        {mode::chase_day, &Mode_Simulation, &locks_simulation, keys::Unlock_Simulation,
         keys::Simulation_lvl},
        {mode::chase_night, &Mode_Simulation_night, &locks_simulation_night,
         keys::Unlock_Simulation_night, keys::Simulation_lvl_night},
        {mode::sniper_day, &Mode_Shooting, &locks_shooting, keys::Unlock_shooting,
         keys::Shooting_lvl},
        {mode::sniper_night, &Mode_Shooting_night, &locks_shooting_night,
         keys::Unlock_shooting_night, keys::Shooting_lvl_night},
    }});
}

// The same warned_lock_ goes into all four refreshes, here and in unlock_shooting. It is a member
// because these run every frame: a local flag would forget between frames what was already warned
// about.
void MenuManager::unlock_Simulation() {
    ladders().refresh_locks(game::mode::chase_day, warned_lock_);
    ladders().refresh_locks(game::mode::chase_night, warned_lock_);
}

void MenuManager::unlock_shooting() {
    ladders().refresh_locks(game::mode::sniper_day, warned_lock_);
    ladders().refresh_locks(game::mode::sniper_night, warned_lock_);
}

// Polls the store instead of waiting to be told of changes. The cash is read once and written to
// both labels, so the two show the same amount within a frame.
void MenuManager::on_frame() {
    unlock_Simulation();
    unlock_shooting();
    const std::string cash = std::to_string(stored(game::keys::TotalCash));
    TotalCash->text = cash;
    TotalCash_Menu->text = cash;
    // The tile locks start shown with the scene and are only ever hidden; the mode panel
    // publishes itself on its first frame, and until then there is nothing to hide.
    if (NewMainMenuScriptF* tiles = NewMainMenuScriptF::instance.get()) {
        // Three tiles have a lock to hide; the day chase has none and is open from the start. Each
        // tile has its own key, so opening one leaves the others locked.
        if (flag(game::keys::SimulationNightUnlocked)) tiles->locknightsim->set_active(false);
        if (flag(game::keys::ShootingDayUnlocked)) tiles->lockshootday->set_active(false);
        if (flag(game::keys::ShootingNightUnlocked)) tiles->lockshootnight->set_active(false);
    }
    // Night_Unlock is a separate key from the two night tiles' keys: setting it hides the hint but
    // opens no tile.
    if (flag(game::keys::Night_Unlock)) env_hints->set_active(false);
}

// ---- title and mode panel ----------------------------------------------------------------------

void MenuManager::Menu_Active() {
    // Live_Env::hideCam calls this before it switches off the car's follow camera, so the menu
    // camera is already on when that one goes.
    menu_Camera->set_active(true);
    menu->set_active(true);
}

void MenuManager::Menu_Dis_Active() {
    menu->set_active(false);
}

// Switching live_menu off also cancels the background's pending title call through
// Live_Env::on_disable; without that, the title could appear over the mode panel.
void MenuManager::play() {
    menu->set_active(false);
    modes->set_active(true);
    live_menu->set_active(false);
    log_event("playbtn");
}

// Switching live_menu back on draws a new car and helicopter and restarts the intro. The menu
// camera goes off so that the car's own camera has the view, and Menu_Active brings camera and
// title back 3.5 s later.
void MenuManager::Mode_back() {
    modes->set_active(false);
    menu->set_active(true);
    menu_Camera->set_active(false);
    live_menu->set_active(true);
    // The title waits for the background's intro to end.
    menu->set_active(false);
}

void MenuManager::Simulation_mode() {
    const int code = NewMainMenuScriptF::modevalue;
    // Accepts codes 1 to 4. A value outside them, such as 0, shows the warning for three seconds
    // and writes nothing to the store.
    if (code < game::mode::chase_day || code > game::mode::sniper_night) {
        if (NewMainMenuScriptF* tiles = NewMainMenuScriptF::instance.get()) {
            tiles->showwarningMsg->set_active(true);
        }
        // The call is scheduled by method name, so renaming hidewarningmessage means changing this
        // string as well.
        schedule("hidewarningmessage", 3.0);
        return;
    }
    // A locked tile can be highlighted but not confirmed: nothing written, the panel stays.
    if ((code == game::mode::chase_night && !flag(game::keys::SimulationNightUnlocked)) ||
        (code == game::mode::sniper_day && !flag(game::keys::ShootingDayUnlocked)) ||
        (code == game::mode::sniper_night && !flag(game::keys::ShootingNightUnlocked))) {
        return;
    }
    // Odd codes are day, even ones night. With code 3 the view becomes day, the mode 3, the
    // helicopter store opens and events[2], "heli_sniper_day", is logged.
    const bool day = code == game::mode::chase_day || code == game::mode::sniper_day;
    engine::store().set_int(game::keys::view, day ? game::view::day : game::view::night);
    engine::store().set_int(game::keys::mode, code);
    if (game::is_chase(code)) {
        open_car_store();
    } else {
        open_heli_store();
    }
    // The order follows the mode codes, so a new or moved code needs its event in the same place.
    // The range check at the top keeps code - 1 within 0..3.
    static constexpr const char* events[] = {"police_chase_day", "police_chase_night",
                                             "heli_sniper_day", "heli_sniper_night"};
    log_event(events[code - 1]);
}

void MenuManager::Shooting_mode() {
    // The second way into the helicopter store. It stores 2, which "Game Play" reads as
    // chase at night: that is the code this entry has always written.
    engine::store().set_int(game::keys::mode, game::mode::chase_night);
    open_heli_store();
    log_event("heli_sniper");
}

void MenuManager::hidewarningmessage() {
    // Looked up again rather than remembered, since three seconds have passed since the warning
    // was shown.
    if (NewMainMenuScriptF* tiles = NewMainMenuScriptF::instance.get()) {
        tiles->showwarningMsg->set_active(false);
    }
}

// Leaves the mode panel alone; open_car_store hides it afterwards, once the store is already up.
void MenuManager::show_car_store() {
    day_view->set_active(false);
    storeEnv->set_active(true);
    live_menu->set_active(false);
    Store_Assets_Simulation->set_active(true);
    Main_Camera->set_active(true);
    menu_Camera->set_active(false);
    set_showcase(true);
    store_simulation->set_active(true);
}

void MenuManager::open_car_store() {
    show_car_store();
    modes->set_active(false);
}

// Uses its own camera and has no showcase to start, because MyCamera sits on the car store's
// camera. Main_Camera needs no switching here: on_start and both ways out of the car store turn it
// off.
void MenuManager::show_heli_store() {
    day_view->set_active(false);
    storeEnv->set_active(true);
    live_menu->set_active(false);
    Store_Assets_Shooting->set_active(true);
    Shoting_Store_Camera->set_active(true);
    menu_Camera->set_active(false);
    store_shooting->set_active(true);
}

void MenuManager::open_heli_store() {
    show_heli_store();
    modes->set_active(false);
}

// ---- stores ------------------------------------------------------------------------------------

void MenuManager::simulation_store_back() {
    // Undoes show_car_store except for the live background, which stays off behind the mode panel
    // until Mode_back.
    day_view->set_active(true);
    storeEnv->set_active(false);
    store_simulation->set_active(false);
    modes->set_active(true);
    Main_Camera->set_active(false);
    menu_Camera->set_active(true);
    set_showcase(false);
    Store_Assets_Simulation->set_active(false);
}

void MenuManager::shooting_store_back() {
    day_view->set_active(true);
    storeEnv->set_active(false);
    store_shooting->set_active(false);
    modes->set_active(true);
    Shoting_Store_Camera->set_active(false);
    menu_Camera->set_active(true);
    Store_Assets_Shooting->set_active(false);
}

void MenuManager::select_simulation() {
    // The chase level panels show without the day backdrop.
    storeEnv->set_active(false);
    store_simulation->set_active(false);
    Main_Camera->set_active(false);
    menu_Camera->set_active(true);
    set_showcase(false);
    Store_Assets_Simulation->set_active(false);
    // The mode comes from the store, where Simulation_mode put it before opening this store: 1
    // opens the day panel, 2 the night panel.
    const int code = stored(game::keys::mode);
    if (code == game::mode::chase_day) Mode_Simulation->set_active(true);
    if (code == game::mode::chase_night) Mode_Simulation_night->set_active(true);
}

void MenuManager::select_shooting() {
    // Both sniper panels get the day backdrop, the night one included.
    day_view->set_active(true);
    storeEnv->set_active(false);
    store_shooting->set_active(false);
    Shoting_Store_Camera->set_active(false);
    Main_Camera->set_active(false);
    menu_Camera->set_active(true);
    Store_Assets_Shooting->set_active(false);
    // Same choice as for the chase, with 3 for the day panel and 4 for the night panel.
    const int code = stored(game::keys::mode);
    if (code == game::mode::sniper_day) Mode_Shooting->set_active(true);
    if (code == game::mode::sniper_night) Mode_Shooting_night->set_active(true);
}

// The car store camera's showcase circling, switched with the store.
void MenuManager::set_showcase(bool on) {
    // The warning is for a camera that is set in the scene but lacks the component.
    if (auto* showcase = Main_Camera->get_component<MyCamera>()) {
        showcase->set_enabled(on);
    } else if (Main_Camera) {
        engine::log_warning("MenuManager: " + engine::object_path(Main_Camera.get()) +
                            " has no MyCamera to switch");
    }
}

void MenuManager::set_sky(std::size_t index) {
    game::menu::apply_sky(*this, skybox, index);
}

namespace game::menu {

// Shared with MenuManager1, hence the plain component argument, which serves only to name the type
// and object in the warning. With one entry in the list, index 0 is applied while index 1 warns
// and leaves the current sky.
void apply_sky(const engine::Component& menu, const std::vector<std::string>& skybox,
               std::size_t index) {
    if (index < skybox.size()) {
        engine::set_sky(skybox[index]);
        return;
    }
    engine::log_warning(menu.type().name + " on " + engine::object_path(menu.object()) +
                        ": skybox has no entry " + std::to_string(index) + "; the sky stays " +
                        "as it was");
}

}  // namespace game::menu
