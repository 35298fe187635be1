// police-chase: the game in a window. Wiring only: options, the progress store, the scene
// library and the console as police-sim has them, and the desktop host around them.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/console/console.hpp"
#include "engine/console/sim_settings.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/device/device.hpp"
#include "engine/scenefile/scene_library.hpp"
#include "engine/store/progress_store.hpp"
#include "game/core/Settings.hpp"
#include "game/register_game.hpp"
#include "game/world_setup.hpp"
#include "host/options.hpp"
#include "host/window.hpp"
#include "store_session.hpp"

namespace fs = std::filesystem;

namespace {

// Plays at 60 frames a second of real time until the window closes, the game quits or the
// time given is up. A slow machine runs a few frames to catch up, never more.
void play(engine::Console& console, host::Window& window, const host::ChaseOptions& options) {
    using clock = std::chrono::steady_clock;
    const auto start = clock::now();
    const auto frame = std::chrono::duration<double>(console.frame_length());
    auto next = start;
    for (;;) {
        if (window.closed() || engine::device::quit_requested()) return;
        if (options.quit_after &&
            std::chrono::duration<double>(clock::now() - start).count() >= *options.quit_after)
            return;
        int behind = 0;
        while (clock::now() >= next && behind < 4) {
            console.run_frames(1);
            next += std::chrono::duration_cast<clock::duration>(frame);
            ++behind;
        }
        if (behind == 4) next = clock::now();  // too far behind: let the lost time go
        std::this_thread::sleep_until(next);
    }
}

// The game on the store the run opened: the scene library, the console and the window.
int play_session(const host::ChaseOptions& options, std::ifstream& script);

int run(const host::ChaseOptions& options) {
    if (!fs::is_directory(options.content)) {
        std::cerr << "police-chase: the content folder " << options.content << " does not exist\n";
        return 2;
    }
    std::ifstream script;
    if (options.script) {
        std::error_code ec;
        if (fs::is_directory(*options.script, ec)) {
            std::cerr << "police-chase: cannot read the script " << *options.script
                      << ": it is a folder\n";
            return 2;
        }
        script.open(*options.script);
        if (!script) {
            std::cerr << "police-chase: cannot read the script " << *options.script << "\n";
            return 2;
        }
    }
    std::string why;
    if (!host::start_video(why)) {
        std::cerr << "police-chase: " << why
                  << "; to watch the game without a window run: police-sim --demo\n";
        return 3;
    }

    game::register_types();
    game::set_content_dir(options.content);
    engine::launch_settings().menu_variant = options.menu_variant;
    engine::random_seed(options.seed);

    StoreSession store;
    std::string error;
    const auto otherwise =
        options.fresh ? StoreSession::Otherwise::fresh : StoreSession::Otherwise::players_own;
    if (!store.open(options.store, otherwise, "police-chase", error)) {
        std::cerr << "police-chase: " << error << "\n";
        return 2;
    }
    const int code = play_session(options, script);
    // The world and the window are gone: whatever the game wrote has reached the store.
    if (const std::string unsaved = store.close(); !unsaved.empty()) {
        engine::log_error("progress not saved: " + unsaved);
    }
    return code;
}

int play_session(const host::ChaseOptions& options, std::ifstream& script) {
    std::string error;
    const engine::SceneLibrary library(options.content);
    engine::Console console([&] { return game::make_world(library); }, std::cout);
    console.set_seed(options.seed);

    host::Window window;
    host::WindowSettings settings;
    settings.width = options.width;
    settings.height = options.height;
    settings.fullscreen = options.fullscreen;
    settings.content = options.content;
    if (!window.open(settings, error)) {
        std::cerr << "police-chase: " << error << "\n";
        return 3;
    }
    window.install(console);
    // Each frame the console runs shows the last one and takes the player's events first.
    console.add_frame_begin_hook([&] {
        window.present(console.engine());
        window.pump(console.engine());
    });

    int code = 0;
    if (options.script) {
        code = console.run_script(script);
    } else {
        const engine::Outcome booted = console.run_line("boot", 0);
        if (booted.kind == engine::Outcome::Kind::error) {
            std::cerr << "police-chase: cannot start the game: " << booted.message << "\n";
            return 2;
        }
        play(console, window, options);
    }
    if (options.screenshot) {
        if (!window.save_png(console.engine(), *options.screenshot, error)) {
            std::cerr << "police-chase: " << error << "\n";
            return code ? code : 2;
        }
        std::cerr << "police-chase: screenshot saved to " << options.screenshot->string() << "\n";
    }
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    host::ChaseOptions options;
    const auto command_line = host::chase_command_line(options, POLICE_CONTENT_DIR);
    if (const int code = engine::cli::parse_or_exit(*command_line, argc, argv); code >= 0)
        return code;
    return run(options);
}
