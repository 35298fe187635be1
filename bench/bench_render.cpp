// What one picture of the busiest chase level costs in OpenGL ES 3.0: chase level 11 at night
// in "Game Play", 1280x720, the built-in player driving for 20 s (past the first arrest) so
// the bikers, traffic and the HUD are all out. Each iteration draws the world, the interface
// and the minimap into a hidden window's back buffer and waits for GL to finish; nothing is
// shown. It needs a display (Xvfb will do) for the GL context.
// The argument is the quality level (0 to 2): 2 adds shadows, lamps, beams and markings.
//
// The content folder is the repository's (found from this file), or POLICE_CONTENT_DIR.
#include <GLES3/gl3.h>
#include <SDL.h>
#include <SDL_ttf.h>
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
#include "engine/core/log.hpp"
#include "engine/media/render_settings.hpp"
#include "engine/scenefile/scene_library.hpp"
#include "engine/store/progress_store.hpp"
#include "game/core/Settings.hpp"
#include "game/register_game.hpp"
#include "game/world_setup.hpp"
#include "host/frame_renderer.hpp"
#include "render/gl_context.hpp"

namespace fs = std::filesystem;

namespace {

using bench::content_dir;
using bench::NullBuffer;

void BM_DrawBusiestLevel(benchmark::State& state) {
    const int quality = static_cast<int>(state.range(0));
    engine::Logger::get().set_echo(false);
    game::register_types();
    const fs::path content = content_dir();
    game::set_content_dir(content);
    engine::set_store(engine::ProgressStore::in_memory());
    if (TTF_Init() != 0) {
        state.SkipWithError("cannot start SDL_ttf");
        return;
    }
    render::GlWindow gl;
    std::string error;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 ||
        !gl.open("bench", 1280, 720, SDL_WINDOW_HIDDEN, error)) {
        state.SkipWithError(("no OpenGL ES 3.0 context: " + error).c_str());
        TTF_Quit();
        return;
    }
    {
        const engine::SceneLibrary library(content);
        NullBuffer nothing;
        std::ostream quiet(&nothing);
        engine::Console console([&] { return game::make_world(library); }, quiet);
        for (const char* line : {"reset", "set store.int.mode 2", "set store.int.view 2",
                                 "set store.int.Simulation_lvl_night 11", "load \"Game Play\"",
                                 "autoplay on", "run 20"})
            console.run_line(line, 0);
        engine::set_quality_level(quality);
        host::FrameRenderer frame(content);
        double t = 0.0;
        for (auto _ : state) {
            frame.draw(console.engine(), {1280.0f, 720.0f}, t);
            glFinish();
            t += 1.0 / 60.0;
        }
        state.counters["draw_calls"] = static_cast<double>(frame.draw_calls());
        state.counters["world_things"] = frame.drawn();
        state.counters["triangles"] = static_cast<double>(frame.triangles());
    }
    gl.close();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    TTF_Quit();
}
BENCHMARK(BM_DrawBusiestLevel)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
