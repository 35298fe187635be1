#pragma once
// The player's cash moves only through these calls, so a balance never wraps round: what is
// earned stops at the top of the store's 32-bit range, and a price is paid only from a
// balance that covers it.

namespace game::cash {

// a + b, held within the range of a stored integer instead of wrapping.
int saturating_add(int a, int b);

// Adds `amount` to "TotalCash" (saturating) and returns the new balance.
int earn(int amount);

// Takes `price` from "TotalCash" when the balance covers it; false, taking nothing, when not.
bool pay(int price);

}  // namespace game::cash
