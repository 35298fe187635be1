// Progress store figures: a read as the game does it (a string_view key constant into a
// store of realistic size), and the end-of-frame commit of a frame that wrote ten keys.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/core/log.hpp"
#include "engine/store/progress_store.hpp"
#include "game/core/Keys.hpp"

namespace fs = std::filesystem;

namespace {

// A folder that lives as long as the object. In the benchmarks it is declared before the store, so
// the store is destroyed first and its file is no longer in use when the folder is removed.
class TempDir {
public:
    TempDir() {
        // mkdtemp overwrites the six X's in place, hence the writable std::string; path_ is set
        // only once the folder exists.
        std::string templ = (fs::temp_directory_path() / "police-bench-XXXXXX").string();
        if (mkdtemp(templ.data())) path_ = templ;
    }
    ~TempDir() {
        std::error_code ec;
        // The overload with an error code reports failure through ec, because an exception leaving
        // a destructor would end the program.
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// About what a player's store holds: the catalogue plus the per-item flags.
void fill(engine::ProgressStore& s) {
    for (std::string_view key : game::keys::all) s.set_int(key, 1);
    for (int i = 0; i < 14; ++i) s.set_int(game::item_key(game::keys::PurchasedCar, i), 1);
    for (int i = 0; i < 4; ++i) s.set_int(game::item_key(game::keys::PurchasedHeli, i), 1);
    for (int i = 0; i < 4; ++i) s.set_int(game::item_key(game::keys::PurchasedTruck, i), 1);
    s.set_float(game::keys::volume, 1.0f);
    // Written out here so that the fill is not left for the first timed commit to carry.
    s.commit();
}

void BM_GetInt(benchmark::State& state) {
    TempDir dir;
    engine::ProgressStore s(dir.path() / "progress.db");
    fill(s);
    for (auto _ : state) {
        // The result is otherwise unused, and without DoNotOptimize the compiler could drop the
        // read being measured.
        benchmark::DoNotOptimize(s.get_int(game::keys::Unlock_Simulation_night));
    }
}
BENCHMARK(BM_GetInt);

void BM_CommitTenKeys(benchmark::State& state) {
    TempDir dir;
    engine::ProgressStore s(dir.path() / "progress.db");
    fill(s);
    const std::string keys[10] = {"TotalCash",    "Simulation_lvl", "Unlock_Simulation",
                                  "SelectedCar",  "controls",       "auto",
                                  "Siren",        "view",           "mode",
                                  "PurchasedCar3"};
    double worst = 0;
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        // The growing frame number gives the keys a different value from the round before. These
        // writes stay outside the timed span.
        for (const auto& key : keys) s.set_int(key, frame);
        const auto start = std::chrono::steady_clock::now();
        s.commit();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        worst = std::max(worst, took.count());
    }
    // Seconds to microseconds: a worst commit of 0.00025 s shows as 250.
    state.counters["worst_us"] = worst * 1e6;
}
// UseManualTime makes the library go by SetIterationTime, which leaves the set_int calls out of
// the result.
BENCHMARK(BM_CommitTenKeys)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    engine::Logger::get().set_echo(false);
    benchmark::Initialize(&argc, argv);
    // Initialize has already taken out the flags it knows, so anything left is a mistake.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
