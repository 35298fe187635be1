#include "kits/touch/register_touch.hpp"

#include "engine/core/registry.hpp"
#include "kits/touch/touch_input.hpp"

namespace kits {

void register_touch_types() {
    engine::add_reset_hook(&touch::reset);
}

}  // namespace kits
