// scenegen: writes the generated scenes from the generator's tables: "Game Play"
// (game_play.json) and the two "Main Menu" scenes (main_menu.json and the two-mode
// variant, main_menu_variant.json), and the sky materials they name (skies/sky_day.json,
// skies/sky_night.json).
//
// Regenerate after changing the tables or the game's component fields:
//   cmake --build build/release --target scenegen
//   ./build/release/tools/scenegen/scenegen content
// (or `cmake --build build/release --target regenerate_game_play`). With --check it writes
// nothing and exits 1 when a committed file differs from what it would write.
// It prints what each scene leaves unbound (types not yet registered, fields not yet bound).
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/console/command_line.hpp"
#include "tools/scenegen/game_play.hpp"
#include "tools/scenegen/main_menu.hpp"
#include "tools/scenegen/skies.hpp"

namespace {

struct Target {
    const char* label;
    std::function<scenegen::Generated()> generate;
    std::function<std::filesystem::path(const std::filesystem::path&)> path;
};

// 0 when the file is (or now is) what the generator writes, 1 otherwise.
int write_or_check(const Target& t, const std::string& content, bool check) {
    scenegen::Generated scene;
    try {
        scene = t.generate();
    } catch (const std::exception& e) {
        std::cerr << "scenegen: " << t.label << ": " << e.what() << "\n";
        return 1;
    }
    for (const std::string& note : scene.notes)
        std::cerr << "scenegen: note: " << t.label << ": " << note << "\n";

    const std::filesystem::path file = t.path(content);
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
    std::error_code made;
    std::filesystem::create_directories(file.parent_path(), made);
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

}  // namespace

int main(int argc, char** argv) {
    bool check = false;
    std::string content;
    const auto command_line = engine::cli::make_app(
        "scenegen", "scenegen: writes the generated scenes into the content folder");
    engine::cli::add_flag(*command_line, "--check", check,
                          "write nothing; exit 1 when a committed scene differs from what "
                          "would be written");
    command_line->add_option("content", content, "the content folder the scenes go into")
        ->type_name("DIR");
    if (const int code = engine::cli::parse_or_exit(*command_line, argc, argv); code >= 0)
        return code;
    std::error_code ec;
    if (content.empty() || !std::filesystem::is_directory(content, ec)) {
        std::cerr << "scenegen: give the content folder, as in: scenegen content\n";
        return 2;
    }

    const std::vector<Target> targets = {
        {"Game Play", scenegen::generate_game_play, scenegen::game_play_path},
        {"Main Menu", scenegen::generate_main_menu, scenegen::main_menu_path},
        {"Main Menu (variant)", scenegen::generate_main_menu_variant,
         scenegen::main_menu_variant_path},
        {"sky_day", [] { return scenegen::generate_sky("sky_day"); },
         [](const std::filesystem::path& c) { return scenegen::sky_path(c, "sky_day"); }},
        {"sky_night", [] { return scenegen::generate_sky("sky_night"); },
         [](const std::filesystem::path& c) { return scenegen::sky_path(c, "sky_night"); }}};
    int result = 0;
    for (const Target& t : targets) result |= write_or_check(t, content, check);
    return result;
}
