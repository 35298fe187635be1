#pragma once
// The mission director of the "Game Play" scene. The scene holds every level of both modes
// at once; the director reads the stored mode, environment, level and vehicle, switches on
// what that mission needs and off the rest, then follows the mission to its end (catches,
// arrest and lock-up scenes, win, loss) and answers the heads-up display's buttons.
//
// Split by concern: GameManager_Setup.cpp (creation and first frame, environment, vehicle,
// briefing, controls, siren, sound), GameManager_Flow.cpp (catches, win, loss, leaving),
// GameManager_Controls.cpp (briefing buttons, pause, help, car panel, gears, helicopter
// hold), GameManager_Common.cpp (statics and the helpers the three share).
//
// Every name below is bound by scene buttons, scheduled calls or the console, so they are
// kept exactly as the game has always spelled them. Timed steps are scheduled by name on
// this component and run in scaled time: pause (time scale 0) holds them all.
#include <array>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/media/audio_source.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/mission/chase_cameras.hpp"

class GameManager : public engine::Component {
public:
    GameManager();

    // ---- statics: they live across scene loads ---------------------------------------------
    static engine::ComponentRef<GameManager> instance;
    static bool levelisComplete;  // the mission is won: the countdown stops
    // Which scene the loading screen loads next.
    static bool loadingHome, loadingnext, loadingReplay;
    static bool reverse_controls;  // direction of the in-game control switch
    static int changeCarIndex;     // the police car now driven
    static int car_number;         // car waiting for its rewarded video
    static bool VideoForCar;       // a rewarded video for a car is pending
    static bool demo;              // the demo enemy has been released in this scene
    static bool not_demo;          // the help screen was opened from the heads-up display

    // ---- per scene ----------------------------------------------------------------------------
    int Arrested_Gangster = 0;  // bikers arrested or shot so far
    int changeControl = 0;      // working value of the control switch
    int dependencyStatus = 7;   // analytics dependency check: 7 until it answers, 0 available

    // ---- set with the scene: single objects ----------------------------------------------------
    engine::ObjectRef instruction;  // briefing panel
    engine::ObjectRef winpannel, loosepannel, pauspannel;
    engine::ObjectRef gameplay, gameplay_simulation, gameplay_shooting;
    engine::ObjectRef blackScreen;
    engine::ObjectRef winCam;
    engine::ObjectRef settings;
    engine::ObjectRef timer;  // carries Game_Timer, an Image and three children
    engine::ObjectRef loadingScreen;
    engine::ObjectRef reverse, drive;
    engine::ObjectRef day_btn, night_btn;
    engine::ObjectRef After_Arrest_Instructions;
    engine::ComponentRef<engine::Text> after_Arrest_Instruction;
    engine::ObjectRef after_Arrest_Inst_OK;
    engine::ObjectRef Main_Camera;  // child 0 has a child 0 with the chase Camera
    engine::ObjectRef missionIsComplete;
    engine::ObjectRef Shooting_Animation_Cams;
    engine::ObjectRef Environment_Heli;
    engine::ObjectRef Mini_Map;  // child 1 carries the display Canvas
    engine::ObjectRef setting_Buttons;
    engine::ObjectRef stop_helibtn;  // carries a Button
    engine::ObjectRef sirn_onbtn, siren_ofbtn;
    engine::ObjectRef Gasbtn;  // carries the vehicle kit's GasPedal
    engine::ObjectRef autoyes, autono;
    engine::ObjectRef Simulation_Normal, Simulation_auto;
    engine::ObjectRef trafic, peoples;
    engine::ObjectRef cars_panel, no_Internet, Congrates;
    engine::ObjectRef gameplay_Demo;  // help screen
    engine::ObjectRef Drive_Car, Hit_Enemy, Go_To_PS;
    engine::ObjectRef demo_enemy, roadblockers;
    engine::ObjectRef statarrowsObj, endarrowsObj;
    engine::ObjectRef helpbtn;
    engine::ObjectRef controlRoomPoliceOfficer;  // Animator and SplineMover
    engine::ObjectRef lockupdooranim;            // Animator
    engine::ObjectRef instructionoffPanel;
    engine::ComponentRef<engine::AudioSource> btnclicksound;
    engine::ComponentRef<engine::Image> map_image1, map_image2;

    // Briefing cameras (switched off when the officer walk is skipped) and the live cameras
    // that show each level's bikers on the briefing screen, by chase level and then biker
    // slot; each entry is a field of its own, named as chase_cameras.hpp says.
    using LevelCameras =
        std::array<std::vector<engine::ObjectRef>, game::chase_cameras::per_level.size()>;
    LevelCameras briefing_cams = camera_slots();
    LevelCameras live_cams = camera_slots();
    static LevelCameras camera_slots();
    engine::ObjectRef& demo_cam() { return briefing_cams[0][0]; }  // the demo level's one

    // ---- set with the scene: arrays and texts --------------------------------------------------
    std::vector<engine::ObjectRef> modes;              // 0 chase, 1 sniper
    std::vector<engine::ObjectRef> Environment;        // 0 day, 1 night
    std::vector<std::string> skybox;                   // sky materials, 0 day, 1 night
    std::vector<std::string> maps;                     // minimap pictures, 0 day, 1 night
    std::vector<engine::ObjectRef> Police_Cars;        // by car index, as in the garage
    std::vector<engine::ObjectRef> Police_heli;        // by helicopter index; Animator, AudioSource
    std::vector<engine::ObjectRef> Simulation_levels;  // by chase level
    std::vector<engine::ObjectRef> Shooting_levels;    // by sniper level; child 0 has a sound
    std::vector<engine::ObjectRef> Simulation_spawnpoints;
    std::vector<engine::ObjectRef> Finish_points_Simulation;
    std::vector<engine::ObjectRef> Gangster_InJail;   // by biker number
    std::vector<int> Simulation_Gangsters;            // bikers to arrest, by chase level
    std::vector<int> Shooting_Gangsters;              // bikers to shoot, by sniper level
    engine::ComponentRef<engine::Text> instructions;  // briefing text
    engine::ComponentRef<engine::Text> total_Gangsters, Arrested_Gangsters;

    // Assigned by the scene; no operation uses them.
    engine::ObjectRef Changeview, brakebtn, traffic, police_station, Extra_Env;
    engine::ObjectRef Env_Demo_Day, Env_Demo_Night;
    std::vector<engine::ObjectRef> way_points;
    engine::ComponentRef<engine::Text> total_Cash;

    // ---- lifecycle ------------------------------------------------------------------------------
    void on_create() override;  // creation-time set-up
    void on_start() override;   // first-frame set-up
    void on_frame() override;   // the catch counter display

    // ---- set-up -------------------------------------------------------------------------------
    void check_view();
    void ChEck_Env_After_Demo();
    void ChangeEnvironment(const std::string& view);
    void Cars_Positions();
    void Cars_Positions_night();
    void Select_Car();
    void Select_Shooter();
    void Set_Instructions();
    void active_Demo_Enemy();
    void cross_Demo();
    void Set_Controls(int Control);
    void Set_ControlsGP();
    void check_Acceleration();
    void Set_Acceleration(int accel);
    void siren(const std::string& btn);
    void vehicles_sound_check();

    // ---- mission flow ---------------------------------------------------------------------------
    void Gangster_Arrested();
    void Gangster_Counter();
    void Remaining_Gangster_Check();
    void arrested_animation();
    void BlackScreen(bool value);
    void hideblankscreen();
    void after_Arrested_Animation();
    void after_animation();
    void gotoP();
    void hide_timer();
    void Show_timer();
    void After_Parking_At_Police_Atation();
    void show_After_Kill_Instruction();
    void zoomout();
    void show_gameplay_shooting();
    void winner();
    void waitforloose();
    void loose();
    void next();
    void replay();
    void home();

    // ---- in-game controls and overlays ---------------------------------------------------------
    void Ok();
    void hideInstructionPanel();
    void hide_Animations_Heli();
    void hide_drive();
    void hide_demo_cam();
    void hide_help_btn();
    void Pause();
    void resume();
    void setting();
    void crossSettings();
    void help();
    void cars_video();
    void Cross_Cars_Panel();
    void Show_Rewarded(int a);
    void Show_RewardedLastTwoCars(int a);
    void gameplayCarsActivation(int a);
    void carselectRandomGP(int a);
    void Congrates_Pannel();
    void hide_congrates();
    void no_Internet_Connection();
    void hideNo_Internet();
    void forwardgear();
    void reversegear();
    void Changegear(int gearDirection);
    void stop_Heli();
    void Check_Heli_Stop();
    void btn_click_sound();
    void alllinks();

    // Back to a fresh process's statics.
    static void reset_statics();

    static void describe(engine::Describe<GameManager>& d);

private:
    // The stored mode, and the level of that mode's own ladder (0 when it has none).
    int stored_mode() const;
    int played_level() const;
    // Entry `index` of a scene array. A stored index out of range (a damaged store) is
    // clamped into it, with one warning per damaged key and value; nullptr only for an
    // empty array.
    template <class T>
    T* entry(std::vector<T>& array, int index, std::string_view key, std::string_view array_name);
    engine::SceneObject* level_root(std::vector<engine::ObjectRef>& array, std::string_view name);
    int level_target(std::vector<int>& counts, std::string_view name);

    void show(engine::ObjectRef& object, bool on);
    static void show_entry(std::vector<engine::ObjectRef>& array, std::size_t index, bool on);
    void show_minimap(bool on);
    void enable_chase_camera(bool on);
    void set_siren_sound(bool on);            // the AudioSource on this object
    void siren_sound_follows_store(bool on);  // sets it only while "Siren" is 0 (siren on)
    void apply_environment(int index);        // 0 day, 1 night
    void activate_level_only(std::vector<engine::ObjectRef>& levels, std::string_view name);
    void log_event(const std::string& name);

    std::set<std::string> warned_;  // damaged values already reported
};
