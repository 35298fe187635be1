/*
 * Balance changes read the stored cash, work out the result in 64 bits and clamp it to int before
 * writing it back.
 */
#include "game/core/Cash.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/store/progress_store.hpp"
#include "game/core/Keys.hpp"

namespace game::cash {

namespace {
int clamped(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}
}  // namespace

// Widening `a` first makes the sum 64-bit, so 2147483647 + 1 is held at 2147483647.
int saturating_add(int a, int b) {
    return clamped(std::int64_t{a} + b);
}

int earn(int amount) {
    engine::ProgressStore& progress = engine::store();
    const int balance = saturating_add(progress.get_int(keys::TotalCash), amount);
    progress.set_int(keys::TotalCash, balance);
    return balance;
}

bool pay(int price) {
    engine::ProgressStore& progress = engine::store();
    const int balance = progress.get_int(keys::TotalCash);
    // A price equal to the balance is paid and leaves 0; a refusal returns before anything is
    // written.
    if (balance < price) return false;
    // Clamped too: a negative price in the data must not wrap the balance either.
    progress.set_int(keys::TotalCash, clamped(std::int64_t{balance} - price));
    return true;
}

}  // namespace game::cash
