#pragma once
// Small clips made in memory for source and device tests.
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace audiotest {

// A mono clip of `seconds` at 1000 Hz (tiny, and its length is exact).
inline std::shared_ptr<const platform::AudioClip> silentClip(double seconds, int rate = 1000) {
    auto frames = static_cast<size_t>(seconds * rate);
    return std::make_shared<platform::AudioClip>("test clip", 1, rate, std::vector<int16_t>(frames, 0));
}

}  // namespace audiotest
