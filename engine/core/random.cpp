#include "engine/core/random.hpp"

#include <random>

#include "engine/core/registry.hpp"

namespace engine {

namespace {
std::mt19937& generator() {
    static std::mt19937 g(1);
    return g;
}
void reset_random() {
    generator().seed(1);
}
const bool registered = (add_reset_hook(&reset_random), true);
}  // namespace

void random_seed(std::uint32_t seed) {
    generator().seed(seed);
}

int random_range(int min, int max) {
    if (max <= min) return min;
    // Written out rather than std::uniform_int_distribution, whose sequence differs between
    // standard libraries; a seed must mean the same game everywhere.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    const std::uint64_t limit = (std::uint64_t{1} << 32) / span * span;
    std::uint64_t draw;
    do {
        draw = generator()();
    } while (draw >= limit);
    return static_cast<int>(min + static_cast<std::int64_t>(draw % span));
}

float random_range(float min, float max) {
    const double unit = static_cast<double>(generator()()) / 4294967295.0;
    return static_cast<float>(min + (max - min) * unit);
}

}  // namespace engine
