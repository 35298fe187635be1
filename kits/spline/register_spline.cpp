/*
 * Hands the spline kit's component type, SplineMover, to the engine's registry.
 */
#include "kits/spline/register_spline.hpp"

#include "engine/core/registry.hpp"
#include "kits/spline/spline_mover.hpp"

namespace kits {

void register_spline_types() {
    engine::register_type<SplineMover>();
}

}  // namespace kits
