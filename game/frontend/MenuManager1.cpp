/*
 * Runs the variant's main menu by switching scene objects on and off, leading from the title
 * through mode panel, store, level panel and environment panel to the loading panel. The choices
 * travel in the progress store: the mode on entering a store, the level when its button is
 * pressed, and the view in the environment panel, which opens with day chosen. Level and mode
 * locks are applied once in on_start, the night lock again whenever night is looked at or bought,
 * and the cash label every frame.
 */
#include "game/frontend/MenuManager1.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/device/device.hpp"
#include "engine/media/audio_source.hpp"
#include "engine/store/progress_store.hpp"
#include "engine/ui/button.hpp"
#include "game/camera/MyCamera.hpp"
#include "game/core/Cash.hpp"
#include "game/core/Keys.hpp"
#include "game/frontend/MenuManager.hpp"
#include "game/frontend/level_ladder.hpp"

namespace {

// The variant's two codes.
constexpr int chase = 1;
// Stored under the same key as MenuManager's codes, where 2 is the night chase. In this menu day
// and night are no part of the mode; they are chosen later as the view.
constexpr int sniper = 2;

int stored(std::string_view key) {
    return engine::store().get_int(key);
}

void put(std::string_view key, int value) {
    engine::store().set_int(key, value);
}

}  // namespace

// ---- lifecycle ---------------------------------------------------------------------------------

void MenuManager1::on_create() {
    instance = this;
    musicNo = stored(game::keys::musicno);
    game::menu::apply_sky(*this, skybox, 0);
}

void MenuManager1::on_start() {
    // ShowRewarded raises this flag; each start of the menu begins with it down.
    twofifty = false;
    storeEnv->set_active(false);
    live_menu->set_active(true);
    engine::world().set_time_scale(1.0);
    // The variant's locks are set once: nothing it shows changes them while the menu runs.
    modeunlock();
    unlock_Simulation();
    unlock_shooting();
    // Runs on the stored Night_Unlock alone, so the night lock, its price and the play button
    // agree before the environment panel is first opened.
    night_unlock_check();
}

void MenuManager1::on_frame() {
    TotalCash->text = std::to_string(stored(game::keys::TotalCash));
}

// The sniper tile opens only when the stored value is exactly 1. The lock picture and the button
// are set together, so a tile that looks locked cannot be pressed.
void MenuManager1::modeunlock() {
    const bool open = stored(game::keys::unlockmode) == 1;
    mode_Shooting_lock->set_active(!open);
    // The button is looked for on the lock's direct parent, so the lock has to stay an immediate
    // child of the tile. Moved elsewhere, the picture still switches but the button keeps its
    // state, and the warning says so.
    engine::SceneObject* tile = mode_Shooting_lock->parent();
    if (auto* button = tile ? tile->get_component<engine::Button>() : nullptr) {
        button->interactable = open;
    } else if (mode_Shooting_lock) {
        engine::log_warning("MenuManager1: mode_Shooting_lock " +
                            engine::object_path(mode_Shooting_lock.get()) +
                            " is not on the sniper tile's button");
    }
}

void MenuManager1::unlock_Simulation() {
    // A local flag is enough here because this runs once per start; MenuManager, which refreshes
    // every frame, has to keep its flag in a member.
    bool warned = false;
    game::menu::apply_level_locks(locks_simulation, stored(game::keys::Unlock_Simulation), warned);
}

void MenuManager1::unlock_shooting() {
    bool warned = false;
    game::menu::apply_level_locks(locks_shooting, stored(game::keys::Unlock_shooting), warned);
}

// ---- title, modes and stores -------------------------------------------------------------------

void MenuManager1::play() {
    // The live background stays on behind the mode panel and goes off only when a store is
    // entered.
    menu->set_active(false);
    modes->set_active(true);
}

void MenuManager1::Mode_back() {
    modes->set_active(false);
    // The title returns at once. There is no intro to wait for, since Live_Env::hideCam brings
    // back only MenuManager's title.
    menu->set_active(true);
}

// Switches the circling, not the camera: Main_Camera stays active outside the helicopter store and
// just stops moving when the car store is left.
void MenuManager1::set_my_camera(bool on) {
    if (auto* showcase = Main_Camera->get_component<MyCamera>()) {
        showcase->set_enabled(on);
    } else if (Main_Camera) {
        engine::log_warning("MenuManager1: " + engine::object_path(Main_Camera.get()) +
                            " has no MyCamera to switch");
    }
}

void MenuManager1::Simulation_mode() {
    storeEnv->set_active(true);
    live_menu->set_active(false);
    // Written on entering the store, and again when a level is picked, so the key matches the
    // panel the player is in.
    put(game::keys::mode, chase);
    Store_Assets_Simulation->set_active(true);
    set_my_camera(true);
    store_simulation->set_active(true);
    modes->set_active(false);
}

void MenuManager1::Shooting_mode() {
    storeEnv->set_active(true);
    live_menu->set_active(false);
    put(game::keys::mode, sniper);
    Store_Assets_Shooting->set_active(true);
    // The helicopter store has its own camera, so Main_Camera goes off here. Every way out of this
    // store must switch it back on, as shooting_store_back and select_shooting do.
    Shoting_Store_Camera->set_active(true);
    Main_Camera->set_active(false);
    store_shooting->set_active(true);
    modes->set_active(false);
}

void MenuManager1::simulation_store_back() {
    storeEnv->set_active(false);
    // Reactivating the background makes it draw a new car and helicopter, so the player returns to
    // a different scene than the one left.
    live_menu->set_active(true);
    store_simulation->set_active(false);
    modes->set_active(true);
    set_my_camera(false);
    Store_Assets_Simulation->set_active(false);
}

void MenuManager1::shooting_store_back() {
    storeEnv->set_active(false);
    live_menu->set_active(true);
    store_shooting->set_active(false);
    modes->set_active(true);
    Shoting_Store_Camera->set_active(false);
    Main_Camera->set_active(true);
    Store_Assets_Shooting->set_active(false);
}

void MenuManager1::select_simulation() {
    storeEnv->set_active(false);
    live_menu->set_active(true);
    store_simulation->set_active(false);
    // There is one chase level panel, so the stored mode need not be read; day or night is asked
    // after the level.
    Mode_Simulation->set_active(true);
    set_my_camera(false);
    Store_Assets_Simulation->set_active(false);
}

void MenuManager1::select_shooting() {
    storeEnv->set_active(false);
    live_menu->set_active(true);
    store_shooting->set_active(false);
    Mode_Shooting->set_active(true);
    Shoting_Store_Camera->set_active(false);
    Main_Camera->set_active(true);
    Store_Assets_Shooting->set_active(false);
}

// ---- level panels ------------------------------------------------------------------------------

void MenuManager1::simulation_back() {
    // Puts back what select_simulation switched, so the car store shows again as the player left
    // it. The stored mode is still the chase and needs no writing.
    storeEnv->set_active(true);
    live_menu->set_active(false);
    Store_Assets_Simulation->set_active(true);
    set_my_camera(true);
    store_simulation->set_active(true);
    Mode_Simulation->set_active(false);
}

void MenuManager1::shooting_back() {
    storeEnv->set_active(true);
    live_menu->set_active(false);
    Store_Assets_Shooting->set_active(true);
    // Swaps the cameras back as on entering the store, since select_shooting had returned the view
    // to Main_Camera.
    Shoting_Store_Camera->set_active(true);
    Main_Camera->set_active(false);
    store_shooting->set_active(true);
    Mode_Shooting->set_active(false);
}

void MenuManager1::leave_level_panel(engine::ObjectRef& panel) {
    Environment_Camera->set_active(true);
    Environment_pannel->set_active(true);
    panel->set_active(false);
    storeEnv->set_active(false);
    // Comes last so that the environment panel opens on the day choice whatever was picked before:
    // view is reset to 1 and the play button shown, even where night is still locked.
    day_environment();
}

// Pressing level 3 stores Simulation_lvl 3 and mode 1, and leave_level_panel then adds view 1, so
// all three values are in place before the player can press play.
void MenuManager1::load_Simulation(int lvl) {
    put(game::keys::Simulation_lvl, lvl);
    put(game::keys::mode, chase);
    leave_level_panel(Mode_Simulation);
}

void MenuManager1::load_Shooting(int lvl) {
    // The sniper level has its own key, so picking one leaves the chosen chase level as it was.
    put(game::keys::Shooting_lvl, lvl);
    put(game::keys::mode, sniper);
    leave_level_panel(Mode_Shooting);
}

// ---- environment panel -------------------------------------------------------------------------

void MenuManager1::day_environment() {
    // Day is 1 and night 2. Day costs nothing, so the play button is shown without looking at
    // Night_Unlock, and the lock and price are hidden until night is looked at.
    put(game::keys::view, 1);
    game::menu::apply_sky(*this, skybox, 0);
    day_view->set_active(true);
    night_view->set_active(false);
    Lets_Play->set_active(true);
    night_view_lock->set_active(false);
    price_night->set_active(false);
}

// Night can be looked at before it is bought: sky and backdrop change either way, but view becomes
// 2 only when it is unlocked. Locked, view keeps its earlier 1 and the play button is hidden, so
// the preview cannot be started.
void MenuManager1::night_environment() {
    night_unlock_check();
    game::menu::apply_sky(*this, skybox, 1);
    night_view->set_active(true);
    day_view->set_active(false);
    if (stored(game::keys::Night_Unlock) == 1) {
        put(game::keys::view, 2);
        Lets_Play->set_active(true);
    } else {
        Lets_Play->set_active(false);
    }
}

void MenuManager1::night_unlock_check() {
    // One stored value drives all three objects: the play button shows exactly when the lock and
    // the price do not.
    const bool open = stored(game::keys::Night_Unlock) == 1;
    Lets_Play->set_active(open);
    night_view_lock->set_active(!open);
    price_night->set_active(!open);
}

void MenuManager1::unlock_night_mode() {
    // Night is bought once: a second press must not take the price again.
    if (stored(game::keys::Night_Unlock) == 1) return;
    // The payment comes before any write, so a refused one leaves Night_Unlock and view untouched
    // and only shows the message for a second.
    if (!game::cash::pay(Night_price)) {
        not_enoough_cash->set_active(true);
        schedule("hide_not_enough", 1.0);
        return;
    }
    // Has to be stored before night_unlock_check, which reads the key again to hide the lock and
    // price and show the play button. Setting view to 2 as well spares the player a second press
    // on night.
    put(game::keys::Night_Unlock, 1);
    put(game::keys::view, 2);
    night_unlock_check();
}

void MenuManager1::environment_back() {
    // Returns to the level panel the player came from; any mode other than 1 counts as sniper.
    if (stored(game::keys::mode) == chase) {
        Mode_Simulation->set_active(true);
    } else {
        Mode_Shooting->set_active(true);
    }
    storeEnv->set_active(true);
    Environment_pannel->set_active(false);
    day_view->set_active(false);
    night_view->set_active(false);
    Environment_Camera->set_active(false);
}

// Nothing is stored here: level, mode and view were written on the way.
void MenuManager1::Letsplay() {
    Environment_Camera->set_active(false);
    loading->set_active(true);
    Environment_pannel->set_active(false);
}

// ---- music toggle ------------------------------------------------------------------------------

void MenuManager1::on() {
    // The key holds 0 while music plays and 1 while it is muted, so this acts only on playing
    // music and mutes it; off() is the way back to 0.
    if (stored(game::keys::sound) != 0) return;
    put(game::keys::sound, 1);
    soundon->set_active(false);
    soundoff->set_active(true);
    soundcheck();
}

void MenuManager1::off() {
    put(game::keys::sound, 0);
    soundon->set_active(true);
    soundoff->set_active(false);
    soundcheck();
}

void MenuManager1::soundcheck() {
    // Any value other than 0 counts as muted. Both pictures and the music source are set from this
    // one reading, so calling it repeatedly changes nothing further.
    const bool muted = stored(game::keys::sound) != 0;
    soundon->set_active(!muted);
    soundoff->set_active(muted);
    if (auto* music = sound->get_component<engine::AudioSource>()) {
        music->mute = muted;
    } else if (sound) {
        engine::log_warning("MenuManager1: " + engine::object_path(sound.get()) +
                            " has no AudioSource to mute");
    }
}

// ---- quit, links, rewards ----------------------------------------------------------------------

void MenuManager1::quit() {
    menu->set_active(false);
    exit_->set_active(true);
}

void MenuManager1::no() {
    menu->set_active(true);
    exit_->set_active(false);
}

void MenuManager1::yes() {
    engine::device::request_quit();
}

// The variant was never given store pages: its link buttons open an empty address.
void MenuManager1::rate() {
    engine::device::open_url("");
}

void MenuManager1::more() {
    engine::device::open_url("");
}

void MenuManager1::ShowRewarded() {
    twofifty = true;
}

void MenuManager1::NoInternet() {
    no_internet->set_active(true);
    // Scheduled by name, like hide_not_enough, so the string has to follow a rename of the method.
    schedule("HideNoInternet", 2.0);
}

void MenuManager1::HideNoInternet() {
    no_internet->set_active(false);
}

void MenuManager1::hide_not_enough() {
    not_enoough_cash->set_active(false);
}

void MenuManager1::loadgameplay() {
    engine::log_info(std::to_string(stored(game::keys::mode)));
    // The argument is the same for both modes; what is to be played is told only by the values in
    // the progress store.
    engine::world().request_load(1);
}
