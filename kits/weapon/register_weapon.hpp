#pragma once

namespace kits {

// The weapon kit's gun and the console's weapon.PROP root.
void register_weapon_types();

}  // namespace kits
