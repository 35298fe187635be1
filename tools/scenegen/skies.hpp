#pragma once
// The sky materials the scenes name ("sky_day", "sky_night"), written as content/skies/*.json.
#include <filesystem>
#include <string>

#include "tools/scenegen/game_play.hpp"

namespace scenegen {

Generated generate_sky(const std::string& name);
std::filesystem::path sky_path(const std::filesystem::path& content_dir, const std::string& name);

}  // namespace scenegen
