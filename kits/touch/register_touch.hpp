#pragma once

namespace kits {

// The touch kit has no components; this hooks its state into engine::reset_process.
void register_touch_types();

}  // namespace kits
