#pragma once
// RIFF/WAVE parser for uncompressed PCM (format 1, or WAVE_FORMAT_EXTENSIBLE
// carrying PCM), mono or stereo, 8 or 16 bits. Anything else is refused with
// a reason instead of being guessed at.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/DecodedPcm.h"

namespace platform {

bool decodeWav(const std::vector<uint8_t>& bytes, DecodedPcm& out, std::string& error);

}  // namespace platform
