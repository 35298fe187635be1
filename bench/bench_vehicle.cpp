// One physics step of police cars on a floor among city blocks: the player car driving and
// steering, the rest rolling. Each car costs a ground ray, look-ahead rays and body updates.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "kits/vehicle/car_controller.hpp"
#include "kits/vehicle/gas_pedal.hpp"
#include "kits/vehicle/register_vehicle.hpp"
#include "kits/vehicle/vehicle_state.hpp"

namespace {

void BM_CarsStep(benchmark::State& state) {
    engine::Logger::get().set_echo(false);
    kits::register_vehicle_types();
    engine::Engine world;
    engine::PhysicsWorld physics(world);
    auto add_box = [&](const std::string& name, glm::vec3 at, glm::vec3 size) {
        engine::SceneObject* o = world.create_object(name);
        o->set_position(at);
        o->add_component<engine::BoxCollider>()->set_size(size);
        return o;
    };
    add_box("floor", {0, -0.5f, 0}, {2000, 1, 2000});
    for (int i = 0; i < 40; ++i)  // city blocks the cars drive between and into
        add_box("block" + std::to_string(i), {(i % 8 - 4) * 40.0f, 5, (i / 8 - 2) * 40.0f},
                {20, 10, 20});
    const int cars = static_cast<int>(state.range(0));
    for (int i = 0; i < cars; ++i) {
        engine::SceneObject* o = world.create_object("car" + std::to_string(i));
        o->set_position({(i % 10) * 6.0f - 30.0f, 0, (i / 10) * 8.0f + 10.0f});
        auto* box = o->add_component<engine::BoxCollider>();
        box->set_size({1.8f, 1.2f, 4.2f});
        box->set_center({0, 0.6f, 0});
        o->add_component<engine::Rigidbody>()->set_mass(1200.0f);
        o->add_component<kits::CarController>();
    }
    world.create_object("Gasbtn")->add_component<kits::GasPedal>()->pressed = true;
    kits::vehicle::set_button(kits::vehicle::Button::right, true);
    for (int i = 0; i < 50; ++i) world.frame(engine::Engine::fixed_step);  // up to speed
    for (auto _ : state) world.frame(engine::Engine::fixed_step);
    state.counters["cars"] = cars;
    kits::vehicle::reset();
}
BENCHMARK(BM_CarsStep)->Arg(1)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
