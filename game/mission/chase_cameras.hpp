#pragma once
// The chase levels' briefing and live cameras: one of each per biker a level announces, fields
// of the director named by one rule from the level and the biker's slot. The director, its
// reflection and the scene generator all take the cameras from here, so giving a level
// another camera is one number in `per_level`.
#include <array>
#include <string>

namespace game::chase_cameras {

// Cameras of each chase level (the demo level 0 included), one per biker.
inline constexpr std::array<int, 12> per_level{1, 1, 1, 2, 2, 3, 3, 3, 4, 4, 5, 5};

// "demo_cam", "lvl1_cam", "lvl2_cam", then "lvl<level>_cam<slot>" (slots from 1).
std::string briefing_name(int level, int slot);
// "livecamdemolvl", "livecamlvl1", "livecamlvl2", then "livecam<slot>lvl<level>".
std::string live_name(int level, int slot);

}  // namespace game::chase_cameras
