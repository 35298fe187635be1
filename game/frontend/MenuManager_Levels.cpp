// The main menu's level panels: their locks, the level buttons' loading, the way back to the
// stores, and the environment panel that sits between a level and the loading panel.
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/media/render_settings.hpp"
#include "engine/store/progress_store.hpp"
#include "engine/ui/button.hpp"
#include "game/core/Keys.hpp"
#include "game/core/Modes.hpp"
#include "game/frontend/MenuManager.hpp"
#include "game/monetisation/AllAdsFunctions.hpp"

namespace {

// Reads the store afresh on each call and keeps no copy, so a mode or unlock written by another
// screen counts from the next call on.
int stored(std::string_view key) {
    return engine::store().get_int(key);
}

}  // namespace

// Gathers what differs between the four modes, so the code below is written once. The panel and
// lock list come back as pointers to this menu's own members, not copies.
MenuManager::ModeParts MenuManager::parts(int code) {
    switch (code) {
        case game::mode::chase_day:
            return {code, &Mode_Simulation, &locks_simulation, game::keys::Unlock_Simulation,
                    game::keys::Simulation_lvl};
        case game::mode::chase_night:
            return {code, &Mode_Simulation_night, &locks_simulation_night,
                    game::keys::Unlock_Simulation_night, game::keys::Simulation_lvl_night};
        case game::mode::sniper_day:
            return {code, &Mode_Shooting, &locks_shooting, game::keys::Unlock_shooting,
                    game::keys::Shooting_lvl};
        // Any other code, 0 included, lands on sniper night, and the returned code is changed to
        // match. A caller holding a stored mode must check its range first, as environment_back
        // does.
        default:
            return {game::mode::sniper_night, &Mode_Shooting_night, &locks_shooting_night,
                    game::keys::Unlock_shooting_night, game::keys::Shooting_lvl_night};
    }
}

// ---- locks -------------------------------------------------------------------------------------

void MenuManager::refresh_locks(int code) {
    // An unset panel reference is tested before active_self is asked of it.
    ModeParts p = parts(code);
    // Only the panel on show for the stored mode: another one keeps its overlays as they were.
    if (!p.panel->get() || !(*p.panel)->active_self()) return;
    if (stored(game::keys::mode) != code) return;
    game::menu::apply_level_locks(*p.locks, stored(p.unlock_key), warned_lock_);
}

// Tries both chase panels. The stored mode can equal only one of the two codes, so at most one
// list is refreshed per call.
void MenuManager::unlock_Simulation() {
    refresh_locks(game::mode::chase_day);
    refresh_locks(game::mode::chase_night);
}

void MenuManager::unlock_shooting() {
    refresh_locks(game::mode::sniper_day);
    refresh_locks(game::mode::sniper_night);
}

// ---- level buttons -----------------------------------------------------------------------------

void MenuManager::load_level(int code, int lvl) {
    call_ads(&AllAdsFunctions::hidebaraBanner);
    call_ads(&AllAdsFunctions::showRectangle);
    ModeParts p = parts(code);
    // Each mode has its own level key, so choosing level 3 by day leaves the night choice alone.
    // The stored mode itself is not written here.
    engine::store().set_int(p.level_key, lvl);
    (*p.panel)->set_active(false);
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
    day_view->set_active(false);
    storeEnv->set_active(true);
    live_menu->set_active(false);
    Store_Assets_Simulation->set_active(true);
    Main_Camera->set_active(true);
    menu_Camera->set_active(false);
    set_showcase(true);
    store_simulation->set_active(true);
    // The store screen is already up; the stored mode now tells which chase panel to close. With a
    // sniper mode stored, neither is touched.
    const int code = stored(game::keys::mode);
    if (code == game::mode::chase_day) Mode_Simulation->set_active(false);
    if (code == game::mode::chase_night) Mode_Simulation_night->set_active(false);
}

void MenuManager::shooting_back() {
    day_view->set_active(false);
    storeEnv->set_active(true);
    live_menu->set_active(false);
    Store_Assets_Shooting->set_active(true);
    Shoting_Store_Camera->set_active(true);
    menu_Camera->set_active(false);
    store_shooting->set_active(true);
    const int code = stored(game::keys::mode);
    if (code == game::mode::sniper_day) Mode_Shooting->set_active(false);
    if (code == game::mode::sniper_night) Mode_Shooting_night->set_active(false);
}

// ---- environment panel -------------------------------------------------------------------------

void MenuManager::day_environment() {
    set_sky(0);
    day_view->set_active(true);
    Lets_Play->set_active(true);
    // Day needs no purchase, so the lock and price left by a look at night are hidden and
    // Lets_Play is shown unconditionally.
    night_view_lock->set_active(false);
    price_night->set_active(false);
}

void MenuManager::night_environment() {
    // A locked night can still be viewed: sky and view change either way, and only Lets_Play is
    // withheld.
    night_unlock_check();
    set_sky(1);
    night_view->set_active(true);
    day_view->set_active(false);
    Lets_Play->set_active(stored(game::keys::Night_Unlock) == 1);
}

void MenuManager::night_unlock_check() {
    // Only exactly 1 counts as bought. This one flag drives the play button one way and the lock,
    // price and hints the other.
    const bool open = stored(game::keys::Night_Unlock) == 1;
    Lets_Play->set_active(open);
    night_view_lock->set_active(!open);
    price_night->set_active(!open);
    env_hints->set_active(!open);
}

void MenuManager::Letsplay() {
    Environment_Camera->set_active(false);
    loading->set_active(true);
    Environment_pannel->set_active(false);
}

void MenuManager::environment_back() {
    const int code = stored(game::keys::mode);
    // Without this range test an unset mode would fall to the default in parts and open the sniper
    // night panel.
    if (code >= game::mode::chase_day && code <= game::mode::sniper_night) {
        (*parts(code).panel)->set_active(true);
    }
    storeEnv->set_active(true);
    Environment_pannel->set_active(false);
    day_view->set_active(false);
    night_view->set_active(false);
    Environment_Camera->set_active(false);
}

// ---- shared with the menu variant --------------------------------------------------------------

namespace game::menu {

// Opens levels 0 up to and including unlock. With five locks and unlock 2, entries 0, 1 and 2 open
// while 3 and 4 stay locked; unlock 0 opens just the first.
void apply_level_locks(const std::vector<engine::ObjectRef>& locks, int unlock, bool& warned) {
    for (std::size_t j = 0; j < locks.size(); ++j) {
        engine::SceneObject* lock = locks[j].get();
        // The skipped entry still uses up its index, so later locks keep their level numbers.
        if (!lock) continue;  // an authoring gap; the scene loader names dangling references
        // The cast keeps the comparison signed. Unsigned, an unlock of -1 would turn into a huge
        // number and open all levels instead of none.
        const bool locked = unlock < static_cast<int>(j);
        lock->set_active(locked);
        engine::SceneObject* parent = lock->parent();
        auto* button = parent ? parent->get_component<engine::Button>() : nullptr;
        if (button) {
            // The overlay is only a picture; this is what stops the press. It needs the lock to be
            // a direct child of its button.
            button->interactable = !locked;
        } else if (!warned) {
            // Once per list owner: this runs every frame.
            engine::log_warning("level lock " + engine::object_path(lock) +
                                " is not on a level button");
            warned = true;
        }
    }
}

void apply_sky(const engine::Component& menu, const std::vector<std::string>& skybox,
               std::size_t index) {
    // Also covers an empty list, where even index 0 fails. The menu argument serves only to name
    // the owner in the warning.
    if (index < skybox.size()) {
        engine::set_sky(skybox[index]);
        return;
    }
    engine::log_warning(menu.type().name + " on " + engine::object_path(menu.object()) +
                        ": skybox has no entry " + std::to_string(index) + "; the sky stays " +
                        "as it was");
}

}  // namespace game::menu
