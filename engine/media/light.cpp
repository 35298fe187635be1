/*
 * Decides whether a light is lit purely from its settings and the time and environment passed in,
 * keeping no state between calls.
 */
#include "engine/media/light.hpp"

#include <cmath>

namespace engine {

bool Light::lit(double time, bool night) const {
    if (!active_and_enabled()) return false;
    if ((shines == ShinesWhen::day && night) || (shines == ShinesWhen::night && !night)) {
        return false;
    }
    if (flash_rate <= 0.0f) return true;
    // Only the fraction of the cycle matters. With rate 2 and phase 0.25, time 0.2 gives 0.65,
    // which is dark, and time 0.4 gives 1.05, which is lit.
    const double cycle = time * flash_rate + flash_phase;
    return cycle - std::floor(cycle) < 0.5;
}

void Light::describe(Describe<Light>& d) {
    d.field("kind", &Light::kind)
        .field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("range", &Light::range)
        .field("spot_angle", &Light::spot_angle)
        .field("shines", &Light::shines)
        .field("flash_rate", &Light::flash_rate)
        .field("flash_phase", &Light::flash_phase)
        .field("casts_shadows", &Light::casts_shadows);
}

}  // namespace engine
