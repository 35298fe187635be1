#pragma once
// The generator of content/scenes/game_play.json, as a library so tests can check that the
// committed file is what the generator writes today.
#include <filesystem>
#include <string>
#include <vector>

namespace scenegen {

struct Generated {
    std::string text;                // the scene file, byte for byte
    std::vector<std::string> notes;  // what is left unbound, and why
};

// Registers the game's types first (the output depends on which game types and fields
// exist), then builds the scene and checks it with the scene loader. Throws
// std::runtime_error listing the loader's errors if the scene would not load.
Generated generate_game_play();

// Where the scene lives inside a content folder.
std::filesystem::path game_play_path(const std::filesystem::path& content_dir);

}  // namespace scenegen
