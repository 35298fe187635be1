#pragma once

namespace kits {

// The sniper kit's components, its reset and the console's `hit` command.
void register_sniper_types();

}  // namespace kits
