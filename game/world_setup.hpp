#pragma once
// The one way a running world of the game is made: an engine with the physics world, the
// touch input's frame end and the progress store's end-of-frame commit, and the content's
// scenes installed (with their variants when the game was started with the menu variant).
// police-sim, the benchmarks and the tests all play in such a world.
#include <memory>

#include "engine/core/engine.hpp"
#include "engine/scenefile/scene_library.hpp"

namespace game {

std::unique_ptr<engine::Engine> make_world(const engine::SceneLibrary& scenes);

}  // namespace game
