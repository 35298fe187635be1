#pragma once
// The "Main Menu" scene's controller. It leads the player one panel at a time from the title
// menu to a level: title -> mode panel (four tiles) -> car or helicopter store -> the level
// panel of the chosen mode -> loading panel, which loads "Game Play".
//
// Everything handed to "Game Play" goes through the progress store: "view" and "mode" when
// a tile is confirmed, then the ladder's level key when a level button is pressed. The
// level buttons' locks and the tile locks are refreshed every frame from the store, so a
// won level or a cash reward shows without anyone telling the menu.
//
// Every name below is bound by the scene's buttons, the live background or the ad manager,
// so they keep the spelling the game has always used.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/media/audio_source.hpp"
#include "engine/ui/text.hpp"
#include "game/frontend/level_ladder.hpp"

class MenuManager : public engine::Component {
public:
    static engine::ComponentRef<MenuManager> instance;
    // A cash video from the rewarded-cash button is pending; the ad manager pays and clears it.
    static bool fivehundreds;

    // ---- set with the scene ---------------------------------------------------------------------
    engine::ObjectRef menu;   // title menu
    engine::ObjectRef exit_;  // quit dialog
    engine::ObjectRef modes;  // mode panel (NewMainMenuScriptF)
    // The four level panels, by mode code 1..4.
    engine::ObjectRef Mode_Simulation, Mode_Simulation_night, Mode_Shooting, Mode_Shooting_night;
    engine::ObjectRef Environment_pannel;
    engine::ObjectRef night_view_lock;                   // lock on the night choice
    engine::ObjectRef loading;                           // loading panel with its loading screen
    engine::ObjectRef store_simulation, store_shooting;  // car store and helicopter store panels
    engine::ObjectRef Main_Camera;                       // car store camera, carrying MyCamera
    engine::ObjectRef Environment_Camera;
    engine::ObjectRef day_view, night_view;  // backdrops
    engine::ObjectRef Lets_Play;             // confirm of the environment panel
    engine::ObjectRef price_night;           // night price badge
    engine::ObjectRef Settings;              // settings panel
    engine::ObjectRef not_enoough_cash;
    engine::ObjectRef Store_Assets_Simulation, Store_Assets_Shooting;  // the stores' 3D vehicles
    engine::ObjectRef Shoting_Store_Camera;
    engine::ObjectRef storeEnv;     // garage scenery
    engine::ObjectRef live_menu;    // live background (Live_Env)
    engine::ObjectRef menu_Camera;  // camera of the title and mode panels
    // One lock overlay per level button, in level order; each is a child of its button.
    std::vector<engine::ObjectRef> locks_simulation, locks_simulation_night, locks_shooting,
        locks_shooting_night;
    engine::ObjectRef no_internet;
    engine::ComponentRef<engine::Text> TotalCash, TotalCash_Menu;  // cash labels
    engine::ComponentRef<engine::Text> night_price;                // shows Night_price
    int Night_price = 0;
    std::vector<std::string> skybox;  // sky materials: 0 day, 1 night
    engine::ComponentRef<engine::AudioSource> btnclicksound;
    engine::ObjectRef env_hints;  // shown while the night choice is locked

    // ---- lifecycle ------------------------------------------------------------------------------
    void on_create() override;  // publish, day sky
    void on_start() override;   // screen awake, background on, ads of the menu
    void on_frame() override;   // locks, cash labels, tile locks

    // ---- title and mode panel -------------------------------------------------------------------
    void Menu_Active();
    void Menu_Dis_Active();
    void play();
    void Mode_back();
    void Simulation_mode();  // confirm of the highlighted tile
    void Shooting_mode();    // the helicopter store through mode code 2
    void hidewarningmessage();

    // ---- stores ---------------------------------------------------------------------------------
    void simulation_store_back();
    void shooting_store_back();
    void select_simulation();
    void select_shooting();

    // ---- level panels ---------------------------------------------------------------------------
    void simulation_back();
    void shooting_back();
    void load_Simulation(int lvl);
    void load_SimulationNight(int lvl);
    void load_Shooting(int lvl);
    void load_Shooting_night(int lvl);
    void unlock_Simulation();
    void unlock_shooting();

    // ---- environment panel ----------------------------------------------------------------------
    void day_environment();
    void night_environment();
    void night_unlock_check();
    void Letsplay();
    void environment_back();
    // Named like the menu variant's; nothing to do in this menu.
    void modeunlock() {}
    void unlock_night_mode() {}

    // ---- settings, quit, rewards, links ---------------------------------------------------------
    void setting();
    void setting_Cross();
    void quit();
    void no();
    void yes();
    void ShowRewarded();
    void NoInternet();
    void HideNoInternet();
    void btn_click_sound();
    void hide_not_enough();
    void loadgameplay();
    void rate();
    void more();
    void alllinks(const std::string& paramm);

    static void reset_statics();
    static void describe(engine::Describe<MenuManager>& d);

private:
    game::menu::LevelLadders ladders();  // this menu's panels and locks by mode code
    void load_level(int code, int lvl);
    // The store's stage, camera and panel shown over the menu; opening also hides the modes.
    void show_car_store();
    void show_heli_store();
    void open_car_store();
    void open_heli_store();
    void set_sky(std::size_t index);
    void set_showcase(bool on);  // MyCamera on Main_Camera
    bool warned_lock_ = false;
};

namespace game::menu {

// The sky material `index` of a menu's list; a list too short for it is warned about.
void apply_sky(const engine::Component& menu, const std::vector<std::string>& skybox,
               std::size_t index);

}  // namespace game::menu
