// The sensing workload: how fast the engine runs the bikers' sensing and movement, with
// nothing drawn, in a form other engines can be set up to match.
//
// A city of 45 x 45 static boxes (8 x 10 x 8, centres 12 apart on both axes, resting on the
// ground), the police car standing still on the road at (246, 0.8, 246), and N bikers (five
// unless asked), each with the game's own AIBikeController and SplineMover and a kinematic box
// collider. Biker b loops a square of roads 240 units a side whose corner is at (6 + 12k,
// 6 + 12k) for lane k = (3 + 8b) mod 40, so the five lanes are k = 3, 11, 19, 27, 35; it starts
// (b div 5) x D m along its loop, D = min(48, 960 / ceil(N / 5)), so no two share a start.
// 300 s of game time at 60 frames and 50 physics steps a second. It prints one line:
//   steps=N game_s=S wall_s=W speed=Xx rays=R timers=T ns_per_biker_step=B
// with the physics steps taken, game and wall seconds, game seconds per wall second, the rays
// cast, the speed fall-backs scheduled and the wall time of a step shared out over the bikers.
//
// Usage: bench_sensing [--seconds S] [--bikers N]   (game seconds, 300 unless given; 5 bikers)
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/console/command_line.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/actors/chase/AIBikeController.hpp"
#include "game/core/Modes.hpp"
#include "game/register_game.hpp"
#include "kits/spline/spline_mover.hpp"

namespace {

constexpr int kBlocks = 45;
constexpr float kPitch = 12.0f;
constexpr float kSquare = 240.0f;
constexpr int kLanes = 40;
constexpr float kLoop = 4.0f * kSquare;
constexpr double kFrame = 1.0 / 60.0;

engine::BoxCollider* solid(engine::Engine& world, const std::string& name, glm::vec3 at,
                           glm::vec3 size) {
    engine::SceneObject* o = world.create_object(name);
    o->set_position(at);
    auto* box = o->add_component<engine::BoxCollider>();
    box->set_size(size);
    return box;
}

// The road square with a point every pitch along its sides, so the curve keeps to them.
std::vector<glm::vec3> square(float corner) {
    const glm::vec3 corners[4] = {{corner, 0, corner},
                                  {corner + kSquare, 0, corner},
                                  {corner + kSquare, 0, corner + kSquare},
                                  {corner, 0, corner + kSquare}};
    std::vector<glm::vec3> points;
    const int per_side = static_cast<int>(kSquare / kPitch);
    for (int side = 0; side < 4; ++side) {
        const glm::vec3 from = corners[side], to = corners[(side + 1) % 4];
        for (int p = 0; p < per_side; ++p)
            points.push_back(from + (to - from) * (static_cast<float>(p) / per_side));
    }
    return points;
}

// Puts a biker some way along its loop once its controller has started from the beginning.
class StartAlong : public engine::Component {
public:
    AIBikeController* ai = nullptr;
    float seconds = 0.0f;
    void on_start() override {
        if (ai) ai->speedbikefff = seconds;
    }
};

void biker(engine::Engine& world, int index, float corner, float along_m) {
    const std::size_t slot = static_cast<std::size_t>(index) % game::tags::bikes.size();
    const std::string tag(game::tags::bikes[slot]);
    engine::SceneObject* b =
        world.create_object(index < static_cast<int>(game::tags::bikes.size())
                                ? "biker_" + tag
                                : "biker_" + tag + "_" + std::to_string(index));
    b->set_tag(tag);
    const std::vector<glm::vec3> route = square(corner);
    b->set_position(route[0]);
    b->add_component<engine::Rigidbody>()->set_is_kinematic(true);
    auto* box = b->add_component<engine::BoxCollider>();
    box->set_size({0.8f, 1.4f, 2.0f});
    box->set_center({0.0f, 0.8f, 0.0f});
    auto* mover = b->add_component<kits::SplineMover>();
    mover->points = route;
    mover->closed = true;
    mover->loops = 1;
    mover->loop_duration = *AIBikeController::route_end_position(tag);
    engine::SceneObject* sensor = world.create_object("mainPoint", b);
    sensor->set_local_position({0.0f, 0.5f, 0.4f});
    auto* ai = b->add_component<AIBikeController>();
    ai->mainPoint = sensor;
    if (along_m > 0.0f) {
        auto* start = b->add_component<StartAlong>();
        start->ai = ai;
        start->seconds = along_m / kLoop * mover->loop_duration;
    }
}

}  // namespace

int main(int argc, char** argv) {
    double game_seconds = 300.0;
    const auto command_line =
        engine::cli::make_app("bench_sensing", "The sensing workload; prints one line of figures.");
    engine::cli::add_value(
        *command_line, "--seconds",
        [&](const std::string& text) {
            char* end = nullptr;
            game_seconds = std::strtod(text.c_str(), &end);
            if (*end != '\0' || !(game_seconds > 0.0) || !std::isfinite(game_seconds))
                return "--seconds takes a number of game seconds above 0, not \"" + text + "\"";
            return std::string();
        },
        "S", "game seconds to run (default 300)");
    int bikers = 5;
    engine::cli::add_value(
        *command_line, "--bikers",
        [&](const std::string& text) {
            char* end = nullptr;
            const long n = std::strtol(text.c_str(), &end, 10);
            if (*end != '\0' || text.empty() || n < 1 || n > 100000)
                return "--bikers takes a whole number from 1 to 100000, not \"" + text + "\"";
            bikers = static_cast<int>(n);
            return std::string();
        },
        "N", "bikers to run (default 5)");
    if (const int code = engine::cli::parse_or_exit(*command_line, argc, argv); code >= 0)
        return code;
    engine::Logger::get().set_echo(false);
    game::register_types();
    engine::reset_process();

    engine::Engine world;
    engine::PhysicsWorld physics(world);
    const float half = kBlocks * kPitch;
    solid(world, "ground", {half / 2.0f, -0.5f, half / 2.0f}, {2.0f * half, 1.0f, 2.0f * half});
    for (int i = 0; i < kBlocks; ++i)
        for (int j = 0; j < kBlocks; ++j)
            solid(world, "block", {kPitch * i, 5.0f, kPitch * j}, {8.0f, 10.0f, 8.0f});
    engine::BoxCollider* car =
        solid(world, "Police_Car", {246.0f, 0.8f, 246.0f}, {2.0f, 1.6f, 4.5f});
    car->object()->set_tag(std::string(game::tags::Player));
    car->object()->add_component<engine::Rigidbody>()->set_is_kinematic(true);
    const int per_lane = (bikers + 4) / 5;
    const float spacing = std::min(48.0f, kLoop / static_cast<float>(per_lane));
    for (int b = 0; b < bikers; ++b) {
        const int lane = (3 + 8 * b) % kLanes;
        biker(world, b, 6.0f + kPitch * static_cast<float>(lane),
              static_cast<float>(b / 5) * spacing);
    }

    const std::uint64_t rays_before = physics.rays_cast();
    const std::uint64_t timers_before = world.scheduler().calls_scheduled();
    const long frames = static_cast<long>(game_seconds / kFrame + 0.5);
    const auto start = std::chrono::steady_clock::now();
    for (long f = 0; f < frames; ++f) world.frame(kFrame);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::printf(
        "steps=%llu game_s=%.1f wall_s=%.3f speed=%.0fx rays=%llu timers=%llu "
        "ns_per_biker_step=%.0f\n",
        static_cast<unsigned long long>(physics.steps_taken()), world.time(), wall,
        world.time() / wall, static_cast<unsigned long long>(physics.rays_cast() - rays_before),
        static_cast<unsigned long long>(world.scheduler().calls_scheduled() - timers_before),
        wall * 1e9 / (static_cast<double>(physics.steps_taken()) * bikers));
    return 0;
}
