// In-game controls and overlays: confirming or skipping the briefing, the end of the sniper
// intro, the demo hints and help button, pause and its settings, the help screen, the car
// panel that lends another police car for a rewarded video, the notices, the gears, the
// helicopter hold, the click sound and the promotion link.
#include <array>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/device/device.hpp"
#include "engine/media/animator.hpp"
#include "engine/store/progress_store.hpp"
#include "engine/ui/button.hpp"
#include "game/core/Keys.hpp"
#include "game/core/Modes.hpp"
#include "game/core/Settings.hpp"
#include "game/mission/GameManager.hpp"
#include "game/mission/singletons.hpp"
#include "game/monetisation/AllAdsFunctions.hpp"
#include "kits/spline/spline_mover.hpp"
#include "kits/vehicle/car_controller.hpp"
#include "kits/vehicle/vehicle_state.hpp"

namespace keys = game::keys;

namespace {

engine::ProgressStore& store() {
    return engine::store();
}

bool chase_mode() {
    return game::is_chase(store().get_int(keys::mode));
}

}  // namespace

// ---- briefing ---------------------------------------------------------------------------------

void GameManager::Ok() {
    show(instruction, false);
    const int mode = stored_mode();
    if (game::is_chase(mode)) {
        // The officer runs from the control room to the car; the cinematic trigger takes over.
        show(instructionoffPanel, true);
        if (controlRoomPoliceOfficer) {
            if (auto* officer = controlRoomPoliceOfficer->get_component<engine::Animator>()) {
                officer->set_integer("runChar", 1);
            }
            if (auto* walk = controlRoomPoliceOfficer->get_component<kits::SplineMover>()) {
                walk->set_enabled(true);
            }
        }
    } else if (game::is_sniper(mode)) {
        // The scheduled end of the intro still runs later and repeats the same settings.
        hide_Animations_Heli();
    }
}

void GameManager::hideInstructionPanel() {
    show(instructionoffPanel, false);
    enable_chase_camera(true);
    // The cinematic trigger's officer figure; bound by name, it lands with the trigger.
    const engine::Value officer = game::late_bound::get("TriggerScriptF", "policemanItself");
    if (engine::SceneObject* figure = officer.is_object() ? officer.as_object() : nullptr) {
        figure->set_active(false);
    }

    // The demo level's briefing camera goes by itself (hide_demo_cam).
    if (chase_mode()) {
        const int level = played_level();
        if (level >= 1 && level < static_cast<int>(briefing_cams.size())) {
            for (engine::ObjectRef& cam : briefing_cams[static_cast<std::size_t>(level)])
                show(cam, false);
        }
    }

    show(gameplay_simulation, true);
    show(gameplay, true);
    show_minimap(true);
    show(blackScreen, false);
    const int siren_setting = store().get_int(keys::Siren);
    if (siren_setting == 0) set_siren_sound(true);
    if (siren_setting == 1) set_siren_sound(false);
}

void GameManager::hide_Animations_Heli() {
    show(instruction, false);
    show(reverse, false);
    show(drive, false);
    show(setting_Buttons, false);
    show(timer, true);  // the sniper countdown starts here
    show(gameplay, true);
    show_minimap(true);
    show(gameplay_shooting, true);
    if (engine::ObjectRef* heli = entry(Police_heli, store().get_int(keys::SelectedHeli),
                                        keys::SelectedHeli, "Police_heli")) {
        show(*heli, false);
    }
    activate_level_only(Shooting_levels, "Shooting_levels");
    show(Shooting_Animation_Cams, false);
}

// ---- demo level and help button ---------------------------------------------------------------

void GameManager::hide_drive() {
    show(demo_cam(), true);
    show(Drive_Car, false);
    show(Hit_Enemy, true);
    schedule("hide_demo_cam", 3.0);
}

void GameManager::hide_demo_cam() {
    show(demo_cam(), false);
}

void GameManager::hide_help_btn() {
    show(helpbtn, false);
}

// ---- pause and settings -----------------------------------------------------------------------

void GameManager::Pause() {
    engine::world().set_time_scale(0.0);
    show(gameplay, false);
    show_minimap(false);
    if (chase_mode()) {
        siren_sound_follows_store(false);
        show(gameplay_simulation, false);
    } else {
        zoomout();
        show(gameplay_shooting, false);
    }
    show(pauspannel, true);
    call_ads(&AllAdsFunctions::hideNative);
    call_ads(&AllAdsFunctions::showRectanglePause);
    log_event("pause");
}

void GameManager::resume() {
    engine::world().set_time_scale(1.0);
    show(gameplay, true);
    if (chase_mode()) {
        siren_sound_follows_store(true);
        show(gameplay_simulation, true);
        show_minimap(true);
    } else {
        show_minimap(true);
        show(gameplay_shooting, true);
    }
    show(pauspannel, false);
    call_ads(&AllAdsFunctions::showNative);
    call_ads(&AllAdsFunctions::hideRectanglePause);
    log_event("resume");
}

void GameManager::setting() {
    show(settings, true);
    show(pauspannel, false);
    if (game::is_sniper(stored_mode())) zoomout();
    log_event("settings_pause");
}

void GameManager::crossSettings() {
    show(pauspannel, true);
    show(settings, false);
}

// ---- help screen ------------------------------------------------------------------------------
// Closing it is cross_Demo (GameManager_Setup.cpp), whose other branch is a set-up step.

void GameManager::help() {
    engine::world().set_time_scale(0.0);
    not_demo = true;
    show(gameplay_Demo, true);
    show(gameplay, false);
    show_minimap(false);
    if (chase_mode()) {
        siren_sound_follows_store(false);
        show(gameplay_simulation, false);
    }
}

// ---- the car panel ----------------------------------------------------------------------------
// A lent car lasts for this mission only: "SelectedCar" is never written here.

void GameManager::cars_video() {
    engine::world().set_time_scale(0.0);
    show(cars_panel, true);
    show(gameplay, false);
    show_minimap(false);
    if (chase_mode()) {
        siren_sound_follows_store(false);
        show(gameplay_simulation, false);
    }
}

void GameManager::Cross_Cars_Panel() {
    engine::world().set_time_scale(1.0);
    show(cars_panel, false);
    show(gameplay, true);
    if (chase_mode()) {
        siren_sound_follows_store(true);
        show(gameplay_simulation, true);
        show_minimap(true);
    }
}

void GameManager::Show_Rewarded(int a) {
    VideoForCar = true;
    car_number = a;
    call_ads(&AllAdsFunctions::ShowRewardedVideoADS);
}

void GameManager::Show_RewardedLastTwoCars(int a) {
    // The scene starts these cars' video itself.
    VideoForCar = true;
    car_number = a;
}

void GameManager::gameplayCarsActivation(int a) {
    if (a >= 0 && a < static_cast<int>(Police_Cars.size())) {
        call_ads(&AllAdsFunctions::ShowRewardedVideoADS);
    }
}

void GameManager::carselectRandomGP(int a) {
    if (a >= 0 && a < static_cast<int>(Police_Cars.size())) {
        engine::ObjectRef* current =
            entry(Police_Cars, changeCarIndex, "changeCarIndex", "Police_Cars");
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        if (current) {
            position = (*current)->position();
            rotation = (*current)->rotation();
            (*current)->set_active(false);
        }
        engine::ObjectRef& lent = Police_Cars[static_cast<std::size_t>(a)];
        lent->set_active(true);
        if (current) {
            lent->set_position(position);
            lent->set_rotation(rotation);
        }
        changeCarIndex = a;
    }
    Cross_Cars_Panel();
}

void GameManager::Congrates_Pannel() {
    show(Congrates, true);
    schedule("hide_congrates", 5.0);
}

void GameManager::hide_congrates() {
    show(Congrates, false);
}

void GameManager::no_Internet_Connection() {
    show(no_Internet, true);  // the car panel stays open behind it
    schedule("hideNo_Internet", 2.0);
}

void GameManager::hideNo_Internet() {
    show(no_Internet, false);
}

// ---- gears --------------------------------------------------------------------------------------
// forwardgear/reversegear leave visible the gear just engaged; Changegear the one the player
// can switch to.

void GameManager::forwardgear() {
    kits::CarController* car = kits::vehicle::player();
    if (!car) return;
    car->set_semi_automatic(true);
    car->change_gear(0);
    car->set_neutral(false);
    show(reverse, false);
    show(drive, true);
}

void GameManager::reversegear() {
    kits::CarController* car = kits::vehicle::player();
    if (!car) return;
    car->set_semi_automatic(true);
    car->change_gear(-1);
    car->set_neutral(false);
    show(drive, false);
    show(reverse, true);
}

void GameManager::Changegear(int gearDirection) {
    kits::CarController* car = kits::vehicle::player();
    if (!car) return;
    car->set_semi_automatic(true);
    if (gearDirection == 2) {
        car->change_gear(-1);
        car->set_neutral(false);
        show(reverse, false);
        show(drive, true);
    } else if (gearDirection == 0) {
        car->change_gear(0);
        car->set_neutral(false);
        show(drive, false);
        show(reverse, true);
    } else if (gearDirection == 1) {
        car->set_neutral(true);
    }
}

// ---- helicopter hold --------------------------------------------------------------------------
// The helicopter rig is bound by name; it lands with the sniper actors.

void GameManager::stop_Heli() {
    game::late_bound::call("heli_Controller", "heli_Pause");
}

void GameManager::Check_Heli_Stop() {
    const engine::Value held = game::late_bound::get("heli_Controller", "heli_stop");
    const bool holding = held.is_bool() && held.as_bool();
    if (stop_helibtn) {
        if (auto* button = stop_helibtn->get_component<engine::Button>()) {
            button->interactable = !holding;
        }
    }
}

// ---- small actions ----------------------------------------------------------------------------

void GameManager::btn_click_sound() {
    if (store().get_int(keys::Sounds) != 2) btnclicksound->play();
}

void GameManager::alllinks() {
    const std::string link = game::setting_link("jeepgame2");
    if (!link.empty()) engine::device::open_url(link);
    log_event("jeepgame2");
}
