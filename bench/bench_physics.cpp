// Physics figures in a city of 2,000 static blocks on a 40 x 50 grid (20 m blocks, 10 m
// streets, 8 to 60 m tall, each its own static object on a ground slab):
// - a ray query: 100 m from street level in a random horizontal direction (goal: at most 1 us);
// - a physics step with 30 dynamic cars driving the streets, turning whenever they slow down
//   or run into something, through a full engine frame (goal: at most 200 us).
// Both report the median over repetitions.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"

namespace {

constexpr int kColumns = 40, kRows = 50;  // 2,000 blocks
constexpr float kBlock = 20.0f, kPitch = 30.0f;

struct City {
    engine::Engine engine;
    engine::PhysicsWorld physics{engine};

    City() {
        std::mt19937 random(7);
        std::uniform_real_distribution<float> height(8.0f, 60.0f);
        engine::SceneObject* ground = engine.create_object("ground");
        ground->set_position({kColumns * kPitch * 0.5f, -0.5f, kRows * kPitch * 0.5f});
        ground->add_component<engine::BoxCollider>()->set_size(
            {kColumns * kPitch + 100, 1, kRows * kPitch + 100});
        for (int i = 0; i < kColumns; ++i) {
            for (int j = 0; j < kRows; ++j) {
                const float h = height(random);
                engine::SceneObject* block = engine.create_object("block");
                block->set_position(
                    {i * kPitch + kBlock * 0.5f, h * 0.5f, j * kPitch + kBlock * 0.5f});
                block->add_component<engine::BoxCollider>()->set_size({kBlock, h, kBlock});
            }
        }
    }
    // The middle of a street between blocks: x or z of the form pitch * k + 25.
    static float street(int k) { return k * kPitch + kBlock + (kPitch - kBlock) * 0.5f; }
};

void BM_RayInCity(benchmark::State& state) {
    City city;
    city.engine.frame(engine::Engine::fixed_step);
    struct Ray {
        glm::vec3 origin, direction;
    };
    std::vector<Ray> rays(4096);
    std::mt19937 random(11);
    std::uniform_real_distribution<float> along(0.0f, kColumns * kPitch), angle(0.0f, 6.2831853f);
    std::uniform_int_distribution<int> street(0, kColumns - 2), axis(0, 1);
    for (Ray& r : rays) {
        const float a = along(random), s = City::street(street(random));
        r.origin = axis(random) ? glm::vec3(s, 1.5f, a) : glm::vec3(a, 1.5f, s);
        const float h = angle(random);
        r.direction = {std::sin(h), 0.0f, std::cos(h)};
    }
    std::size_t i = 0, hits = 0, casts = 0;
    for (auto _ : state) {
        const Ray& r = rays[i++ & (rays.size() - 1)];
        std::optional<engine::RayHit> hit = city.physics.raycast(r.origin, r.direction, 100.0f);
        benchmark::DoNotOptimize(hit);
        hits += hit.has_value();
        ++casts;
    }
    state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(casts);
}
BENCHMARK(BM_RayInCity)->Unit(benchmark::kNanosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// Drives along the streets; when blocked or slowed, turns onto the next direction of four.
class Driver : public engine::Component {
public:
    int heading = 0;
    int contacts = 0;
    void on_physics_step() override {
        auto* rb = get_component<engine::Rigidbody>();
        const glm::vec3 v = rb->velocity();
        if (v.x * v.x + v.z * v.z > 4.0f) return;
        heading = (heading + 1) % 4;
        const glm::vec3 ways[4] = {{12, 0, 0}, {0, 0, 12}, {-12, 0, 0}, {0, 0, -12}};
        rb->set_velocity(ways[heading] + glm::vec3(0, v.y, 0));
    }
    void on_contact_begin(const engine::ContactInfo&) override { ++contacts; }
};

void BM_StepWithThirtyCars(benchmark::State& state) {
    City city;
    for (int n = 0; n < 30; ++n) {
        engine::SceneObject* car = city.engine.create_object("car");
        car->set_position(
            {City::street(n % 6 * 5), 0.6f, City::street(n / 6 * 8) + (n % 2) * 4.0f});
        car->add_component<engine::BoxCollider>()->set_size({1.8f, 1.2f, 4.0f});
        auto* rb = car->add_component<engine::Rigidbody>();
        rb->set_mass(1200.0f);
        rb->set_freeze_rotation(true);
        car->add_component<Driver>()->heading = n % 4;
    }
    for (int i = 0; i < 100; ++i)
        city.engine.frame(engine::Engine::fixed_step);  // settled and driving
    for (auto _ : state) city.engine.frame(engine::Engine::fixed_step);
    state.counters["bodies"] = static_cast<double>(city.physics.body_count());
    state.counters["colliders"] = static_cast<double>(city.physics.collider_count());
    state.counters["touching"] = static_cast<double>(city.physics.touching_count());
}
BENCHMARK(BM_StepWithThirtyCars)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
