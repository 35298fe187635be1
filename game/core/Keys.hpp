#pragma once
// Every key the game keeps in the progress store, spelled exactly as the game has always
// stored them (players' existing progress depends on these strings, case included:
// "Sounds" and "sound" are two different settings). Flags are integers where 1 means set;
// an absent key reads as 0.
#include <array>
#include <string>
#include <string_view>

namespace game {
namespace keys {

// Mode and environment of the next "Game Play" scene.
inline constexpr std::string_view mode = "mode";  // 1..4, see Modes.hpp
inline constexpr std::string_view view = "view";  // 1 day, anything else night

// Level ladders: current (zero-based) level and unlock count per mode.
inline constexpr std::string_view Simulation_lvl = "Simulation_lvl";
inline constexpr std::string_view Simulation_lvl_night = "Simulation_lvl_night";
inline constexpr std::string_view Shooting_lvl = "Shooting_lvl";
inline constexpr std::string_view Shooting_lvl_night = "Shooting_lvl_night";
inline constexpr std::string_view Unlock_Simulation = "Unlock_Simulation";
inline constexpr std::string_view Unlock_Simulation_night = "Unlock_Simulation_night";
inline constexpr std::string_view Unlock_shooting = "Unlock_shooting";
inline constexpr std::string_view Unlock_shooting_night = "Unlock_shooting_night";

// Mode unlock flags, set when the last level of the previous ladder is won.
inline constexpr std::string_view SimulationNightUnlocked = "SimulationNightUnlocked";
inline constexpr std::string_view ShootingDayUnlocked = "ShootingDayUnlocked";
inline constexpr std::string_view ShootingNightUnlocked = "ShootingNightUnlocked";

// Cash and garage.
inline constexpr std::string_view TotalCash = "TotalCash";
inline constexpr std::string_view SelectedCar = "SelectedCar";
inline constexpr std::string_view SelectedHeli = "SelectedHeli";
inline constexpr std::string_view SelectedTruck = "SelectedTruck";
// Prefixes of the per-item ownership flags: build the key with item_key().
inline constexpr std::string_view PurchasedCar = "PurchasedCar";
inline constexpr std::string_view PurchasedHeli = "PurchasedHeli";
inline constexpr std::string_view PurchasedTruck = "PurchasedTruck";
inline constexpr std::string_view allCarsunlock = "allCarsunlock";
inline constexpr std::string_view allHelisunlock = "allHelisunlock";
inline constexpr std::string_view alltrucksunlock = "alltrucksunlock";
inline constexpr std::string_view Night_Unlock = "Night_Unlock";

// Settings.
inline constexpr std::string_view SelectedGraphics = "SelectedGraphics";
inline constexpr std::string_view auto_ = "auto";  // `auto` is taken by the language
inline constexpr std::string_view controls = "controls";
inline constexpr std::string_view Sounds = "Sounds";
inline constexpr std::string_view volume = "volume";  // the one float key
inline constexpr std::string_view volumeFIRST = "volumeFIRST";

// In-game and menu toggles.
inline constexpr std::string_view Siren = "Siren";
inline constexpr std::string_view sound = "sound";
inline constexpr std::string_view musicno = "musicno";
inline constexpr std::string_view GetReward = "GetReward";  // the one string key
inline constexpr std::string_view unlockmode = "unlockmode";

// The whole table, for tools that list or dump the store. Prefixes appear bare.
inline constexpr std::array all{
    mode,
    view,
    Simulation_lvl,
    Simulation_lvl_night,
    Shooting_lvl,
    Shooting_lvl_night,
    Unlock_Simulation,
    Unlock_Simulation_night,
    Unlock_shooting,
    Unlock_shooting_night,
    SimulationNightUnlocked,
    ShootingDayUnlocked,
    ShootingNightUnlocked,
    TotalCash,
    SelectedCar,
    SelectedHeli,
    SelectedTruck,
    PurchasedCar,
    PurchasedHeli,
    PurchasedTruck,
    allCarsunlock,
    allHelisunlock,
    alltrucksunlock,
    Night_Unlock,
    SelectedGraphics,
    auto_,
    controls,
    Sounds,
    volume,
    volumeFIRST,
    Siren,
    sound,
    musicno,
    GetReward,
    unlockmode,
};

}  // namespace keys

// The key of item `index` of a per-item family: the prefix followed by the index in
// decimal, no separator, no leading zeros ("PurchasedCar", 13 -> "PurchasedCar13").
std::string item_key(std::string_view prefix, int index);

}  // namespace game
