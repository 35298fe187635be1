#pragma once
// Mode and environment codes as stored under "mode" and "view", the level ladder of each
// mode, and the tags the game's objects carry.
#include <array>
#include <string_view>

#include "game/core/Keys.hpp"

namespace game {

namespace mode {
inline constexpr int chase_day = 1;
inline constexpr int chase_night = 2;
inline constexpr int sniper_day = 3;
inline constexpr int sniper_night = 4;
}  // namespace mode

// Chase modes use the car garage and the chase ladders; sniper modes the helicopters.
constexpr bool is_chase(int m) {
    return m == mode::chase_day || m == mode::chase_night;
}
constexpr bool is_sniper(int m) {
    return m == mode::sniper_day || m == mode::sniper_night;
}

namespace view {
inline constexpr int day = 1;
inline constexpr int night = 2;  // what the menus write; any value but 1 means night
}  // namespace view

constexpr bool is_day(int v) {
    return v == view::day;
}

// One ladder per mode: the current level and the unlock count (highest open level) live
// under their own keys. Levels run 0..last_level.
struct Ladder {
    int mode;
    std::string_view level_key;
    std::string_view unlock_key;
    int last_level;    // 11 chase, 9 sniper
    int unlock_bound;  // the count grows only while at most this: 10 chase, 8 sniper
    int level_count;   // last_level + 1
    // Flag opening the next mode when last_level is won; empty for the end of the chain.
    std::string_view opens_flag;
};

namespace ladders {
inline constexpr Ladder chase_day{mode::chase_day,
                                  keys::Simulation_lvl,
                                  keys::Unlock_Simulation,
                                  11,
                                  10,
                                  12,
                                  keys::SimulationNightUnlocked};
inline constexpr Ladder chase_night{
    mode::chase_night,        keys::Simulation_lvl_night, keys::Unlock_Simulation_night, 11, 10, 12,
    keys::ShootingDayUnlocked};
inline constexpr Ladder sniper_day{
    mode::sniper_day,           keys::Shooting_lvl, keys::Unlock_shooting, 9, 8, 10,
    keys::ShootingNightUnlocked};
inline constexpr Ladder sniper_night{
    mode::sniper_night, keys::Shooting_lvl_night, keys::Unlock_shooting_night, 9, 8, 10, {}};
}  // namespace ladders

// The ladder of a mode code; nullptr for 0 (never chosen) and unknown codes.
constexpr const Ladder* ladder_for_mode(int m) {
    switch (m) {
        case mode::chase_day:
            return &ladders::chase_day;
        case mode::chase_night:
            return &ladders::chase_night;
        case mode::sniper_day:
            return &ladders::sniper_day;
        case mode::sniper_night:
            return &ladders::sniper_night;
        default:
            return nullptr;
    }
}

// Unlock count after winning `level` with count `unlock`: winning the highest open level
// opens the next one, an earlier level changes nothing, and the bound keeps the count on
// the ladder (at most last_level).
constexpr int advanced_unlock(const Ladder& ladder, int level, int unlock) {
    return (unlock <= ladder.unlock_bound && level >= unlock) ? unlock + 1 : unlock;
}

namespace tags {
inline constexpr std::string_view Player = "Player";  // the police car
inline constexpr std::string_view bike1 = "bike1";
inline constexpr std::string_view bike2 = "bike2";
inline constexpr std::string_view bike3 = "bike3";
inline constexpr std::string_view bike4 = "bike4";
inline constexpr std::string_view bike5 = "bike5";
inline constexpr std::array bikes{bike1, bike2, bike3, bike4, bike5};  // by biker slot
inline constexpr std::string_view demobike = "demobike";
inline constexpr std::string_view trafic = "trafic";   // civilian traffic cars
inline constexpr std::string_view public_ = "public";  // `public` is taken by the language
inline constexpr std::string_view props = "props";
inline constexpr std::string_view finish = "finish";  // the police station's finish trigger
inline constexpr std::string_view policeofficertrig = "policeofficertrig";
inline constexpr std::string_view disablePoliceman = "disablePoliceman";
}  // namespace tags

}  // namespace game
