// police-sim: the game without a window, driven by the automation console. Wiring only:
// options, the progress store, the scene library, and the console.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>

#include "engine/console/console.hpp"
#include "engine/console/sim_settings.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scenefile/scene_library.hpp"
#include "engine/store/progress_store.hpp"
#include "game/core/Settings.hpp"
#include "game/register_game.hpp"
#include "kits/analytics/analytics.hpp"
#include "kits/touch/touch_input.hpp"
#include "sim_options.hpp"

namespace fs = std::filesystem;

namespace {

// Commits what a frame wrote at its end, so a killed run loses no finished frame.
class StoreCommit : public engine::System {
public:
    void end_of_frame() override { engine::store().commit(); }
};

// The store for this run: the file asked for, or a fresh one in a temporary folder that
// goes at exit. Flushed when the run ends either way.
class StoreSession {
public:
    bool open(const SimOptions& options, std::string& error) {
        fs::path file;
        if (options.store) {
            file = *options.store;
        } else {
            std::string pattern = (fs::temp_directory_path() / "police-sim-XXXXXX").string();
            if (!mkdtemp(pattern.data())) {
                error = "cannot make a temporary folder for the fresh store in " +
                        fs::temp_directory_path().string();
                return false;
            }
            temp_dir_ = pattern;
            file = temp_dir_ / "progress.db";
        }
        engine::set_store(std::make_unique<engine::ProgressStore>(file));
        // Events go beside the store: a fresh run's vanish with its folder.
        kits::analytics::set_events_file(file.parent_path() / "events.jsonl");
        return true;
    }
    ~StoreSession() {
        engine::store().flush();
        engine::set_store(
            engine::ProgressStore::in_memory());  // closes the file before its folder goes
        if (!temp_dir_.empty()) {
            std::error_code ignored;
            fs::remove_all(temp_dir_, ignored);
        }
    }

private:
    fs::path temp_dir_;
};

int run_demo(engine::Console& console) {
    const char* lines[] = {"boot", "run 6"};
    int number = 0;
    for (const char* line : lines) {
        const engine::Outcome outcome = console.run_line(line, ++number);
        if (outcome.kind == engine::Outcome::Kind::error) {
            console.print(std::string("demo stopped: ") + line + ": " + outcome.message);
            return 2;
        }
    }
    engine::Engine& world = console.engine();
    console.print("demo: after " + engine::format_number(world.real_time()) +
                  " s the game is in scene " + engine::quote_string(world.scene_name()) +
                  " (build index " + std::to_string(world.scene_index()) + "), " +
                  std::to_string(world.object_count()) + " objects");
    return 0;
}

int run(const SimOptions& options) {
    if (!fs::is_directory(options.content)) {
        std::cerr << "police-sim: the content folder " << options.content << " does not exist\n";
        return 2;
    }
    std::ifstream script;
    if (options.script) {
        std::error_code ec;
        if (fs::is_directory(*options.script, ec)) {
            std::cerr << "police-sim: cannot read the script " << *options.script
                      << ": it is a folder\n";
            return 2;
        }
        script.open(*options.script);
        if (!script) {
            std::cerr << "police-sim: cannot read the script " << *options.script << "\n";
            return 2;
        }
    }

    game::register_types();
    game::set_content_dir(options.content);
    engine::launch_settings().menu_variant = options.menu_variant;
    engine::random_seed(options.seed);

    StoreSession store;
    std::string error;
    if (!store.open(options, error)) {
        std::cerr << "police-sim: " << error << "\n";
        return 2;
    }
    const engine::SceneLibrary library(options.content);
    StoreCommit commit;
    engine::Console console(
        [&]() {
            auto world = std::make_unique<engine::Engine>();
            world->emplace_system<engine::PhysicsWorld>(*world);
            world->emplace_system<kits::touch::TouchSystem>();
            library.install(*world);
            world->add_system(&commit);
            return world;
        },
        std::cout);
    console.set_seed(options.seed);

    if (options.demo) return run_demo(console);
    if (options.script) return console.run_script(script);
    return console.run_interactive(std::cin, isatty(STDIN_FILENO) != 0);
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    SimOptions options;
    std::string error;
    if (!parse_sim_options(args, POLICE_CONTENT_DIR, options, error)) {
        std::cerr << "police-sim: " << error << "\n(police-sim --help lists the options)\n";
        return 2;
    }
    if (options.help) {
        std::cout << sim_usage();
        return 0;
    }
    return run(options);
}
