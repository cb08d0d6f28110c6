#pragma once
// Adding to a saved count (coins above all) must never wrap: a balance near
// the int range's top plus a reward stays at the top instead of turning
// into a large debt.
#include <climits>
#include <cstdint>

namespace game {

// a + b, held at the int range's ends.
inline int addClamped(int a, int b) {
    const int64_t sum = int64_t(a) + int64_t(b);
    if (sum > INT_MAX) return INT_MAX;
    if (sum < INT_MIN) return INT_MIN;
    return int(sum);
}

}  // namespace game
