/*
 * Copies the scene's wind field into the kit-wide wind on enabling, and again on a frame that
 * finds the two different.
 */
#include "kits/sniper/sniper_environment.hpp"

#include "kits/sniper/sniper.hpp"

namespace kits {

void SniperEnvironment::on_enable() {
    sniper::set_wind(wind);
}

void SniperEnvironment::on_frame() {
    if (sniper::wind() != wind) sniper::set_wind(wind);
}

}  // namespace kits
