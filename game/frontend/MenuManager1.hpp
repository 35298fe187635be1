#pragma once
// The simpler "Main Menu" controller of the menu variant: two mode codes instead of four
// ("mode" 1 chase, 2 sniper) and day or night chosen on an environment panel after the
// level, night being bought once for cash. It logs no analytics events and places no ads.
//
// Flow: title -> mode panel (chase tile, sniper tile) -> car or helicopter store -> level
// panel -> environment panel -> loading panel. The last environment shown before Letsplay
// decides "view". The level locks and the sniper tile's lock are set once, at start.
//
// A stored "mode" of 2 starts chase at night in "Game Play", even when the sniper tile
// wrote it: that is how the store's codes read, and the variant keeps it.
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/ui/text.hpp"

class MenuManager1 : public engine::Component {
public:
    static engine::ComponentRef<MenuManager1> instance;
    static bool twofifty;  // raised by ShowRewarded; nothing pays it

    // ---- set with the scene ---------------------------------------------------------------------
    engine::ObjectRef menu, exit_, modes;
    engine::ObjectRef Mode_Simulation, Mode_Shooting;  // the two level panels
    engine::ObjectRef Environment_pannel;
    engine::ObjectRef night_view_lock;
    engine::ObjectRef loading;
    engine::ObjectRef mode_Shooting_lock;  // lock of the sniper tile, a child of its button
    engine::ObjectRef store_simulation, store_shooting;
    engine::ObjectRef soundon, soundoff;  // the two faces of the music toggle
    engine::ObjectRef sound;              // carries the menu music's AudioSource
    engine::ObjectRef Main_Camera;        // car store camera, carrying MyCamera
    engine::ObjectRef Environment_Camera;
    engine::ObjectRef day_view, night_view;
    engine::ObjectRef Lets_Play;
    engine::ObjectRef price_night;
    engine::ObjectRef not_enoough_cash;
    engine::ObjectRef Store_Assets_Simulation, Store_Assets_Shooting;
    engine::ObjectRef Shoting_Store_Camera;
    engine::ObjectRef storeEnv;
    engine::ObjectRef live_menu;
    std::vector<engine::ObjectRef> locks_simulation, locks_shooting;
    std::vector<std::string> musics;  // music clips; nothing here plays them
    int musicNo = 0;                  // copied from "musicno" on creation
    engine::ObjectRef no_internet;
    engine::ComponentRef<engine::Text> TotalCash;
    int Night_price = 0;              // cash price of the night environment
    std::vector<std::string> skybox;  // sky materials: 0 day, 1 night

    // ---- lifecycle ------------------------------------------------------------------------------
    void on_create() override;
    void on_start() override;
    void on_frame() override;  // the cash label only

    void modeunlock();
    void unlock_Simulation();
    void unlock_shooting();
    void play();
    void Mode_back();
    void Simulation_mode();
    void Shooting_mode();
    void simulation_store_back();
    void shooting_store_back();
    void select_simulation();
    void select_shooting();
    void simulation_back();
    void shooting_back();
    void load_Simulation(int lvl);
    void load_Shooting(int lvl);
    void day_environment();
    void night_environment();
    void night_unlock_check();
    void unlock_night_mode();
    void environment_back();
    void Letsplay();
    void on();
    void off();
    void soundcheck();
    void quit();
    void no();
    void yes();
    void rate();
    void more();
    void ShowRewarded();
    void NoInternet();
    void HideNoInternet();
    void hide_not_enough();
    void loadgameplay();

    static void reset_statics();
    static void describe(engine::Describe<MenuManager1>& d);

private:
    void leave_level_panel(engine::ObjectRef& panel);
    void set_my_camera(bool on);
};
