#pragma once
// Process-wide render settings the game changes and the host applies: the sky material and the
// quality level. reset_process() restores the defaults: quality level 0 (the game's first-run
// graphics setting) and no sky material (""). Whether it is night is the sky material's to say
// (engine/media/sky_material.hpp): the renderer knows no material names.
#include <string>

namespace engine {

constexpr int min_quality_level = 0;
constexpr int max_quality_level = 2;

void set_sky(std::string material);
const std::string& sky();

// Levels outside 0..2 are clamped into it, with a warning line.
void set_quality_level(int level);
int quality_level();

void reset_render_settings();

}  // namespace engine
