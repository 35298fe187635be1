// The director's statics, its reflection table and the small helpers that set-up, flow and
// controls share.
#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/media/camera.hpp"
#include "engine/store/progress_store.hpp"
#include "engine/ui/canvas.hpp"
#include "game/core/Keys.hpp"
#include "game/core/Modes.hpp"
#include "game/mission/GameManager.hpp"
#include "kits/analytics/analytics.hpp"

// Turns stored progress numbers into scene objects, counts and switches, and publishes the class
// to the engine under string names. A level lookup starts at the stored mode, finds that mode's
// ladder, reads the level under the ladder's key and passes it through entry, which keeps it
// inside the array and warns once per bad value. level_root, level_target and activate_level_only
// build on that chain, while the show and enable helpers switch objects already chosen. The
// statics belong to the class and not to one object, so describe also registers reset_statics to
// put them back to their starting values.
engine::ComponentRef<GameManager> GameManager::instance;
bool GameManager::levelisComplete = false;
bool GameManager::loadingHome = false;
bool GameManager::loadingnext = false;
bool GameManager::loadingReplay = false;
bool GameManager::reverse_controls = false;
// Index in Police_Cars of the car now in play. carselectRandomGP reads it to find the car to hide
// and whose position to copy, then stores the lent car's index here.
int GameManager::changeCarIndex = 0;
// Argument of the latest Show_Rewarded or Show_RewardedLastTwoCars call; both set VideoForCar just
// before writing it.
int GameManager::car_number = 0;
bool GameManager::VideoForCar = false;
bool GameManager::demo = false;
// help sets this to true as it opens gameplay_Demo in mid-mission with the time scale at 0.
bool GameManager::not_demo = false;

GameManager::GameManager() = default;

// Builds a level-by-slot table of empty references, with as many slots per level as per_level
// gives. A camera table needs this shape before its reflected fields are used, because the
// accessors in describe index it without a size check.
GameManager::LevelCameras GameManager::camera_slots() {
    LevelCameras cams;
    // The loop is bounded by the table here but by per_level in describe, so the two must keep the
    // same number of levels.
    for (std::size_t level = 0; level < cams.size(); ++level)
        cams[level].resize(static_cast<std::size_t>(game::chase_cameras::per_level[level]));
    return cams;
}

// Statics outlive the object, so without this a later run in the same process would begin with the
// flags and car index of the one before. The values must match the initialisers above. A new
// static needs its definition, a line here and a static_field entry in describe.
void GameManager::reset_statics() {
    instance = nullptr;
    levelisComplete = false;
    loadingHome = loadingnext = loadingReplay = false;
    reverse_controls = false;
    changeCarIndex = 0;
    car_number = 0;
    VideoForCar = false;
    demo = false;
    not_demo = false;
}

// ---- helpers ----------------------------------------------------------------------------------

int GameManager::stored_mode() const {
    // Read from the store on each call and not kept in a member, so the level helpers follow a
    // mode that is written while the scene runs.
    return engine::store().get_int(game::keys::mode);
}

// Returns the number as stored, which may be negative or past the end of an array. Callers pass it
// through entry or test it themselves, as hideInstructionPanel does before it indexes
// briefing_cams. A mode without a ladder counts as level 0.
int GameManager::played_level() const {
    const game::Ladder* ladder = game::ladder_for_mode(stored_mode());
    return ladder ? engine::store().get_int(ladder->level_key) : 0;
}

// Gives a pointer into the array, so it holds only until the array is resized. An index outside
// the range is moved to the nearest end: with 5 entries, 7 gives entry 4 and -2 gives entry 0.
// Null comes back only for an empty array, and callers must test for it.
template <class T>
T* GameManager::entry(std::vector<T>& array, int index, std::string_view key,
                      std::string_view array_name) {
    // A signed size keeps a negative index negative in the comparison and the clamp. Converted to
    // size_t, -1 would become a huge number and end at the last entry instead of the first.
    const int size = static_cast<int>(array.size());
    if (index >= 0 && index < size) return &array[static_cast<std::size_t>(index)];
    // The empty case is split off because std::clamp needs its low bound not to exceed its high
    // one, and size - 1 would be -1 here.
    const int clamped = size == 0 ? 0 : std::clamp(index, 0, size - 1);
    // One line per damaged value, however many arrays it indexes.
    if (warned_.insert(std::string(key) + "=" + std::to_string(index)).second) {
        // The set remembers only key and index, such as "key=7", so the line names the first array
        // that met the value. Later arrays given the same pair are still clamped, but without a
        // message.
        std::string line = "GameManager: stored \"" + std::string(key) + "\" " +
                           std::to_string(index) + " is out of range for " +
                           std::string(array_name);
        line += size == 0
                    ? ", which is empty; skipped"
                    : " (0 to " + std::to_string(size - 1) + "); using " + std::to_string(clamped);
        engine::log_warning(line);
    }
    return size == 0 ? nullptr : &array[static_cast<std::size_t>(clamped)];
}
// The template's body is in this source file, so other source files can link only to the element
// types instantiated here. GameManager_Controls.cpp relies on this one for Police_heli and
// Police_Cars; a further element type needs its own line.
template engine::ObjectRef* GameManager::entry(std::vector<engine::ObjectRef>&, int,
                                               std::string_view, std::string_view);
template int* GameManager::entry(std::vector<int>&, int, std::string_view, std::string_view);

// Picks the played level's object from an array with one entry per level. The result is null when
// the array is empty or when the chosen entry refers to no object.
engine::SceneObject* GameManager::level_root(std::vector<engine::ObjectRef>& array,
                                             std::string_view name) {
    const game::Ladder* ladder = game::ladder_for_mode(stored_mode());
    // The key serves only the warning text. Without a ladder no level key was read, so the warning
    // names the mode, the value that led to index 0.
    const std::string_view key = ladder ? ladder->level_key : game::keys::mode;
    engine::ObjectRef* ref = entry(array, played_level(), key, name);
    return ref ? ref->get() : nullptr;
}

// Same lookup as level_root, but for numbers. An empty array gives 0, which the caller cannot tell
// from a 0 held in the array.
int GameManager::level_target(std::vector<int>& counts, std::string_view name) {
    const game::Ladder* ladder = game::ladder_for_mode(stored_mode());
    const std::string_view key = ladder ? ladder->level_key : game::keys::mode;
    int* count = entry(counts, played_level(), key, name);
    return count ? *count : 0;
}

// The reference is used without a test, so an optional object needs its own check first, as
// Check_Heli_Stop does with stop_helibtn.
void GameManager::show(engine::ObjectRef& object, bool on) {
    object->set_active(on);
}

// Unlike entry, this neither clamps nor warns: with 3 entries, index 3 does nothing, where entry
// would fall back to 2. A negative int converted to size_t becomes huge and is ignored too.
void GameManager::show_entry(std::vector<engine::ObjectRef>& array, std::size_t index, bool on) {
    if (index < array.size()) array[index]->set_active(on);
}

// Switches the Canvas component and not the object, so the map's objects stay active while it is
// hidden. The canvas is found by position, so the child order under Mini_Map matters.
void GameManager::show_minimap(bool on) {
    engine::SceneObject* display = Mini_Map->child(1);
    engine::Canvas* canvas = display ? display->get_component<engine::Canvas>() : nullptr;
    if (canvas) {
        canvas->set_enabled(on);
    } else {
        engine::log_error("GameManager: Mini_Map has no Canvas on its child 1");
    }
}

// Walks two levels down by position, first child of the first child, and switches only the Camera
// component there. Putting another object first at either level breaks the lookup, which then logs
// an error and changes nothing.
void GameManager::enable_chase_camera(bool on) {
    engine::SceneObject* rig = Main_Camera->child(0);
    engine::SceneObject* holder = rig ? rig->child(0) : nullptr;
    // A missing rig, holder or component each ends as a null camera, so one error branch covers
    // all three.
    engine::Camera* camera = holder ? holder->get_component<engine::Camera>() : nullptr;
    if (camera) {
        camera->set_enabled(on);
    } else {
        engine::log_error("GameManager: Main_Camera has no Camera on child 0 of its child 0");
    }
}

// Uses the AudioSource on the director's own object. If there is none the call does nothing and
// logs nothing.
void GameManager::set_siren_sound(bool on) {
    if (auto* sound = get_component<engine::AudioSource>()) sound->set_enabled(on);
}

// Acts only while the stored Siren value is 0, the value for which hideInstructionPanel starts the
// sound. With Siren at 1, Pause passing false and resume passing true both change nothing, so a
// silent siren stays silent after a pause.
void GameManager::siren_sound_follows_store(bool on) {
    if (engine::store().get_int(game::keys::Siren) == 0) set_siren_sound(on);
}

void GameManager::log_event(const std::string& name) {
    kits::analytics::log_event(name);
}

// Leaves the played level's object active and turns the others off. A stored level past the end is
// clamped by level_root, so with 5 levels a stored 9 leaves the last one active.
void GameManager::activate_level_only(std::vector<engine::ObjectRef>& levels,
                                      std::string_view name) {
    engine::SceneObject* chosen = level_root(levels, name);
    // Comparing objects and not indexes means that an object listed twice stays on; by index, its
    // second entry would turn it off again.
    for (engine::ObjectRef& level : levels) level->set_active(level.get() == chosen);
}

// ---- reflection -------------------------------------------------------------------------------

void GameManager::describe(engine::Describe<GameManager>& d) {
    using G = GameManager;
    // The strings are the names the engine sees, and the compiler checks only the member beside
    // each one. Renaming a member leaves its string as it was, so lookups by the old name go on
    // working.
    d.static_field("instance", &G::instance)
        .static_field("levelisComplete", &G::levelisComplete)
        .static_field("loadingHome", &G::loadingHome)
        .static_field("loadingnext", &G::loadingnext)
        .static_field("loadingReplay", &G::loadingReplay)
        .static_field("reverse_controls", &G::reverse_controls)
        .static_field("changeCarIndex", &G::changeCarIndex)
        .static_field("car_number", &G::car_number)
        .static_field("VideoForCar", &G::VideoForCar)
        .static_field("demo", &G::demo)
        .static_field("not_demo", &G::not_demo)
        .reset(&G::reset_statics);

    d.field("Arrested_Gangster", &G::Arrested_Gangster)
        .field("changeControl", &G::changeControl)
        .field("dependencyStatus", &G::dependencyStatus);

    d.field("instruction", &G::instruction)
        .field("winpannel", &G::winpannel)
        .field("loosepannel", &G::loosepannel)
        .field("pauspannel", &G::pauspannel)
        .field("gameplay", &G::gameplay)
        .field("gameplay_simulation", &G::gameplay_simulation)
        .field("gameplay_shooting", &G::gameplay_shooting)
        .field("blackScreen", &G::blackScreen)
        .field("winCam", &G::winCam)
        .field("settings", &G::settings)
        .field("timer", &G::timer)
        .field("loadingScreen", &G::loadingScreen)
        .field("reverse", &G::reverse)
        .field("drive", &G::drive)
        .field("day_btn", &G::day_btn)
        .field("night_btn", &G::night_btn)
        .field("After_Arrest_Instructions", &G::After_Arrest_Instructions)
        .field("after_Arrest_Instruction", &G::after_Arrest_Instruction)
        .field("after_Arrest_Inst_OK", &G::after_Arrest_Inst_OK)
        .field("Main_Camera", &G::Main_Camera)
        .field("missionIsComplete", &G::missionIsComplete)
        .field("Shooting_Animation_Cams", &G::Shooting_Animation_Cams)
        .field("Environment_Heli", &G::Environment_Heli)
        .field("Mini_Map", &G::Mini_Map)
        .field("setting_Buttons", &G::setting_Buttons)
        .field("stop_helibtn", &G::stop_helibtn)
        .field("sirn_onbtn", &G::sirn_onbtn)
        .field("siren_ofbtn", &G::siren_ofbtn)
        .field("Gasbtn", &G::Gasbtn)
        .field("autoyes", &G::autoyes)
        .field("autono", &G::autono)
        .field("Simulation_Normal", &G::Simulation_Normal)
        .field("Simulation_auto", &G::Simulation_auto)
        .field("trafic", &G::trafic)
        .field("peoples", &G::peoples)
        .field("cars_panel", &G::cars_panel)
        .field("no_Internet", &G::no_Internet)
        .field("Congrates", &G::Congrates)
        .field("gameplay_Demo", &G::gameplay_Demo)
        .field("Drive_Car", &G::Drive_Car)
        .field("Hit_Enemy", &G::Hit_Enemy)
        .field("Go_To_PS", &G::Go_To_PS)
        .field("demo_enemy", &G::demo_enemy)
        .field("roadblockers", &G::roadblockers)
        .field("statarrowsObj", &G::statarrowsObj)
        .field("endarrowsObj", &G::endarrowsObj)
        .field("helpbtn", &G::helpbtn)
        .field("controlRoomPoliceOfficer", &G::controlRoomPoliceOfficer)
        .field("lockupdooranim", &G::lockupdooranim)
        .field("instructionoffPanel", &G::instructionoffPanel)
        .field("btnclicksound", &G::btnclicksound)
        .field("map_image1", &G::map_image1)
        .field("map_image2", &G::map_image2);
    // Every briefing camera, then every live camera, each a field under its own name.
    for (auto [table, name_of] : {std::pair{&G::briefing_cams, &game::chase_cameras::briefing_name},
                                  std::pair{&G::live_cams, &game::chase_cameras::live_name}}) {
        // Slots are numbered from 1 in the field names, so a level with 3 cameras yields slots 1,
        // 2 and 3, and a level with 0 adds no field.
        for (std::size_t level = 0; level < game::chase_cameras::per_level.size(); ++level) {
            for (int slot = 1; slot <= game::chase_cameras::per_level[level]; ++slot) {
                // An element inside a vector has no member pointer of its own, so the field is
                // given a function that finds it in a particular object. The captures are copies
                // because the loop variables are gone by the time the function runs later.
                d.field_at(name_of(static_cast<int>(level), slot),
                           [table, level, slot](G& g) -> engine::ObjectRef& {
                               // Level 1, slot 3 becomes [1][2]. Returning a reference lets a
                               // write through the field land in the table itself.
                               return (g.*table)[level][static_cast<std::size_t>(slot - 1)];
                           });
            }
        }
    }

    // The order of entries gives stored numbers their meaning: swapping two helicopters in
    // Police_heli changes which one a saved SelectedHeli of 1 refers to.
    d.field("modes", &G::modes)
        .field("Environment", &G::Environment)
        .field("skybox", &G::skybox)
        .field("maps", &G::maps)
        .field("Police_Cars", &G::Police_Cars)
        .field("Police_heli", &G::Police_heli)
        .field("Simulation_levels", &G::Simulation_levels)
        .field("Shooting_levels", &G::Shooting_levels)
        .field("Simulation_spawnpoints", &G::Simulation_spawnpoints)
        .field("Finish_points_Simulation", &G::Finish_points_Simulation)
        .field("Gangster_InJail", &G::Gangster_InJail)
        .field("Simulation_Gangsters", &G::Simulation_Gangsters)
        .field("Shooting_Gangsters", &G::Shooting_Gangsters)
        .field("instructions", &G::instructions)
        .field("total_Gangsters", &G::total_Gangsters)
        .field("Arrested_Gangsters", &G::Arrested_Gangsters);

    d.field("Changeview", &G::Changeview)
        .field("brakebtn", &G::brakebtn)
        .field("way_points", &G::way_points)
        .field("total_Cash", &G::total_Cash)
        .field("traffic", &G::traffic)
        .field("police_station", &G::police_station)
        .field("Extra_Env", &G::Extra_Env)
        .field("Env_Demo_Day", &G::Env_Demo_Day)
        .field("Env_Demo_Night", &G::Env_Demo_Night);

    // set-up
    d.operation("check_view", &G::check_view)
        .operation("ChEck_Env_After_Demo", &G::ChEck_Env_After_Demo)
        .operation("ChangeEnvironment", &G::ChangeEnvironment)
        .operation("Cars_Positions", &G::Cars_Positions)
        .operation("Cars_Positions_night", &G::Cars_Positions_night)
        .operation("Select_Car", &G::Select_Car)
        .operation("Select_Shooter", &G::Select_Shooter)
        .operation("Set_Instructions", &G::Set_Instructions)
        .operation("active_Demo_Enemy", &G::active_Demo_Enemy)
        .operation("cross_Demo", &G::cross_Demo)
        .operation("Set_Controls", &G::Set_Controls)
        .operation("Set_ControlsGP", &G::Set_ControlsGP)
        .operation("check_Acceleration", &G::check_Acceleration)
        .operation("Set_Acceleration", &G::Set_Acceleration)
        .operation("siren", &G::siren)
        .operation("vehicles_sound_check", &G::vehicles_sound_check);
    // mission flow
    d.operation("Gangster_Arrested", &G::Gangster_Arrested)
        .operation("Gangster_Counter", &G::Gangster_Counter)
        .operation("Remaining_Gangster_Check", &G::Remaining_Gangster_Check)
        .operation("arrested_animation", &G::arrested_animation)
        .operation("BlackScreen", &G::BlackScreen)
        .operation("hideblankscreen", &G::hideblankscreen)
        .operation("after_Arrested_Animation", &G::after_Arrested_Animation)
        .operation("after_animation", &G::after_animation)
        .operation("gotoP", &G::gotoP)
        .operation("hide_timer", &G::hide_timer)
        .operation("Show_timer", &G::Show_timer)
        .operation("After_Parking_At_Police_Atation", &G::After_Parking_At_Police_Atation)
        .operation("show_After_Kill_Instruction", &G::show_After_Kill_Instruction)
        .operation("zoomout", &G::zoomout)
        .operation("show_gameplay_shooting", &G::show_gameplay_shooting)
        .operation("winner", &G::winner)
        .operation("waitforloose", &G::waitforloose)
        .operation("loose", &G::loose)
        .operation("next", &G::next)
        .operation("replay", &G::replay)
        .operation("home", &G::home);
    // controls and overlays
    d.operation("Ok", &G::Ok)
        .operation("hideInstructionPanel", &G::hideInstructionPanel)
        .operation("hide_Animations_Heli", &G::hide_Animations_Heli)
        .operation("hide_drive", &G::hide_drive)
        .operation("hide_demo_cam", &G::hide_demo_cam)
        .operation("hide_help_btn", &G::hide_help_btn)
        .operation("Pause", &G::Pause)
        .operation("resume", &G::resume)
        .operation("setting", &G::setting)
        .operation("crossSettings", &G::crossSettings)
        .operation("help", &G::help)
        .operation("cars_video", &G::cars_video)
        .operation("Cross_Cars_Panel", &G::Cross_Cars_Panel)
        .operation("Show_Rewarded", &G::Show_Rewarded)
        .operation("Show_RewardedLastTwoCars", &G::Show_RewardedLastTwoCars)
        .operation("gameplayCarsActivation", &G::gameplayCarsActivation)
        .operation("carselectRandomGP", &G::carselectRandomGP)
        .operation("Congrates_Pannel", &G::Congrates_Pannel)
        .operation("hide_congrates", &G::hide_congrates)
        .operation("no_Internet_Connection", &G::no_Internet_Connection)
        .operation("hideNo_Internet", &G::hideNo_Internet)
        .operation("forwardgear", &G::forwardgear)
        .operation("reversegear", &G::reversegear)
        .operation("Changegear", &G::Changegear)
        .operation("stop_Heli", &G::stop_Heli)
        .operation("Check_Heli_Stop", &G::Check_Heli_Stop)
        .operation("btn_click_sound", &G::btn_click_sound)
        .operation("alllinks", &G::alllinks);
}
