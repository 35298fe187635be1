// police-sim: the game without a window, driven by the automation console. Wiring only:
// options, the progress store, the scene library, and the console.
#include <unistd.h>

#include <chrono>
#include <cmath>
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
#include "engine/core/object.hpp"
#include "engine/core/random.hpp"
#include "engine/scenefile/scene_library.hpp"
#include "engine/store/progress_store.hpp"
#include "engine/ui/button.hpp"
#include "game/core/Settings.hpp"
#include "game/register_game.hpp"
#include "game/world_setup.hpp"
#include "sim_options.hpp"
#include "store_session.hpp"

namespace fs = std::filesystem;

namespace {

constexpr int kExitNotSaved = 4;  // 1 and 2 are the console's FAIL and ERROR, 3 police-chase's

// ---- the demo: the built-in player wins the first chase levels, one line per event ----------

// What the demo watches, read through the console's references as a script would.
struct DemoWatch {
    engine::Console& console;

    engine::Value read(const std::string& reference) {
        engine::Place place;
        std::string error;
        return console.resolve(reference, place, error) ? place.value : engine::Value();
    }
    bool flag(const std::string& reference) {
        const engine::Value v = read(reference);
        return v.is_bool() && v.as_bool();
    }
    int number(const std::string& reference) {
        const engine::Value v = read(reference);
        return v.is_int() ? v.as_int() : 0;
    }
    double time() {
        const engine::Value v = read("engine.time");
        return v.is_number() ? v.as_number() : 0.0;
    }
};

std::string clock_text(double seconds) {
    const int s = static_cast<int>(seconds);
    std::string text = std::to_string(s / 60) + ":";
    if (s % 60 < 10) text += "0";
    return text + std::to_string(s % 60);
}

// Taps the win overlay's button bound to the director's `next`, as a player would.
bool tap_next(DemoWatch& watch) {
    const engine::Value panel = watch.read("GameManager.winpannel");
    std::vector<engine::SceneObject*> stack;
    if (panel.is_object() && panel.as_object()) stack.push_back(panel.as_object());
    while (!stack.empty()) {
        engine::SceneObject* o = stack.back();
        stack.pop_back();
        if (auto* button = o->get_component<engine::Button>()) {
            for (const engine::Binding& b : button->on_click)
                if (b.operation == "next") return button->click();
        }
        for (engine::SceneObject* child : o->children()) stack.push_back(child);
    }
    return false;
}

int run_demo(engine::Console& console) {
    constexpr int levels = 3;            // chase levels 0 to 2, shown as Lv.1 to Lv.3
    constexpr double chunk = 0.5;        // game seconds between looks
    constexpr double level_limit = 420;  // game seconds; a level not won by then stops the demo
    const bool terminal = isatty(STDOUT_FILENO) != 0;
    // On a terminal the run is paced so that it can be watched: ten times real time.
    constexpr double pace = 10.0;
    engine::Logger::get().set_echo(false);  // the game's own console lines stay out of the way

    DemoWatch watch{console};
    std::string status;  // the progress line now shown on the terminal
    const auto say = [&](const std::string& line) {
        if (terminal && !status.empty())
            std::cout << "\r" << std::string(status.size(), ' ') << "\r";
        status.clear();
        console.print(line);
    };
    const auto show_progress = [&](const std::string& line) {
        if (!terminal) return;
        std::cout << "\r" << line;
        if (line.size() < status.size()) std::cout << std::string(status.size() - line.size(), ' ');
        std::cout << std::flush;
        status = line;
    };
    const auto command = [&](const std::string& line) {
        const engine::Outcome outcome = console.run_line(line, 0);
        if (outcome.kind == engine::Outcome::Kind::error) {
            say("demo stopped: " + line + ": " + outcome.message);
            return false;
        }
        return true;
    };

    const auto started = std::chrono::steady_clock::now();
    say("police-sim demo: the built-in player plays chase levels Lv.1 to Lv." +
        std::to_string(levels) + " by day, from the briefing to the station");
    for (const char* line : {"reset", "set store.int.mode 1", "set store.int.view 1",
                             "set store.int.Simulation_lvl 0", "load \"Game Play\"", "autoplay on"})
        if (!command(line)) return 2;

    for (int level = 0; level < levels; ++level) {
        const std::string name = "Lv." + std::to_string(level + 1);
        const double begin = watch.time();
        // The director shows the level's count on its first frame.
        console.run_frames(1);
        const engine::Value count = watch.read("GameManager.total_Gangsters.text");
        const int bikers = count.is_string() ? std::atoi(count.as_string().c_str()) : 0;
        say(name + ": " + std::to_string(bikers) + (bikers == 1 ? " biker" : " bikers") +
            " on the loose");
        int caught = 0;
        bool delivered = false;
        const int cash_before = watch.number("store.int.TotalCash");
        for (;;) {
            const auto wall = std::chrono::steady_clock::now();
            console.run_frames(std::max<std::int64_t>(
                1, static_cast<std::int64_t>(std::lround(chunk / console.frame_length()))));
            const double t = watch.time() - begin;
            const int now_caught = watch.number("GameManager.Arrested_Gangster");
            for (; caught < now_caught; ++caught)
                say("  " + clock_text(t) + "  arrest: biker " + std::to_string(caught + 1) +
                    " of " + std::to_string(bikers));
            if (!delivered && watch.flag("Police_Controller.finish_point")) {
                delivered = true;
                say("  " + clock_text(t) + "  delivered to the police station");
            }
            if (watch.flag("GameManager.winpannel.activeInHierarchy")) {
                const int cash = watch.number("store.int.TotalCash");
                say("  " + clock_text(t) + "  won " + name);
                say("  cash +" + std::to_string(cash - cash_before) + " = " + std::to_string(cash));
                break;
            }
            if (watch.flag("GameManager.loosepannel.activeInHierarchy")) {
                say("  " + clock_text(t) + "  lost " + name + ": the time ran out");
                return 1;
            }
            if (t > level_limit) {
                say("demo stopped: " + name + " not won after " + clock_text(t));
                return 1;
            }
            show_progress("  " + clock_text(t) + "  " +
                          (caught < bikers ? "chasing: " + std::to_string(caught) + " of " +
                                                 std::to_string(bikers) + " caught"
                           : delivered ? std::string("locking them up")
                                       : std::string("to the police station")) +
                          "  " + std::string(static_cast<std::size_t>(t / 5.0) % 8 + 1, '.'));
            if (terminal) {
                const auto due = wall + std::chrono::duration<double>(chunk / pace);
                std::this_thread::sleep_until(due);
            }
        }
        if (level + 1 == levels) break;
        // The win overlay's next button: the loading screen brings the next level; when no
        // loading screen takes it there, the demo loads the scene itself.
        if (!tap_next(watch)) {
            say("demo stopped: the win overlay has no next button");
            return 2;
        }
        const double asked = watch.time();
        while (watch.flag("GameManager.winpannel.activeInHierarchy") && watch.time() - asked < 15.0)
            console.run_frames(30);
        if (watch.flag("GameManager.winpannel.activeInHierarchy") && !command("load \"Game Play\""))
            return 2;
    }

    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const int unlocked = watch.number("store.int.Unlock_Simulation");
    say("demo done in " + engine::format_number(std::round(wall * 10.0) / 10.0) +
        " s of wall time");
    say("cash " + std::to_string(watch.number("store.int.TotalCash")));
    say("chase ladder by day: Lv.1 to Lv." + std::to_string(levels) + " won, Lv.1 to Lv." +
        std::to_string(unlocked + 1) + " open of 12");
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
    if (!store.open(options.store, StoreSession::Otherwise::fresh, "police-sim", error)) {
        std::cerr << "police-sim: " << error << "\n";
        return 2;
    }
    int code = 0;
    {
        const engine::SceneLibrary library(options.content);
        engine::Console console([&] { return game::make_world(library); }, std::cout);
        console.set_seed(options.seed);

        if (options.demo) {
            code = run_demo(console);
        } else if (options.script) {
            code = console.run_script(script);
        } else {
            code = console.run_interactive(std::cin, isatty(STDIN_FILENO) != 0);
        }
    }  // the world goes first: what it writes on its way out is saved too

    // After the closing count, and only when it happened: the run's progress is not in the
    // store file. A FAIL or an ERROR keeps its own exit code.
    if (const std::string unsaved = store.close(); !unsaved.empty()) {
        std::cout << "progress not saved: " << unsaved << std::endl;
        if (code == 0) code = kExitNotSaved;
    }
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    SimOptions options;
    const auto command_line = sim_command_line(options, POLICE_CONTENT_DIR);
    if (const int code = engine::cli::parse_or_exit(*command_line, argc, argv); code >= 0)
        return code;
    return run(options);
}
