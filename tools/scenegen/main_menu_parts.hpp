#pragma once
// The parts of the two "Main Menu" scenes: the four-mode menu and its two-mode variant. Both
// are one controller object, the cameras, the 3D stage (live background, garage, store
// vehicles, truck stage) and one canvas of panels; the variant leaves out what its controller
// has no field for and adds the music toggle and the night purchase.
//
// Every button calls one operation of the scene's controller (or of the component the
// button belongs to) and then the click sound where the controller has one. Panels start
// hidden; the controller's flow shows them.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "tools/scenegen/game_play_parts.hpp"

namespace scenegen::menu {

// ---- scene data ----------------------------------------------------------------------------
inline constexpr int kCars = 14;
inline constexpr int kHelis = 4;
inline constexpr int kTrucks = 4;
inline constexpr int kLiveCars = 10;
inline constexpr int kLiveHelis = 4;
inline constexpr std::array<int, kCars> kCarPrices{
    0, 5000, 10000, 15000, 20000, 25000, 30000, 40000, 50000, 60000, 70000, 80000, 90000, 100000};
inline constexpr std::array<int, kHelis> kHeliPrices{0, 25000, 50000, 75000};
inline constexpr std::array<int, kTrucks> kTruckPrices{0, 10000, 20000, 30000};
inline constexpr int kVariantNightPrice = 20000;
inline constexpr int kNightPrice = 20000;  // shown on the four-mode menu's badge

// The promotion buttons of the title menu, by their parameter.
inline constexpr std::array<std::string_view, 7> kPromotions{
    "bikegame", "bike1game", "cargame", "formulagame", "jeepgame", "tankgame", "tank2game"};

// ---- which menu is being built ---------------------------------------------------------------
struct Menu {
    std::string controller;  // "MenuManager" or "MenuManager1"; also the controller's object id
    bool variant = false;
    Notes* notes = nullptr;                        // what is left unbound
    bool click_sound() const { return !variant; }  // the variant has no click operation
};

// ---- UI pieces ---------------------------------------------------------------------------------
Json image(std::string_view picture, glm::vec3 color = glm::vec3(1.0f), float alpha = 1.0f);
Json text(std::string_view words, int font_size);
Rect centre(glm::vec2 offset, glm::vec2 size);
// A binding to `operation` of the `component` on object `target_id`; null (and noted) while
// that type or operation does not exist yet, so the scene still loads.
Json call(const Menu& m, std::string_view target_id, std::string_view component,
          std::string_view operation, Json argument = nullptr);
// The same for an operation of the menu's controller.
Json controller_call(const Menu& m, std::string_view operation, Json argument = nullptr);
// A button running `calls`, then the menu's click sound when it has one.
Node button(const Menu& m, const std::string& id, const Rect& r, std::string_view picture,
            Json calls);
// A button calling one operation of the menu's controller.
Node menu_button(const Menu& m, const std::string& id, const Rect& r, std::string_view picture,
                 std::string_view operation, Json argument = nullptr);
Node label(const std::string& id, const Rect& r, std::string_view words, int font_size);
// A full-screen panel, hidden, with a dimmed backdrop.
Node panel(const std::string& id, float alpha = 0.6f);
// A lock overlay to lay over a button (a child of it), shown from the start.
Node lock_overlay(const std::string& id);

// ---- ids
// ----------------------------------------------------------------------------------------- Level
// panels by mode code (1 chase day, 2 chase night, 3 sniper day, 4 sniper night).
std::string level_panel_id(int code);
std::string level_button_id(int code, int level);
std::string level_lock_id(int code, int level);
int ladder_length(int code);
std::string live_car_id(int i);
std::string live_heli_id(int i);
std::string store_car_id(int i);
std::string store_heli_id(int i);
std::string truck_id(int i);

// ---- the parts
// ------------------------------------------------------------------------------------
Node build_menu_camera();                // menu_Camera, the title and mode panels' camera
Node build_store_camera(const Menu& m);  // Main_Camera with MyCamera and drags
Node build_camera(const std::string& id, glm::vec3 at, glm::vec3 rotation);
Node build_live_background(const Menu& m);  // live_menu with its cars and helicopters
Node build_garage();                        // storeEnv with the stage and the truck stage
Node build_garage_pivot();  // what the garage camera frames and the drags turn and raise
Node build_store_assets_simulation(Notes& notes);
Node build_store_assets_shooting(Notes& notes);

Node build_backdrops();  // day_view and night_view
Node build_music();      // the menu music source ("sound")

// Canvas panels.
Node build_title_menu(const Menu& m);
Node build_quit_dialog(const Menu& m);
Node build_mode_panel(const Menu& m);
Node build_level_panel(const Menu& m, int code);
Node build_car_store(const Menu& m);
Node build_heli_store(const Menu& m);
Node build_environment_panel(const Menu& m);
// The settings panel, also the one "Game Play" opens from its pause overlay: there it is the
// director's "settings" panel, closed by its "crossSettings".
Node build_settings_panel(const Menu& m, const std::string& id = "Settings",
                          std::string_view close_operation = "setting_Cross");
Node build_truck_selection(const Menu& m);
Node build_loading_panel(const Menu& m);
Node build_no_internet();
Node build_not_enough_cash();

// The settings component sits on an object of its own, active from the start; `music` is
// the id of the object whose AudioSource the sounds choice switches.
Node build_settings_holder(const Menu& m, const std::string& music = "menu_music");

// The controllers' field bindings.
Fields menu_manager_fields();
Fields menu_manager1_fields();

}  // namespace scenegen::menu
