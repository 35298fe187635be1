#pragma once
// Process-wide render settings the game changes and the host applies: the sky material, whether
// the world is at night, and the quality level. reset_process() restores the defaults: quality
// level 0 (the game's first-run graphics setting), no sky material ("") and day.
//
// Night is a flag of its own rather than something read off the sky's name: the renderer picks
// the night sky, the darker ambient light, the lights that shine at night and the glowing
// windows from it, and knows no material names.
#include <string>

namespace engine {

constexpr int min_quality_level = 0;
constexpr int max_quality_level = 2;

void set_sky(std::string material);
const std::string& sky();

void set_night(bool night);
bool night();

// Levels outside 0..2 are clamped into it, with a warning line.
void set_quality_level(int level);
int quality_level();

void reset_render_settings();

}  // namespace engine
