// Scheduling by name: one schedule plus its dispatch while 10,000 other calls are pending.
#include <benchmark/benchmark.h>

#include "engine/core/engine.hpp"

namespace {

// Calls reach these methods through the names registered in describe, so the strings passed to
// schedule must match them; Later's empty body leaves the crowd nothing to do.
class Ticker : public engine::Component {
public:
    int ticks = 0;
    void Tick() { ++ticks; }
    void Later() {}
    static void describe(engine::Describe<Ticker>& d) {
        d.operation("Tick", &Ticker::Tick).operation("Later", &Ticker::Later);
    }
};

void BM_ScheduleAndDispatch(benchmark::State& state) {
    engine::Engine world;
    std::vector<Ticker*> tickers;
    for (int i = 0; i < 1000; ++i)
        tickers.push_back(world.create_object("t" + std::to_string(i))->add_component<Ticker>());
    // The crowd: 10,000 calls due long after the measured ones.
    for (int i = 0; i < 10000; ++i)
        tickers[static_cast<std::size_t>(i % 1000)]->schedule("Later", 1e12 + i);
    const auto batch = static_cast<std::size_t>(state.range(0));
    // The loop keeps its own clock and drives the scheduler directly, so no frame work is timed.
    double now = 0.0;
    for (auto _ : state) {
        // Delays cycle from 0 to 0.006, below the 0.01 step, and arrive out of due order: i = 6
        // gives 0.006, i = 7 gives 0.
        for (std::size_t i = 0; i < batch; ++i)
            tickers[i % tickers.size()]->schedule("Tick", 0.001 * static_cast<double>(i % 7));
        now += 0.01;
        world.scheduler().run_due(now);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * batch));
    state.counters["pending"] = static_cast<double>(world.scheduler().pending());
    // Inverting the rate gives seconds per call: 100 calls in 20 us yield 2e-7, or 200 ns.
    state.counters["ns_per_call"] =
        benchmark::Counter(static_cast<double>(state.iterations() * batch),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ScheduleAndDispatch)->Arg(1)->Arg(100)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
