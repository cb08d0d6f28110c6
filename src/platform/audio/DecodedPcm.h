#pragma once
// What a decoder hands back: interleaved 16-bit samples and their layout.
#include <cstdint>
#include <vector>

namespace platform {

struct DecodedPcm {
    int channels = 0;
    int sampleRate = 0;
    std::vector<int16_t> samples;
};

// Limits shared by the decoders. Rates outside this range are broken
// headers, not real audio.
inline constexpr int kMinSampleRate = 1000;
inline constexpr int kMaxSampleRate = 192000;

}  // namespace platform
