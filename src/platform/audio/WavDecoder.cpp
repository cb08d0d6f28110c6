/*
 * Walks the chunks of a RIFF/WAVE file in memory and converts its PCM samples to signed 16-bit. A
 * format chunk is checked by `readFormat` as soon as it is met, and the walk ends at the data
 * chunk, so the format has to come first. `out` is written only after every check has passed; a
 * refusal leaves it alone and puts the reason in `error`.
 */
#include "platform/audio/WavDecoder.h"

#include <cstring>

namespace platform {
namespace {

// Built byte by byte, so neither the pointer's alignment nor the host's byte order matters: 34 12
// in hex reads as 0x1234.
uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t le32(const uint8_t* p) {
    // Each byte is widened to unsigned before its shift; as an int, a top byte of 0x80 or more
    // would be shifted into the sign bit.
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

struct Format {
    uint16_t tag = 0;
    uint16_t channels = 0;
    uint32_t rate = 0;
    uint16_t blockAlign = 0;
    uint16_t bits = 0;
};

// Expects `size` readable bytes at `p`, which decodeWav has checked. `f` may be partly filled when
// the answer is false.
bool readFormat(const uint8_t* p, uint32_t size, Format& f, std::string& error) {
    if (size < 16) {
        error = "fmt chunk too short";
        return false;
    }
    f.tag = le16(p);
    f.channels = le16(p + 2);
    f.rate = le32(p + 4);
    // Bytes 8 to 11 hold the average byte rate, which is not read.
    f.blockAlign = le16(p + 12);
    f.bits = le16(p + 14);
    if (f.tag == kFormatExtensible) {
        // The real format tag is the first two bytes of the sub-format GUID.
        if (size < 40) {
            error = "extensible fmt chunk too short";
            return false;
        }
        f.tag = le16(p + 24);
    }
    if (f.tag != kFormatPcm) {
        error = "unsupported WAV encoding " + std::to_string(f.tag) + " (only uncompressed PCM)";
        return false;
    }
    if (f.channels != 1 && f.channels != 2) {
        error = "unsupported channel count " + std::to_string(f.channels) + " (mono or stereo only)";
        return false;
    }
    if (f.bits != 8 && f.bits != 16) {
        error = "unsupported sample size " + std::to_string(f.bits) + " bits (8 or 16 only)";
        return false;
    }
    if (f.rate < static_cast<uint32_t>(kMinSampleRate) || f.rate > static_cast<uint32_t>(kMaxSampleRate)) {
        error = "sample rate " + std::to_string(f.rate) + " out of range";
        return false;
    }
    // Stereo at 16 bits must give 4. Since channels and bits are already known to be nonzero,
    // passing this also rules out a zero divisor in the frame count later.
    if (f.blockAlign != f.channels * (f.bits / 8)) {
        error = "block alignment does not match channels and sample size";
        return false;
    }
    return true;
}

}  // namespace

bool decodeWav(const std::vector<uint8_t>& bytes, DecodedPcm& out, std::string& error) {
    const size_t n = bytes.size();
    const uint8_t* b = bytes.data();
    if (n < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    Format fmt;
    bool haveFormat = false;
    const uint8_t* data = nullptr;
    uint32_t dataSize = 0;
    size_t pos = 12;
    // A chunk header takes 8 bytes, so a shorter tail ends the walk. A chunk at 12 with size 5 has
    // its body at 20 and the next chunk at 26, after one padding byte.
    while (pos + 8 <= n) {
        const uint8_t* chunk = b + pos;
        uint32_t size = le32(chunk + 4);
        size_t bodyStart = pos + 8;
        // The subtraction cannot wrap, because the loop condition guarantees bodyStart <= n.
        if (size > n - bodyStart) {
            error = std::string("truncated ") + (std::memcmp(chunk, "data", 4) == 0 ? "data" : "header") + " chunk";
            return false;
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (!readFormat(b + bodyStart, size, fmt, error)) return false;
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = b + bodyStart;
            dataSize = size;
            break;  // everything needed comes before the samples
        }
        // Chunks are padded to an even size.
        pos = bodyStart + size + (size & 1u);
    }
    // Also reached when the fmt chunk follows the data chunk, as the walk has stopped by then.
    if (!haveFormat) {
        error = "no fmt chunk before the samples";
        return false;
    }
    if (!data) {
        error = "no data chunk";
        return false;
    }
    // An incomplete last frame is dropped: 10 bytes with alignment 4 give 2 frames. An empty data
    // chunk succeeds with no samples.
    const uint32_t frames = dataSize / fmt.blockAlign;
    out.channels = fmt.channels;
    out.sampleRate = static_cast<int>(fmt.rate);
    out.samples.resize(static_cast<size_t>(frames) * fmt.channels);
    const size_t count = out.samples.size();
    // Maps 0 to -32768, 128 to 0 and 255 to 32512.
    if (fmt.bits == 8) {
        // 8-bit WAV is unsigned with 128 as silence.
        for (size_t i = 0; i < count; ++i) out.samples[i] = static_cast<int16_t>((data[i] - 128) * 256);
    } else {
        // The cast reads the two bytes as a signed value: 0xFFFF becomes -1.
        for (size_t i = 0; i < count; ++i) out.samples[i] = static_cast<int16_t>(le16(data + 2 * i));
    }
    return true;
}

}  // namespace platform
