// scenegen: writes the "Game Play" scene from the generator's tables.
//
// Regenerate after changing the tables or the game's component fields:
//   cmake --build build/release --target scenegen
//   ./build/release/tools/scenegen/scenegen content
// (or `cmake --build build/release --target regenerate_game_play`). With --check it writes
// nothing and exits 1 when the committed file differs from what it would write.
// It prints what the scene leaves unbound (types not yet registered, fields not yet bound).
#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "tools/scenegen/game_play.hpp"

namespace {

int usage() {
    std::cerr << "usage: scenegen [--check] <content folder>\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    bool check = false;
    std::string content;
    for (int a = 1; a < argc; ++a) {
        const std::string arg = argv[a];
        if (arg == "--check") {
            check = true;
        } else if (!arg.empty() && arg[0] == '-') {
            return usage();
        } else if (content.empty()) {
            content = arg;
        } else {
            return usage();
        }
    }
    if (content.empty()) return usage();

    scenegen::Generated scene;
    try {
        scene = scenegen::generate_game_play();
    } catch (const std::exception& e) {
        std::cerr << "scenegen: " << e.what() << "\n";
        return 1;
    }
    for (const std::string& note : scene.notes) std::cerr << "scenegen: note: " << note << "\n";

    const std::filesystem::path file = scenegen::game_play_path(content);
    if (check) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream current;
        current << in.rdbuf();
        if (!in || current.str() != scene.text) {
            std::cerr << "scenegen: " << file.string() << " is out of date\n";
            return 1;
        }
        return 0;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << scene.text;
    out.close();
    if (!out) {
        std::cerr << "scenegen: cannot write " << file.string() << "\n";
        return 1;
    }
    std::cout << "scenegen: wrote " << file.string() << " (" << scene.text.size() << " bytes)\n";
    return 0;
}
