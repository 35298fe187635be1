// Scene loader under libFuzzer: any bytes go through the same check and build the game's own
// loader runs, into a world with every game type registered. A file the check passes is
// built, so the check and the builder must agree on everything it let through.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/scenefile/scene_file.hpp"
#include "engine/scenefile/scene_library.hpp"
#include "game/register_game.hpp"
#include "game/world_setup.hpp"

namespace {
engine::Engine& world() {
    static const bool quiet = (engine::Logger::get().set_echo(false), true);
    static const bool registered = (game::register_types(), true);
    static const engine::SceneLibrary library(POLICE_FUZZ_CONTENT_DIR);
    static std::unique_ptr<engine::Engine> w = game::make_world(library);
    (void)quiet;
    (void)registered;
    return *w;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto errors = engine::validate_scene_text(text, "fuzz.json");
    if (errors.empty()) {
        engine::Engine& w = world();
        engine::build_scene_text(w, text, "fuzz.json", "Fuzz");
    }
    return 0;
}
