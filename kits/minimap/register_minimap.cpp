/*
 * Hands the minimap kit's two types to the engine's type registry, Minimap first.
 */
#include "kits/minimap/register_minimap.hpp"

#include "engine/core/registry.hpp"
#include "kits/minimap/minimap.hpp"
#include "kits/minimap/minimap_item.hpp"

namespace kits {

void register_minimap_types() {
    engine::register_type<Minimap>();
    engine::register_type<MinimapItem>();
}

}  // namespace kits
