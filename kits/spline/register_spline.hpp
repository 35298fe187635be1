#pragma once

namespace kits {

// Makes SplineMover nameable by scene files and the console.
void register_spline_types();

}  // namespace kits
