/*
 * Builds camera names from level and slot. Levels up to 2 ignore the slot: level 2 gives
 * "lvl2_cam", while level 3, slot 2 gives "lvl3_cam2" and "livecam2lvl3".
 */
#include "game/mission/chase_cameras.hpp"

namespace game::chase_cameras {

std::string briefing_name(int level, int slot) {
    if (level == 0) return "demo_cam";
    if (level <= 2) return "lvl" + std::to_string(level) + "_cam";
    return "lvl" + std::to_string(level) + "_cam" + std::to_string(slot);
}

std::string live_name(int level, int slot) {
    if (level == 0) return "livecamdemolvl";
    if (level <= 2) return "livecamlvl" + std::to_string(level);
    return "livecam" + std::to_string(slot) + "lvl" + std::to_string(level);
}

}  // namespace game::chase_cameras
