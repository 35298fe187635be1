// Mission flow: counting catches, the after-catch texts, the chase arrest scene, delivery
// and lock-up, the sniper catch notices, win (cash, ladder, unlocks), loss, and leaving the
// mission through the loading screen. Every delay is a call scheduled by name on this
// component, so it runs in scaled time and a pause holds it.
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/media/animator.hpp"
#include "engine/store/progress_store.hpp"
#include "engine/ui/image.hpp"
#include "game/core/Cash.hpp"
#include "game/core/Keys.hpp"
#include "game/core/Modes.hpp"
#include "game/mission/GameManager.hpp"
#include "game/mission/singletons.hpp"
#include "game/monetisation/AllAdsFunctions.hpp"

namespace keys = game::keys;

namespace {

constexpr int win_cash = 5000;

constexpr const char* chase_remaining = "Well Chased , Find & Capture The Remaining";
constexpr const char* chase_last = "Good Job, Well Done, Now Go To POLICE STATION";
constexpr const char* sniper_remaining = "Great Shot , Now Move On To The Next Target";
constexpr const char* sniper_last = "Well Done Officer, Mission Completed";

engine::ProgressStore& store() {
    return engine::store();
}

}  // namespace

void GameManager::on_frame() {
    Gangster_Arrested();
}

void GameManager::Gangster_Arrested() {
    Arrested_Gangsters->text = std::to_string(Arrested_Gangster);
}

void GameManager::Gangster_Counter() {
    ++Arrested_Gangster;
    Gangster_Arrested();
    Remaining_Gangster_Check();
}

void GameManager::Remaining_Gangster_Check() {
    const int mode = stored_mode();
    // Equality after each single catch: the last one is recognised exactly once.
    if (game::is_chase(mode)) {
        if (Arrested_Gangster == level_target(Simulation_Gangsters, "Simulation_Gangsters")) {
            after_Arrest_Instruction->text = chase_last;
            // The delivery point shows; the countdown runs on until delivery.
            if (engine::SceneObject* point =
                    level_root(Finish_points_Simulation, "Finish_points_Simulation")) {
                point->set_active(true);
            }
        } else {
            after_Arrest_Instruction->text = chase_remaining;
        }
    } else if (game::is_sniper(mode)) {
        if (Arrested_Gangster == level_target(Shooting_Gangsters, "Shooting_Gangsters")) {
            levelisComplete = true;
            show(timer, false);
            after_Arrest_Instruction->text = sniper_last;
            schedule("winner", 5.0);
        } else {
            after_Arrest_Instruction->text = sniper_remaining;
            schedule("show_gameplay_shooting", 5.0);
        }
        schedule("zoomout", 0.95);
        schedule("show_After_Kill_Instruction", 1.2);
    }
}

// ---- the chase arrest scene -------------------------------------------------------------------

void GameManager::arrested_animation() {
    show(After_Arrest_Instructions, true);
    show(gameplay, false);
    hide_timer();
    show(Main_Camera, false);
    show(gameplay_simulation, false);
    show_minimap(false);
}

void GameManager::BlackScreen(bool value) {
    show(blackScreen, value);
}

void GameManager::hideblankscreen() {
    BlackScreen(false);
}

void GameManager::after_Arrested_Animation() {
    BlackScreen(true);
    schedule("after_animation", 0.75);
}

void GameManager::after_animation() {
    // The police car closes its own arrest scene; bound by name, it lands with the car.
    game::late_bound::call("Police_Controller", "after_Arrest");
    show(After_Arrest_Instructions, false);
    show(gameplay, true);
    const int mode = stored_mode();
    if ((mode == game::mode::chase_day && store().get_int(keys::Simulation_lvl) > 1) ||
        (mode == game::mode::chase_night && store().get_int(keys::Simulation_lvl_night) > 1)) {
        Show_timer();
    }
    if (game::is_chase(mode) && played_level() == 0) gotoP();
    show_minimap(true);
    show(Main_Camera, true);
    show(gameplay_simulation, true);
}

void GameManager::gotoP() {
    show(Hit_Enemy, false);
    show(Go_To_PS, true);
}

// The countdown keeps running while its display is hidden.
void GameManager::hide_timer() {
    if (!timer) return;
    if (auto* face = timer->get_component<engine::Image>()) face->set_enabled(false);
    for (engine::SceneObject* part : timer->children()) part->set_active(false);
}

void GameManager::Show_timer() {
    if (!timer) return;
    if (auto* face = timer->get_component<engine::Image>()) face->set_enabled(true);
    for (engine::SceneObject* part : timer->children()) part->set_active(true);
}

// ---- delivery and lock-up ---------------------------------------------------------------------

void GameManager::After_Parking_At_Police_Atation() {
    levelisComplete = true;
    show(timer, false);
    show_minimap(false);
    show(gameplay, false);
    show(gameplay_simulation, false);
    show(Main_Camera, false);

    const int caught = level_target(Simulation_Gangsters, "Simulation_Gangsters");
    const int figures = static_cast<int>(Gangster_InJail.size());
    if (caught > figures) {
        std::string pair = "Gangster_InJail";
        if (warned_.insert(pair).second) {
            engine::log_warning("GameManager: Gangster_InJail has " + std::to_string(figures) +
                                " figures for " + std::to_string(caught) + " bikers");
        }
    }
    for (int i = 0; i < caught && i < figures; ++i) {
        Gangster_InJail[static_cast<std::size_t>(i)]->set_active(true);
    }

    show(winCam, true);
    if (lockupdooranim) {
        if (auto* door = lockupdooranim->get_component<engine::Animator>()) door->set_enabled(true);
    }
    if (store().get_int(keys::Siren) == 0) set_siren_sound(false);
    show(missionIsComplete, true);
    schedule("winner", 5.0);
}

// ---- the sniper catch notice ------------------------------------------------------------------

void GameManager::show_After_Kill_Instruction() {
    show(After_Arrest_Instructions, true);
    show(gameplay, false);
    hide_timer();
    show_minimap(false);
    show(gameplay_shooting, false);
}

void GameManager::zoomout() {
    // Leaves the scope: the weapon kit's gun is bound by name and lands with the kit.
    game::late_bound::set("SniperGun", "zooming", false);
}

void GameManager::show_gameplay_shooting() {
    show(After_Arrest_Instructions, false);
    show(gameplay, true);
    show(gameplay_shooting, true);
    Show_timer();
    show_minimap(true);
}

// ---- win and loss -----------------------------------------------------------------------------

void GameManager::winner() {
    BlackScreen(false);

    const int mode = stored_mode();
    const game::Ladder* ladder = game::ladder_for_mode(mode);
    const int level = played_level();  // read before anything advances
    if (ladder) {
        const int unlock = store().get_int(ladder->unlock_key);
        store().set_int(ladder->unlock_key, game::advanced_unlock(*ladder, level, unlock));
        if (level == ladder->last_level && !ladder->opens_flag.empty()) {
            store().set_int(ladder->opens_flag, 1);
        }
        if (game::is_sniper(mode)) zoomout();
        log_event((game::is_chase(mode) ? "carlvlwin" : "helilvlwin") + std::to_string(level));
    }

    show(After_Arrest_Instructions, false);
    show(missionIsComplete, false);
    show_minimap(false);
    show(winpannel, true);

    game::cash::earn(win_cash);

    call_ads(&AllAdsFunctions::hideNative);
    call_ads(&AllAdsFunctions::showRectangleWinLose);
    // The chase-by-day level decides, whatever the mode: the first two levels stay calm.
    const int day_level = store().get_int(keys::Simulation_lvl);
    if (day_level != 0 && day_level != 1) call_ads(&AllAdsFunctions::showVideoInterstital);
}

void GameManager::waitforloose() {
    show(gameplay, false);
    show_minimap(false);
    const int mode = stored_mode();
    if (game::is_chase(mode)) {
        show(gameplay_simulation, false);
        log_event("carlvllose" + std::to_string(played_level()));
    } else if (game::is_sniper(mode)) {
        show(gameplay_shooting, false);
        log_event("helilvllose" + std::to_string(played_level()));
    }
    schedule("loose", 2.0);
}

void GameManager::loose() {
    engine::world().set_time_scale(0.0);  // the scene freezes behind the overlay
    if (store().get_int(keys::Siren) == 0) set_siren_sound(false);
    if (game::is_sniper(stored_mode())) zoomout();
    show(loosepannel, true);
    call_ads(&AllAdsFunctions::hideNative);
    call_ads(&AllAdsFunctions::showRectangleWinLose);
    call_ads(&AllAdsFunctions::showInterstitalVideo);
}

// ---- leaving the mission ----------------------------------------------------------------------
// The loading screen on `loadingScreen` reads the flags and loads the scene.

void GameManager::next() {
    call_ads(&AllAdsFunctions::showNative);
    call_ads(&AllAdsFunctions::hideRectangleWinLose);
    if (const game::Ladder* ladder = game::ladder_for_mode(stored_mode())) {
        const int level = store().get_int(ladder->level_key);
        if (level < ladder->last_level) {
            store().set_int(ladder->level_key, level + 1);
            loadingnext = true;
        } else {
            loadingHome = true;  // the ladder is done: back to the menu
        }
        show(loadingScreen, true);
    }
    log_event("next");
}

void GameManager::replay() {
    show_minimap(false);
    loadingReplay = true;
    engine::world().set_time_scale(1.0);
    show(loadingScreen, true);
    call_ads(&AllAdsFunctions::showNative);
    call_ads(&AllAdsFunctions::hideRectangleWinLose);
    call_ads(&AllAdsFunctions::hideRectanglePause);
    log_event("replay");
}

void GameManager::home() {
    loadingHome = true;
    engine::world().set_time_scale(1.0);
    show(loadingScreen, true);
    call_ads(&AllAdsFunctions::hideNative);
    call_ads(&AllAdsFunctions::hideRectangleWinLose);
    call_ads(&AllAdsFunctions::hideRectanglePause);
    log_event("home");
}
