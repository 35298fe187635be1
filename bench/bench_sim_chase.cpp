// How fast police-sim plays the busiest chase levels: five bikers, traffic and public
// vehicles, the built-in player driving, at the console's default frame of 1/60 s, in a world
// made as police-sim makes it (physics, touch input, the shipped scenes, a store file
// committed at the end of every frame).
// - BM_ChaseWithAutoplay: each iteration plays 300 s of game time, loading the level afresh
//   after every win; the figure is game seconds per wall second.
// - BM_BusiestFrame: each iteration is one frame of the level under way (after 10 s of warm-up,
//   and again after every ending, so every frame timed is one of play).
//
// The content folder is the repository's (found from this file), or POLICE_CONTENT_DIR.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>

#include "bench/bench_support.hpp"
#include "engine/console/console.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/scenefile/scene_library.hpp"
#include "engine/store/progress_store.hpp"
#include "game/core/Settings.hpp"
#include "game/register_game.hpp"
#include "game/world_setup.hpp"

namespace fs = std::filesystem;

namespace {

using bench::content_dir;
using bench::NullBuffer;

constexpr double kGameSeconds = 300.0;

bool flag(engine::Console& console, const std::string& reference) {
    engine::Place place;
    std::string error;
    return console.resolve(reference, place, error) && place.value.is_bool() &&
           place.value.as_bool();
}

void start_level(engine::Console& console, int mode, int level) {
    const std::string key = mode == 1 ? "Simulation_lvl" : "Simulation_lvl_night";
    for (const std::string& line : {std::string("set store.int.mode ") + std::to_string(mode),
                                    std::string("set store.int.view ") + (mode == 1 ? "1" : "2"),
                                    "set store.int." + key + " " + std::to_string(level),
                                    std::string("load \"Game Play\""), std::string("autoplay on")})
        console.run_line(line, 0);
}

// Whether the level played has ended, and how.
bool ended(engine::Console& console, bool& won) {
    won = flag(console, "GameManager.winpannel.activeInHierarchy");
    return won || flag(console, "GameManager.loosepannel.activeInHierarchy");
}

// A world as police-sim makes it, over the shipped content, with its store in a folder of its
// own that goes when the session does.
class SimSession {
public:
    SimSession() : library_(content()), quiet_(&nothing_) {
        folder_ = (fs::temp_directory_path() / "bench-sim-chase-XXXXXX").string();
        if (!mkdtemp(folder_.data())) {
            folder_.clear();
            return;
        }
        engine::set_store(
            std::make_unique<engine::ProgressStore>(fs::path(folder_) / "progress.db"));
        console_ = std::make_unique<engine::Console>([this] { return game::make_world(library_); },
                                                     quiet_);
    }
    ~SimSession() {
        console_.reset();
        engine::set_store(engine::ProgressStore::in_memory());
        std::error_code ignored;
        if (!folder_.empty()) fs::remove_all(folder_, ignored);
    }
    SimSession(const SimSession&) = delete;
    SimSession& operator=(const SimSession&) = delete;

    // Null when no folder could be made for the store.
    engine::Console* console() { return console_.get(); }

private:
    static fs::path content() {
        engine::Logger::get().set_echo(false);
        game::register_types();
        game::set_content_dir(content_dir());
        return content_dir();
    }

    engine::SceneLibrary library_;
    NullBuffer nothing_;
    std::ostream quiet_;
    std::string folder_;
    std::unique_ptr<engine::Console> console_;
};

// Arguments: the mode (1 chase by day, 2 chase at night) and the chase level.
void BM_ChaseWithAutoplay(benchmark::State& state) {
    const int mode = static_cast<int>(state.range(0));
    const int level = static_cast<int>(state.range(1));
    SimSession session;
    engine::Console* console = session.console();
    if (!console) {
        state.SkipWithError("cannot make a folder for the store");
        return;
    }
    int wins = 0, losses = 0;
    const auto frames_per_second = static_cast<std::int64_t>(1.0 / console->frame_length() + 0.5);
    for (auto _ : state) {
        console->run_line("reset", 0);
        start_level(*console, mode, level);
        for (double played = 0.0; played < kGameSeconds; played += 1.0) {
            console->run_frames(frames_per_second);
            if (bool won = false; ended(*console, won)) {
                (won ? wins : losses) += 1;
                start_level(*console, mode, level);
            }
        }
    }
    state.counters["game_s_per_wall_s"] = benchmark::Counter(
        kGameSeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["wins"] = wins;
    state.counters["losses"] = losses;
}

void BM_BusiestFrame(benchmark::State& state) {
    SimSession session;
    engine::Console* console = session.console();
    if (!console) {
        state.SkipWithError("cannot make a folder for the store");
        return;
    }
    const auto warm_up = static_cast<std::int64_t>(10.0 / console->frame_length() + 0.5);
    const auto restart = [&] {
        console->run_line("reset", 0);
        start_level(*console, 2, 10);
        console->run_frames(warm_up);
    };
    restart();
    std::int64_t frames = 0;
    for (auto _ : state) {
        console->run_frames(1);
        if (++frames % 60 == 0) {
            state.PauseTiming();
            if (bool won = false; ended(*console, won)) restart();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_BusiestFrame)->Unit(benchmark::kMicrosecond)->Iterations(6000);

BENCHMARK(BM_ChaseWithAutoplay)
    ->Args({1, 11})
    ->Args({2, 10})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
