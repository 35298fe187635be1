// How the engine's costs grow with the number of objects: N root objects with a box collider
// each are made, brought to life, stepped and unloaded, and each phase is timed.
//
// Kinds: static (colliders alone, on a grid), kinematic (each with a kinematic body), dynamic
// (each with a dynamic body resting apart on the ground) and pile (dynamic bodies in rows,
// touching their neighbours, so the world holds about two touching pairs a body). With
// --from-file the same objects are written as a scene file and loaded from it.
//   create_ms   making the objects in code (not with --from-file)
//   load_ms     reading and building the scene file (--from-file only)
//   first_frame_ms, frame_ms   the first frame (the physics world is built) and the next
//   unload_ms   the whole scene unloaded
// It prints those on one line, and the pairs touching after the second frame.
//
// Usage: bench_scale --objects N [--kind static|kinematic|dynamic|pile] [--from-file]
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/console/command_line.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scenefile/scene_file.hpp"
#include "game/register_game.hpp"

namespace {

enum class Kind { fixed, kinematic, dynamic, pile };

struct Spot {
    glm::vec3 at;
    glm::vec3 size;
};

// Where object i stands: a square grid 3 m apart, or for the pile 1 m cubes side by side.
Spot spot(Kind kind, int i, int n) {
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    const float x = static_cast<float>(i % side), z = static_cast<float>(i / side);
    if (kind == Kind::pile) return {{x * 1.0f, 0.5f, z * 1.0f}, {1.0f, 1.0f, 1.0f}};
    return {{x * 3.0f, 0.5f, z * 3.0f}, {1.0f, 1.0f, 1.0f}};
}

double ms_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

void ground(engine::Engine& world, int n) {
    engine::SceneObject* g = world.create_object("ground");
    const float reach = 3.0f * static_cast<float>(std::ceil(std::sqrt(n))) + 10.0f;
    g->set_position({reach / 2.0f, -0.5f, reach / 2.0f});
    g->add_component<engine::BoxCollider>()->set_size({reach + 20.0f, 1.0f, reach + 20.0f});
}

void make(engine::Engine& world, Kind kind, int n) {
    ground(world, n);
    for (int i = 0; i < n; ++i) {
        const Spot s = spot(kind, i, n);
        engine::SceneObject* o = world.create_object("o" + std::to_string(i));
        o->set_position(s.at);
        if (kind != Kind::fixed) {
            auto* body = o->add_component<engine::Rigidbody>();
            if (kind == Kind::kinematic) body->set_is_kinematic(true);
        }
        o->add_component<engine::BoxCollider>()->set_size(s.size);
    }
}

std::string scene_text(Kind kind, int n) {
    const float reach = 3.0f * static_cast<float>(std::ceil(std::sqrt(n))) + 10.0f;
    std::string out = "{\"scene\": \"Scale\", \"objects\": [\n";
    char buf[512];
    std::snprintf(buf, sizeof buf,
                  "{\"name\": \"ground\", \"transform\": {\"position\": [%g, -0.5, %g]}, "
                  "\"components\": [{\"type\": \"BoxCollider\", \"fields\": {\"size\": [%g, 1, "
                  "%g]}}]}",
                  reach / 2.0, reach / 2.0, reach + 20.0, reach + 20.0);
    out += buf;
    for (int i = 0; i < n; ++i) {
        const Spot s = spot(kind, i, n);
        const char* body = kind == Kind::fixed       ? ""
                           : kind == Kind::kinematic ? "{\"type\": \"Rigidbody\", \"fields\": "
                                                       "{\"is_kinematic\": true}}, "
                                                     : "{\"type\": \"Rigidbody\"}, ";
        std::snprintf(buf, sizeof buf,
                      ",\n{\"name\": \"o%d\", \"transform\": {\"position\": [%g, %g, %g]}, "
                      "\"components\": [%s{\"type\": \"BoxCollider\", \"fields\": {\"size\": "
                      "[%g, %g, %g]}}]}",
                      i, s.at.x, s.at.y, s.at.z, body, s.size.x, s.size.y, s.size.z);
        out += buf;
    }
    out += "\n]}\n";
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    int objects = 1000;
    Kind kind = Kind::fixed;
    bool from_file = false;
    const auto command_line = engine::cli::make_app(
        "bench_scale", "How the engine's costs grow with objects; prints one line of figures.");
    engine::cli::add_value(
        *command_line, "--objects",
        [&](const std::string& text) {
            char* end = nullptr;
            const long n = std::strtol(text.c_str(), &end, 10);
            if (text.empty() || *end != '\0' || n < 1 || n > 10000000)
                return "--objects takes a whole number from 1 up, not \"" + text + "\"";
            objects = static_cast<int>(n);
            return std::string();
        },
        "N", "objects to make (default 1000)");
    engine::cli::add_value(
        *command_line, "--kind",
        [&](const std::string& text) {
            if (text == "static")
                kind = Kind::fixed;
            else if (text == "kinematic")
                kind = Kind::kinematic;
            else if (text == "dynamic")
                kind = Kind::dynamic;
            else if (text == "pile")
                kind = Kind::pile;
            else
                return "--kind takes static, kinematic, dynamic or pile, not \"" + text + "\"";
            return std::string();
        },
        "KIND", "static, kinematic, dynamic or pile (default static)");
    engine::cli::add_flag(*command_line, "--from-file", from_file,
                          "write the objects as a scene file and load that");
    if (const int code = engine::cli::parse_or_exit(*command_line, argc, argv); code >= 0)
        return code;
    engine::Logger::get().set_echo(false);
    game::register_types();
    engine::reset_process();

    engine::Engine world;
    engine::PhysicsWorld physics(world);
    std::string figures;
    char buf[96];
    if (from_file) {
        const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                           ("bench_scale_" + std::to_string(objects) + ".json");
        std::ofstream(file) << scene_text(kind, objects);
        const auto start = std::chrono::steady_clock::now();
        if (!engine::build_scene_file(world, file, "Scale")) {
            std::fprintf(stderr, "bench_scale: the scene file did not load\n");
            return 1;
        }
        std::snprintf(buf, sizeof buf, "load_ms=%.1f", ms_since(start));
        std::filesystem::remove(file);
    } else {
        const auto start = std::chrono::steady_clock::now();
        make(world, kind, objects);
        std::snprintf(buf, sizeof buf, "create_ms=%.1f", ms_since(start));
    }
    figures += buf;
    // A frame of one fixed step, so the first builds the physics world and steps it.
    const double kFrame = engine::Engine::fixed_step;
    auto start = std::chrono::steady_clock::now();
    world.frame(kFrame);
    std::snprintf(buf, sizeof buf, " first_frame_ms=%.1f", ms_since(start));
    figures += buf;
    start = std::chrono::steady_clock::now();
    world.frame(kFrame);
    std::snprintf(buf, sizeof buf, " frame_ms=%.2f", ms_since(start));
    figures += buf;
    const std::size_t touching = physics.touching_count();
    start = std::chrono::steady_clock::now();
    world.enter_scene("Empty");
    std::snprintf(buf, sizeof buf, " unload_ms=%.1f", ms_since(start));
    figures += buf;
    std::printf("%s touching=%zu\n", figures.c_str(), touching);
    return 0;
}
