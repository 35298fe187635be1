#pragma once

namespace game {
// Registers every component type of the game with the engine's type registry.
void register_types();
}  // namespace game
