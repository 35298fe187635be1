#pragma once
// The game's random numbers: one seedable generator, so a console run with the same seed
// plays the same way every time.
#include <cstdint>

namespace engine {

void random_seed(std::uint32_t seed);
// A whole number from min up to but not including max (min when max <= min).
int random_range(int min, int max);
// A number from min to max inclusive.
float random_range(float min, float max);

}  // namespace engine
