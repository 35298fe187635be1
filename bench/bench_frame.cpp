// An empty frame: a scene of 2,000 objects carrying 500 components whose hooks do nothing.
#include <benchmark/benchmark.h>

#include "engine/core/engine.hpp"

namespace {

class Idle : public engine::Component {
public:
    void on_physics_step() override {}
    void on_frame() override {}
    void on_late_frame() override {}
};

void BM_EmptyFrame(benchmark::State& state) {
    engine::Engine world;
    std::vector<engine::SceneObject*> parents;
    for (int i = 0; i < 2000; ++i) {
        // A shallow tree, as authored scenes are: 200 roots with 9 children each.
        engine::SceneObject* parent = i % 10 == 0 ? nullptr : parents.back();
        engine::SceneObject* o = world.create_object("o" + std::to_string(i), parent);
        if (i % 10 == 0) parents.push_back(o);
        if (i % 4 == 0) o->add_component<Idle>();
    }
    world.frame(1.0 / 60.0);
    for (auto _ : state) world.frame(1.0 / 60.0);
    state.counters["objects"] = static_cast<double>(world.object_count());
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
