// What one frame of the 3D scene renderer costs on a city-sized scene: 45 x 45 buildings with
// lit windows, a street lamp (a point light by night) at every crossing, 31 cars driving the
// streets with five trailing smoke, the sun (a low moon by night) casting shadows, fog and the
// sky, seen from behind and above the first car at 1280x720. A plain program printing, per
// quality level, the draw calls, triangles, CPU milliseconds (building the frame; all of draw()
// on the calling thread, the driver's share included), draw()'s wall time, and the whole frame
// to glFinish, mean and worst of the run.
//
// Usage: bench_scene3d [--day] [--frames N] [--size WxH]; run it under xvfb-run -a, or anywhere
// Mesa's surfaceless EGL is, and set LP_NUM_THREADS to choose the software rasteriser's threads.
#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/media/camera.hpp"
#include "engine/media/light.hpp"
#include "engine/media/model_renderer.hpp"
#include "engine/media/particle_emitter.hpp"
#include "render/glb_writer.hpp"
#include "render/offscreen_context.hpp"
#include "render/scene_renderer.hpp"

namespace fs = std::filesystem;
using render::box_part;

namespace {

constexpr int kBlocks = 45, kCars = 31;
int kWidth = 1280, kHeight = 720;
constexpr float kPitch = 30.0f, kRoad = 10.0f;  // block pitch and road width, metres

void write_models(const fs::path& dir) {
    fs::create_directories(dir);
    // A building: its body and a band of windows round each of four floors.
    std::vector<render::GlbPart> building{
        box_part({-10, 0, -10}, {10, 20, 10}, "walls", {0.62f, 0.58f, 0.52f, 1})};
    for (int floor = 0; floor < 4; ++floor) {
        const float y = 3.0f + floor * 4.5f;
        building.push_back(
            box_part({-10.1f, y, -8}, {10.1f, y + 1.6f, 8}, "emissive", {0.2f, 0.22f, 0.25f, 1}));
        building.push_back(
            box_part({-8, y, -10.1f}, {8, y + 1.6f, 10.1f}, "emissive", {0.2f, 0.22f, 0.25f, 1}));
    }
    render::write_glb((dir / "building.glb").string(), building);
    render::write_glb(
        (dir / "ground.glb").string(),
        {box_part({-0.5f, -1, -0.5f}, {0.5f, 0, 0.5f}, "asphalt", {0.25f, 0.25f, 0.27f, 1})});
    render::write_glb(
        (dir / "lamp_post.glb").string(),
        {box_part({-0.1f, 0, -0.1f}, {0.1f, 6, 0.1f}, "steel", {0.3f, 0.3f, 0.3f, 1}),
         box_part({-0.4f, 6, -0.4f}, {0.4f, 6.3f, 0.4f}, "emissive", {0.3f, 0.3f, 0.3f, 1})});
    render::write_glb(
        (dir / "car.glb").string(),
        {box_part({-0.9f, 0.3f, -2.2f}, {0.9f, 1.0f, 2.2f}, "paint", {1, 1, 1, 1}),
         box_part({-0.8f, 1.0f, -1.0f}, {0.8f, 1.5f, 1.2f}, "glass", {0.2f, 0.25f, 0.3f, 1}),
         box_part({-0.6f, 1.5f, -0.1f}, {-0.05f, 1.65f, 0.1f}, "siren_red", {1, 0.1f, 0.1f, 1}),
         box_part({0.05f, 1.5f, -0.1f}, {0.6f, 1.65f, 0.1f}, "siren_blue", {0.1f, 0.2f, 1, 1}),
         box_part({-1.0f, 0, -1.8f}, {-0.7f, 0.6f, -1.2f}, "tyre", {0.05f, 0.05f, 0.05f, 1}),
         box_part({0.7f, 0, -1.8f}, {1.0f, 0.6f, -1.2f}, "tyre", {0.05f, 0.05f, 0.05f, 1}),
         box_part({-1.0f, 0, 1.2f}, {-0.7f, 0.6f, 1.8f}, "tyre", {0.05f, 0.05f, 0.05f, 1}),
         box_part({0.7f, 0, 1.2f}, {1.0f, 0.6f, 1.8f}, "tyre", {0.05f, 0.05f, 0.05f, 1})});
}

float road_x(int i) {
    return (i - kBlocks / 2) * kPitch - kPitch * 0.5f;
}

struct City {
    engine::Engine world;
    std::vector<engine::SceneObject*> cars;
    engine::SceneObject* eye = nullptr;

    engine::ModelRenderer* put(const char* model, glm::vec3 at, glm::vec3 scale, bool is_static) {
        engine::SceneObject* o = world.create_object(model);
        o->set_position(at);
        o->set_local_scale(scale);
        auto* m = o->add_component<engine::ModelRenderer>();
        m->model = model;
        m->is_static = is_static;
        return m;
    }

    explicit City(bool night) {
        world.begin_build();
        const float extent = kBlocks * kPitch;
        put("ground", {0, 0, 0}, {extent, 1, extent}, true)->casts_shadows = false;
        for (int i = 0; i < kBlocks; ++i)
            for (int j = 0; j < kBlocks; ++j) {
                const float h = 0.6f + 0.4f * static_cast<float>((i * 7 + j * 13) % 5) / 2.0f;
                put("building", {road_x(i) + kPitch * 0.5f, 0, road_x(j) + kPitch * 0.5f},
                    {(kPitch - kRoad) / 20.0f, h, (kPitch - kRoad) / 20.0f}, true);
                // A lamp at every other crossing.
                if ((i + j) % 2) continue;
                auto* post =
                    put("lamp_post", {road_x(i) + 1.5f, 0, road_x(j) + 1.5f}, {1, 1, 1}, true);
                auto* light = post->object()->add_component<engine::Light>();
                light->kind = engine::LightKind::point;
                light->color = {1.0f, 0.85f, 0.6f};
                light->range = 18.0f;
                light->intensity = 1.5f;
                light->shines = engine::ShinesWhen::night;
                (void)post;
            }
        for (int c = 0; c < kCars; ++c) {
            auto* car =
                put("car", {road_x(kBlocks / 2) + 2.5f * ((c % 2) ? 1 : -1), 0, c * 14.0f - 100.0f},
                    {1, 1, 1}, false);
            car->tint =
                c == 0 ? glm::vec3(0.1f, 0.1f, 0.8f) : glm::vec3(0.3f + 0.02f * c, 0.4f, 0.5f);
            car->glow = engine::GlowWhen::always;
            car->emissive = {1, 1, 1};
            if (c < 5) {
                auto* smoke = car->object()->add_component<engine::ParticleEmitter>();
                smoke->look = engine::ParticleLook::smoke;
                smoke->rate = 40.0f;
                smoke->lifetime = 2.0f;
                smoke->speed = 1.0f;
                smoke->size = 0.6f;
                smoke->gravity = -0.5f;
            }
            cars.push_back(car->object());
        }
        engine::SceneObject* sun = world.create_object("sun");
        sun->look_at({0.4f, -1.0f, 0.3f});
        auto* light = sun->add_component<engine::Light>();
        light->kind = engine::LightKind::directional;
        light->casts_shadows = true;
        light->color = night ? glm::vec3(0.35f, 0.4f, 0.6f) : glm::vec3(1.0f, 0.95f, 0.85f);
        light->intensity = night ? 0.3f : 1.0f;
        eye = world.create_object("eye");
        auto* camera = eye->add_component<engine::Camera>();
        camera->field_of_view = 60.0f;
        camera->near_clip = 0.3f;
        camera->far_clip = 600.0f;
        world.end_build();
    }

    // The cars drive north, the eye follows the first from behind and above.
    void step(double dt) {
        world.frame(dt);
        for (engine::SceneObject* car : cars)
            car->translate({0, 0, static_cast<float>(dt) * 12.0f});
        const glm::vec3 at = cars.front()->position();
        eye->set_position(at + glm::vec3(0, 4.5f, -9.0f));
        eye->look_at(at + glm::vec3(0, 1.0f, 6.0f));
    }
};

struct Figures {
    double draws = 0, triangles = 0, build = 0, cpu = 0, submit = 0, frame = 0, frame_worst = 0;
};

}  // namespace

int main(int argc, char** argv) {
    bool night = true;
    int frames = 120;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--day")) night = false;
        if (!std::strcmp(argv[i], "--frames") && i + 1 < argc)
            frames = std::max(1, std::atoi(argv[++i]));
    }
    engine::Logger::get().set_echo(false);
    render::OffscreenContext context(kWidth, kHeight);
    if (!context.ok()) {
        std::fprintf(stderr, "bench_scene3d: no OpenGL ES 3.0 context: %s\n",
                     context.why().c_str());
        return 77;
    }
    const fs::path content = fs::temp_directory_path() / "bench_scene3d_content";
    write_models(content / "models");
    std::printf("%s, %d x %d, %s, LP_NUM_THREADS=%s, %d frames each\n", glGetString(GL_RENDERER),
                kWidth, kHeight, night ? "night" : "day",
                std::getenv("LP_NUM_THREADS") ? std::getenv("LP_NUM_THREADS") : "(default)",
                frames);
    std::printf(
        "quality  draws  triangles  build ms  draw() CPU ms  draw() ms  frame ms (mean, worst)\n");
    for (int quality = 0; quality <= 2; ++quality) {
        City city(night);
        render::SceneRenderer renderer(content);
        Figures f;
        using Clock = std::chrono::steady_clock;
        for (int n = -10; n < frames; ++n) {  // ten to warm up: loading and batching
            city.step(1.0 / 60.0);
            const auto t = Clock::now();
            renderer.draw(city.world, kWidth, kHeight, {city.world.time(), night, quality});
            glFinish();
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t).count();
            context.swap();
            if (n < 0) continue;
            const auto& s = renderer.stats();
            f.draws += s.draw_calls;
            f.triangles += static_cast<double>(s.triangles);
            f.build += s.build_ms;
            f.submit += s.submit_ms;
            f.cpu += s.cpu_ms;
            f.frame += ms;
            f.frame_worst = std::max(f.frame_worst, ms);
        }
        const double n = frames;
        std::printf("%7d  %5.0f  %9.0f  %8.2f  %13.2f  %9.2f  %8.2f, %.2f\n", quality, f.draws / n,
                    f.triangles / n, f.build / n, f.cpu / n, f.submit / n, f.frame / n,
                    f.frame_worst);
    }
    fs::remove_all(content);
    return 0;
}
