#pragma once

namespace kits {

// Makes Minimap and MinimapItem nameable by scene files and the console.
void register_minimap_types();

}  // namespace kits
