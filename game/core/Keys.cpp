/*
 * Joins a key prefix and an item index into one string.
 */
#include "game/core/Keys.hpp"

namespace game {

std::string item_key(std::string_view prefix, int index) {
    std::string key(prefix);
    key += std::to_string(index);
    return key;
}

}  // namespace game
