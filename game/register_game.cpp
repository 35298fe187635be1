#include "game/register_game.hpp"

namespace game {
void register_types() {}
}  // namespace game
