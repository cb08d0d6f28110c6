/*
 * Decodes a whole OGG Vorbis file held in memory into interleaved 16-bit samples. The stream is
 * opened first, then its channel count and rate are checked, and only after that is `out` written,
 * so a refusal at either check leaves the caller's data untouched. Once the open has succeeded,
 * control runs on to the one close at the end, with `ok` carrying the verdict.
 */
#include "platform/audio/OggDecoder.h"

#include <climits>
#include <cstdlib>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace platform {

bool decodeOgg(const std::vector<uint8_t>& bytes, DecodedPcm& out, std::string& error) {
    // stb_vorbis takes the length as an int, so a larger size would be cut by the cast below.
    if (bytes.size() > static_cast<size_t>(INT_MAX)) {
        error = "file too large";
        return false;
    }
    int err = 0;
    stb_vorbis* v = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &err, nullptr);
    if (!v) {
        error = "not a readable OGG Vorbis stream (stb_vorbis error " + std::to_string(err) + ")";
        return false;
    }
    stb_vorbis_info info = stb_vorbis_get_info(v);
    bool ok = true;
    if (info.channels != 1 && info.channels != 2) {
        error = "unsupported channel count " + std::to_string(info.channels) + " (mono or stereo only)";
        ok = false;
    } else if (info.sample_rate < static_cast<unsigned>(kMinSampleRate) ||
               info.sample_rate > static_cast<unsigned>(kMaxSampleRate)) {
        error = "sample rate " + std::to_string(info.sample_rate) + " out of range";
        ok = false;
    }
    if (ok) {
        out.channels = info.channels;
        out.sampleRate = static_cast<int>(info.sample_rate);
        out.samples.clear();
        // Decode in blocks rather than trusting the stream's stated length,
        // which a damaged file can get wrong.
        std::vector<short> block(4096 * static_cast<size_t>(info.channels));
        for (;;) {
            // The length argument counts shorts, not frames: 8192 for stereo, room for 4096
            // frames. The result counts frames per channel, hence the multiplication by channels
            // when copying.
            int frames = stb_vorbis_get_samples_short_interleaved(v, info.channels, block.data(),
                                                                  static_cast<int>(block.size()));
            if (frames <= 0) break;
            out.samples.insert(out.samples.end(), block.begin(), block.begin() + frames * info.channels);
        }
        // On this failure `out` already has its channels and rate set, with no samples.
        if (out.samples.empty()) {
            error = "OGG Vorbis stream holds no audio";
            ok = false;
        }
    }
    stb_vorbis_close(v);
    return ok;
}

}  // namespace platform
