#pragma once
// OGG Vorbis through stb_vorbis, decoded whole on load (the game's clips are
// short). Mono or stereo only.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/DecodedPcm.h"

namespace platform {

bool decodeOgg(const std::vector<uint8_t>& bytes, DecodedPcm& out, std::string& error);

}  // namespace platform
