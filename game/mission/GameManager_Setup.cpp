// Mission set-up: what the director does when the scene is created and on its first frame,
// the day/night switch, vehicle selection, the briefing text, the demo enemy, the control
// scheme and its in-game switch, acceleration, the siren and the helicopter's sound.
#include <array>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/device/device.hpp"
#include "engine/media/animator.hpp"
#include "engine/media/render_settings.hpp"
#include "engine/store/progress_store.hpp"
#include "game/core/Keys.hpp"
#include "game/core/Modes.hpp"
#include "game/mission/GameManager.hpp"
#include "game/mission/singletons.hpp"
#include "game/monetisation/AllAdsFunctions.hpp"
#include "kits/analytics/analytics.hpp"
#include "kits/vehicle/gas_pedal.hpp"
#include "kits/vehicle/vehicle_state.hpp"

namespace keys = game::keys;

namespace {

engine::ProgressStore& store() {
    return engine::store();
}

// Briefing texts by level; both ladders of a kind share one table. The spaces around each
// line break are part of the text as players have always seen it.
constexpr std::array<const char*, 13> chase_briefings{
    "Police Chase (Lv.1) \n Hi, Officer \n A Biker shown on the front screen is on the Loose, "
    "Capture Him And Bring Him back To the Police Station.",
    "Police Chase (Lv.2) \n Hi, Officer \n A Biker shown on the front screen is on the Loose, "
    "Capture Him And Bring Him back To the Police Station.",
    "Police Chase (Lv.3) \n Hi, Officer \n A Biker shown on the front screen is on the Loose, "
    "Capture Him before time runs out And Bring Him back To the Police Station.",
    "Police Chase (Lv.4) \n Hi, Officer \n Two Bikers shown on the front screen are on the "
    "Loose, Capture them before time runs out And Bring them back To the Police Station.",
    "Police Chase (Lv.5) \n Hi, Officer \n Two Bikers shown on the front screen are on the "
    "Loose, Capture them before time runs out And Bring them back To the Police Station.",
    "Police Chase (Lv.6) \n Hi, Officer \n Three Bikers shown on the front screen are on the "
    "Loose, Capture them before time runs out And Bring them back To the Police Station.",
    "Police Chase (Lv.7) \n Hi, Officer \n Three Bikers shown on the front screen are on the "
    "Loose, Capture them before time runs out And Bring them back To the Police Station.",
    "Police Chase (Lv.8) \n Hi, Officer \n Three Bikers shown on the front screen are on the "
    "Loose, Capture them before time runs out And Bring them back To the Police Station.",
    "Police Chase (Lv.9) \n Hi, Officer \n Four Bikers shown on the front screen are on the "
    "Loose, Capture them before time runs out And Bring them back To the Police Station.",
    "Police Chase (Lv.10) \n Hi, Officer \n Four Bikers shown on the front screen are on the "
    "Loose, Capture them before time runs out And Bring them back To the Police Station.",
    "Police Chase (Lv.11) \n Hi, Officer \n Five Bikers shown on the front screen are on the "
    "Loose, Capture them before time runs out And Bring them back To the Police Station.",
    "Police Chase (Lv.12) \n Hi, Officer \n Five Bikers shown on the front screen are on the "
    "Loose, Capture them before time runs out And Bring them back To the Police Station.",
    "Police Chase (Lv.13) \n Hi, Officer \n Five Bikers shown on the front screen are on the "
    "Loose, Capture them before time runs out And Bring them back To the Police Station.",
};
// The size is set by hand and must match the rows. Set_Instructions bounds its index by size(), so
// a size larger than the number of texts would leave null pointers that it then assigns to the
// briefing.
constexpr std::array<const char*, 11> sniper_briefings{
    "Heli Shoot (Lv.1) \n ALL UNITS! \n Be Advised A Biker On The Loose Shoot Him Before Given "
    "Time",
    "Heli Shoot (Lv.2) \n ALL UNITS! \n Be Advised Two Bikers On The Loose Shoot Them Before "
    "Given Time",
    "Heli Shoot (Lv.3) \n ALL UNITS! \n Be Advised Two Bikers On The Loose Shoot Them Before "
    "Given Time",
    "Heli Shoot (Lv.4) \n ALL UNITS! \n Be Advised Three Bikers On The Loose Shoot Them Before "
    "Given Time",
    "Heli Shoot (Lv.5) \n ALL UNITS! \n Be Advised Three Bikers On The Loose Shoot Them Before "
    "Given Time",
    "Heli Shoot (Lv.6) \n ALL UNITS! \n Be Advised Three Bikers On The Loose Shoot Them Before "
    "Given Time",
    "Heli Shoot (Lv.7) \n ALL UNITS! \n Be Advised Four Bikers On The Loose Shoot Them Before "
    "Given Time",
    "Heli Shoot (Lv.8) \n ALL UNITS! \n Be Advised Four Bikers On The Loose Shoot Them Before "
    "Given Time",
    "Heli Shoot (Lv.9) \n ALL UNITS! \n Be Advised Five Bikers On The Loose Shoot Them Before "
    "Given Time",
    "Heli Shoot (Lv.10) \n ALL UNITS! \n Be Advised Five Bikers On The Loose Shoot Them Before "
    "Given Time",
    "Heli Shoot (Lv.11) \n ALL UNITS! \n Be Advised Six Bikers On The Loose Shoot Them Before "
    "Given Time",
};

}  // namespace

// ---- creation and first frame -----------------------------------------------------------------

void GameManager::on_create() {
    engine::device::set_sleep_never(true);

    // The answer comes back on the main thread; the handle tells us whether we still exist.
    engine::ComponentRef<GameManager> self(this);
    // The callback captures a component reference and not `this`, because the answer may arrive
    // after the scene has gone. In that case the status is not stored, but a failure is still
    // logged.
    kits::analytics::check_dependencies([self](int status) {
        if (GameManager* director = self.get()) director->dependencyStatus = status;
        if (status != 0) {
            engine::log_error("Could not resolve all Tavrik dependencies: " +
                              kits::analytics::status_name(status));
        }
    });

    instance = this;
    // A lost mission leaves the world at time scale 0 and next() does not restore it, so each new
    // mission resets it here. Game_Timer counts only at exactly 1.0, and scheduled calls run in
    // scaled time.
    engine::world().set_time_scale(1.0);
    not_demo = false;
    VideoForCar = false;
    changeCarIndex = store().get_int(keys::SelectedCar);
    // Recovers the stepping direction of Set_ControlsGP from the stored scheme. A stored 2 is the
    // top end, so the next step must go down to 1. For a stored 0 or 1 the direction starts
    // upwards.
    reverse_controls = store().get_int(keys::controls) > 1;

    check_view();

    const int mode = stored_mode();
    if (game::is_chase(mode)) {
        const int level = played_level();
        // One live camera per biker the briefing announces; the demo level shows its own below.
        if (level >= 1 && level < static_cast<int>(live_cams.size())) {
            for (engine::ObjectRef& cam : live_cams[static_cast<std::size_t>(level)])
                show(cam, true);
        }

        show_entry(modes, 0, true);
        show_entry(modes, 1, false);
        if (mode == game::mode::chase_day) {
            // The car is placed before Select_Car switches it on, so it is already at its spawn
            // point when it is activated. Both lookups use the stored SelectedCar.
            Cars_Positions();
        } else {
            Cars_Positions_night();
        }
        Select_Car();
        show(Environment_Heli, true);
        show(after_Arrest_Inst_OK, true);

        // `demo` records whether the demo enemy has been dealt with. Level 0 clears it so that
        // active_Demo_Enemy, called later from on_start, brings the enemy out. Higher levels set
        // it, which makes that call return at once.
        if (level < 1) {
            demo = false;
            show(demo_enemy, false);
            show(trafic, false);
            show(peoples, false);
            show(roadblockers, true);
            show(statarrowsObj, true);
            show(live_cams[0][0], true);
        } else {
            demo = true;
            show(roadblockers, false);
            show(trafic, true);
        }
        cross_Demo();  // not_demo is false here: the set-up branch
        Set_Instructions();
        set_siren_sound(false);
    } else {
        // This branch takes every mode that is not a chase, so an unknown mode also gets the
        // helicopter set-up. on_start is stricter and tests is_sniper before it starts anything
        // for the helicopter.
        show_entry(modes, 1, true);
        show_entry(modes, 0, false);
        show(Environment_Heli, false);
        show(after_Arrest_Inst_OK, false);
        show(trafic, true);
        show(peoples, false);
        Select_Shooter();
        Set_Instructions();
        set_siren_sound(false);
    }
}

void GameManager::on_start() {
    call_ads(&AllAdsFunctions::hideRectangle);
    call_ads(&AllAdsFunctions::showNative);

    // The catch count must start from zero because Remaining_Gangster_Check compares it for
    // equality with the level's target. A leftover count could pass the target without ever
    // matching it.
    Arrested_Gangster = 0;
    loadingHome = loadingnext = loadingReplay = false;
    // This flag is static and stays true after a won mission. Game_Timer does not count while it
    // is set, so without this line the next mission's countdown would stand still.
    levelisComplete = false;

    // Everything belonging to play stays hidden behind the briefing. cross_Demo shows the gameplay
    // objects again once not_demo is set.
    show(gameplay_simulation, false);
    show(gameplay_shooting, false);
    show(gameplay, false);
    show_minimap(false);

    const int mode = stored_mode();
    if (mode >= game::mode::chase_day && mode <= game::mode::sniper_night) show(instruction, true);
    show(timer, false);

    if (game::is_chase(mode)) {
        const int level = played_level();
        // Levels 0 and 1 keep the timer hidden by the call above, and level 2 is the first to show
        // it. after_animation uses the same threshold when it restores the display after an
        // arrest, so the two must change together.
        if (level < 2) {
            if (level == 0) show(Drive_Car, true);  // untimed: the countdown stays off
        } else {
            show(timer, true);
        }
        show(setting_Buttons, true);
        show(gameplay, false);
        show(gameplay_simulation, false);
        show_minimap(false);
        total_Gangsters->text =
            std::to_string(level_target(Simulation_Gangsters, "Simulation_Gangsters"));

        // The stored setting is inverted: 0 means the siren is on and 1 means it is off. Only the
        // buttons and the vehicle's siren state are set here. The sound was silenced in on_create
        // and is left to cross_Demo, so it does not play over the briefing.
        const int siren_setting = store().get_int(keys::Siren);
        if (siren_setting == 1) {
            show(sirn_onbtn, false);
            show(siren_ofbtn, true);
            kits::vehicle::set_siren(false);
        } else if (siren_setting == 0) {
            show(sirn_onbtn, true);
            show(siren_ofbtn, false);
            kits::vehicle::set_siren(true);
        }

        activate_level_only(Simulation_levels, "Simulation_levels");
        schedule("hide_help_btn", 10.1);
        check_Acceleration();
        // Has an effect only at the demo level, since on_create has already set `demo` for the
        // others.
        active_Demo_Enemy();
    } else if (game::is_sniper(mode)) {
        // The intro cameras belong to the helicopter rig; bound by name.
        game::late_bound::call("heli_start_Cams", "Animations_Cameras");
        engine::ObjectRef* heli = entry(Police_heli, store().get_int(keys::SelectedHeli),
                                        keys::SelectedHeli, "Police_heli");
        // Two checks are needed: the lookup can yield no slot, and a slot can hold an empty
        // reference.
        if (heli && *heli) {
            if (auto* flight = (*heli)->get_component<engine::Animator>())
                flight->set_enabled(true);
        }
        total_Gangsters->text =
            std::to_string(level_target(Shooting_Gangsters, "Shooting_Gangsters"));
        schedule("hide_Animations_Heli", 11.5);
    }
}

// ---- environment ------------------------------------------------------------------------------

void GameManager::check_view() {
    ChEck_Env_After_Demo();
}

// Applies the stored view and logs it. Index 0 is day and 1 is night in the environment, sky and
// map tables, so all three must keep that order.
void GameManager::ChEck_Env_After_Demo() {
    const bool day = game::is_day(store().get_int(keys::view));
    apply_environment(day ? 0 : 1);
    log_event(day ? "day" : "night");
}

// Switches the scenery for the running mission only. The stored view is not written, so the next
// mission starts from the old setting again. Any text other than "day" or "night" changes nothing.
void GameManager::ChangeEnvironment(const std::string& view) {
    if (view == "day") {
        apply_environment(0);
    } else if (view == "night") {
        apply_environment(1);
    }
}

// Leaves exactly the environment at `index` active, provided the table has that entry. Callers
// pass 0 or 1, and only the upper bound is checked before the sky and map tables are read. A table
// that is too short leaves its picture as it was.
void GameManager::apply_environment(int index) {
    for (std::size_t i = 0; i < Environment.size(); ++i) {
        Environment[i]->set_active(static_cast<int>(i) == index);
    }
    if (index < static_cast<int>(skybox.size()))
        engine::set_sky(skybox[static_cast<std::size_t>(index)]);
    // The button offers the opposite of what is showing: index 1 (night) shows day_btn and hides
    // night_btn.
    show(day_btn, index != 0);
    show(night_btn, index == 0);
    if (index < static_cast<int>(maps.size())) {
        map_image1->picture = maps[static_cast<std::size_t>(index)];
        map_image2->picture = maps[static_cast<std::size_t>(index)];
    }
}

// ---- vehicles ---------------------------------------------------------------------------------

void GameManager::Cars_Positions() {
    // Both lookups are made before anything moves. If either finds nothing, the car keeps the
    // position and rotation it has in the scene.
    engine::ObjectRef* car =
        entry(Police_Cars, store().get_int(keys::SelectedCar), keys::SelectedCar, "Police_Cars");
    engine::ObjectRef* spawn = entry(Simulation_spawnpoints, store().get_int(keys::Simulation_lvl),
                                     keys::Simulation_lvl, "Simulation_spawnpoints");
    if (!car || !spawn) return;
    (*car)->set_position((*spawn)->position());
    (*car)->set_rotation((*spawn)->rotation());
}

// Same placement as Cars_Positions, using the same spawn table but indexed by the night ladder's
// own level. A day level of 5 and a night level of 2 therefore place the car at spawn 2 here.
void GameManager::Cars_Positions_night() {
    engine::ObjectRef* car =
        entry(Police_Cars, store().get_int(keys::SelectedCar), keys::SelectedCar, "Police_Cars");
    engine::ObjectRef* spawn =
        entry(Simulation_spawnpoints, store().get_int(keys::Simulation_lvl_night),
              keys::Simulation_lvl_night, "Simulation_spawnpoints");
    if (!car || !spawn) return;
    (*car)->set_position((*spawn)->position());
    (*car)->set_rotation((*spawn)->rotation());
}

void GameManager::Select_Car() {
    engine::ObjectRef* chosen =
        entry(Police_Cars, store().get_int(keys::SelectedCar), keys::SelectedCar, "Police_Cars");
    // Slots are compared by address with what entry() returned, so the car switched on is the one
    // that was positioned. With three cars and slot 1 chosen, 0 and 2 go off, 1 goes on and
    // changeCarIndex becomes 1. If nothing was found, all cars go off and changeCarIndex keeps its
    // value.
    for (std::size_t i = 0; i < Police_Cars.size(); ++i) {
        const bool on = &Police_Cars[i] == chosen;
        Police_Cars[i]->set_active(on);
        if (on) {
            changeCarIndex = static_cast<int>(i);
            log_event("car_" + std::to_string(i) + "_selected");
        }
    }
}

void GameManager::Select_Shooter() {
    engine::ObjectRef* chosen =
        entry(Police_heli, store().get_int(keys::SelectedHeli), keys::SelectedHeli, "Police_heli");
    // Works like Select_Car, but keeps no index. Later code looks the helicopter up again through
    // the stored SelectedHeli.
    for (std::size_t i = 0; i < Police_heli.size(); ++i) {
        const bool on = &Police_heli[i] == chosen;
        Police_heli[i]->set_active(on);
        if (on) log_event("heli_" + std::to_string(i) + "_selected");
    }
}

// ---- briefing and the demo level --------------------------------------------------------------

void GameManager::Set_Instructions() {
    const int mode = stored_mode();
    const int level = played_level();
    // Levels count from 0 while the texts count from 1, so level 0 shows "Lv.1" and chase level 12
    // shows "Lv.13". A level outside the table leaves the previous text in place, and a negative
    // one must leave before the cast to an unsigned index.
    if (level < 0) return;
    const auto index = static_cast<std::size_t>(level);
    if (game::is_chase(mode) && index < chase_briefings.size()) {
        instructions->text = chase_briefings[index];
    } else if (game::is_sniper(mode) && index < sniper_briefings.size()) {
        instructions->text = sniper_briefings[index];
    }
}

void GameManager::active_Demo_Enemy() {
    // `demo` makes this a one-shot: the first call sets it, and later calls in the same mission
    // return here.
    if (!game::is_chase(stored_mode()) || demo) return;
    demo = true;
    show(demo_enemy, true);
    show(demo_cam(), true);
    show(Drive_Car, false);
    show(Hit_Enemy, true);
}

// Has two phases chosen by not_demo. The first call comes from on_create and prepares the
// briefing. A call after not_demo has been set starts play by restoring normal speed and showing
// the gameplay objects.
void GameManager::cross_Demo() {
    if (!not_demo) {
        // Set-up: the briefing shows, and the chase camera draws nothing until it ends.
        show(gameplay_Demo, false);
        show(instruction, true);
        enable_chase_camera(false);
        return;
    }
    engine::world().set_time_scale(1.0);
    show(gameplay_Demo, false);
    show(gameplay, true);
    // Only a chase needs the siren sound, driving controls and minimap here. The siren sound is
    // tied to the stored setting so that a player who turned it off does not hear it start.
    if (game::is_chase(stored_mode())) {
        siren_sound_follows_store(true);
        show(gameplay_simulation, true);
        show_minimap(true);
    }
}

// ---- controls, acceleration, siren, sound -----------------------------------------------------

void GameManager::Set_Controls(int Control) {
    // A value outside the kit's range is ignored and the current scheme stays. Nothing is stored
    // here; Set_ControlsGP writes the choice itself.
    if (Control >= kits::vehicle::mode_buttons && Control <= kits::vehicle::mode_wheel) {
        kits::vehicle::set_control_mode(Control);
    }
}

void GameManager::Set_ControlsGP() {
    // Steps back and forth through 0, 1, 2, 1, 0, ...; reverse_controls is the direction.
    const int a = store().get_int(keys::controls);
    changeControl = a;
    if (!reverse_controls && a <= 1) {
        changeControl = a + 1;
        // The direction flips on the step that reaches an end. From 0 going up, the presses give
        // 1, then 2 with the direction reversed, then 1, then 0 with the direction restored.
        if (a == 1) reverse_controls = true;
    } else if (reverse_controls && a <= 0) {
        changeControl = a;
    } else if (!reverse_controls && a >= 2) {
        changeControl = a;
    } else if (reverse_controls && a >= 1) {
        changeControl = a - 1;
        if (a == 1) reverse_controls = false;
    }
    // The value must be stored before the call below, which carries no argument to tell the
    // receiver which scheme was chosen.
    store().set_int(keys::controls, changeControl);
    // The settings screen refreshes its row and applies the scheme (through Set_Controls);
    // bound by name, it lands with the settings screen.
    game::late_bound::call("My_Game_Settings", "controls_Check_GP");
}

void GameManager::check_Acceleration() {
    // Any value other than 0 counts as automatic. The gas pedal is then held down by code, and the
    // paired displays are set from the same flag so that exactly one of each pair shows.
    const bool automatic = store().get_int(keys::auto_) != 0;
    if (Gasbtn) {
        if (auto* pedal = Gasbtn->get_component<kits::GasPedal>()) pedal->set_pressed(automatic);
    }
    show(autoyes, automatic);
    show(Simulation_auto, automatic);
    show(autono, !automatic);
    show(Simulation_Normal, !automatic);
}

void GameManager::Set_Acceleration(int accel) {
    if (accel == 1 || accel == 0) store().set_int(keys::auto_, accel);
    // Runs even when `accel` was rejected, so the pedal and buttons always match what is stored.
    check_Acceleration();
}

void GameManager::siren(const std::string& btn) {
    // The argument names the pressed button: "on" is the one shown while the siren sounds.
    if (btn == "on") {
        // Pressing the "on" button switches the siren off, hence the stored 1. The setting, sound,
        // buttons and vehicle state have to change together, because on_start, the loss and the
        // lock-up scene all read the stored value later.
        store().set_int(keys::Siren, 1);
        set_siren_sound(false);
        show(sirn_onbtn, false);
        show(siren_ofbtn, true);
        kits::vehicle::set_siren(false);
    } else if (btn == "off") {
        store().set_int(keys::Siren, 0);
        set_siren_sound(true);
        show(sirn_onbtn, true);
        show(siren_ofbtn, false);
        kits::vehicle::set_siren(true);
    }
}

void GameManager::vehicles_sound_check() {
    if (!game::is_sniper(stored_mode())) return;
    const int sounds = store().get_int(keys::Sounds);
    // Only 0, 1 and 2 are acted on: 1 mutes, while 0 and 2 leave the sound on. Any other value
    // returns without touching the sources.
    if (sounds != 0 && sounds != 1 && sounds != 2) return;
    const bool on = sounds != 1;
    engine::ObjectRef* heli =
        entry(Police_heli, store().get_int(keys::SelectedHeli), keys::SelectedHeli, "Police_heli");
    if (heli && *heli) {
        if (auto* rotor = (*heli)->get_component<engine::AudioSource>()) rotor->set_enabled(on);
    }
    engine::SceneObject* level = level_root(Shooting_levels, "Shooting_levels");
    // The level's ambient sound is expected on the first child of its root, so reordering those
    // children in the scene would make this miss it.
    engine::SceneObject* ambient_holder = level ? level->child(0) : nullptr;
    if (ambient_holder) {
        if (auto* ambient = ambient_holder->get_component<engine::AudioSource>()) {
            ambient->set_enabled(on);
        }
    }
}
