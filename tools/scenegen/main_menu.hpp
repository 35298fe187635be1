#pragma once
// The generators of content/scenes/main_menu.json (the four-mode menu) and
// main_menu_variant.json (the two-mode variant that police-sim --menu-variant plays), as a
// library so tests can check the committed files against a fresh generation.
#include <filesystem>

#include "tools/scenegen/game_play.hpp"

namespace scenegen {

// Both register the game's types first and check the result with the scene loader; they
// throw std::runtime_error listing the loader's errors if the scene would not load.
Generated generate_main_menu();
Generated generate_main_menu_variant();

std::filesystem::path main_menu_path(const std::filesystem::path& content_dir);
std::filesystem::path main_menu_variant_path(const std::filesystem::path& content_dir);

}  // namespace scenegen
