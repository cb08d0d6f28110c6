#include "platform/time/Random.h"

namespace platform {
namespace {
uint64_t g_seed = 1;
}

std::mt19937_64& Random::engine() {
    static std::mt19937_64 e(g_seed);
    return e;
}

void Random::seed(uint64_t s) {
    g_seed = s;
    engine().seed(s);
}

uint64_t Random::currentSeed() { return g_seed; }

int Random::Range(int lo, int hi) {
    if (hi <= lo) return lo;
    // Our own mapping, not std::uniform_int_distribution, so the sequence is
    // the same with every standard library.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
    return lo + static_cast<int>(engine()() % span);
}

float Random::Range(float lo, float hi) {
    if (hi <= lo) return lo;
    return lo + (hi - lo) * value();
}

float Random::value() {
    return static_cast<float>(static_cast<double>(engine()() >> 11) * (1.0 / 9007199254740992.0));
}

}  // namespace platform
