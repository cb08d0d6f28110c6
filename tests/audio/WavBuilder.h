#pragma once
// Builds WAV files byte by byte, so decoder tests can make exactly the
// header they need, broken ones included.
#include <cstdint>
#include <string>
#include <vector>

namespace audiotest {

struct WavSpec {
    uint16_t format = 1;  // PCM
    uint16_t channels = 1;
    uint32_t rate = 22050;
    uint16_t bits = 16;
    int blockAlignAdjust = 0;      // added to the correct block alignment
    bool extensible = false;       // WAVE_FORMAT_EXTENSIBLE wrapping `format`
    bool oddChunkFirst = false;    // an odd-sized LIST chunk before fmt (tests padding)
    bool withFormat = true;
    bool withData = true;
    int dataSizeAdjust = 0;        // added to the declared data size
};

inline void put16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(v & 0xff);
    b.push_back(v >> 8);
}
inline void put32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xff);
}
inline void putTag(std::vector<uint8_t>& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

inline std::vector<uint8_t> makeWav(const WavSpec& s, const std::vector<uint8_t>& payload) {
    std::vector<uint8_t> body;
    putTag(body, "WAVE");
    if (s.oddChunkFirst) {
        putTag(body, "LIST");
        put32(body, 3);
        body.insert(body.end(), {'a', 'b', 'c', 0});  // 3 bytes and a pad byte
    }
    if (s.withFormat) {
        putTag(body, "fmt ");
        put32(body, s.extensible ? 40 : 16);
        put16(body, s.extensible ? 0xFFFE : s.format);
        put16(body, s.channels);
        put32(body, s.rate);
        uint16_t align = static_cast<uint16_t>(s.channels * (s.bits / 8) + s.blockAlignAdjust);
        put32(body, s.rate * align);
        put16(body, align);
        put16(body, s.bits);
        if (s.extensible) {
            put16(body, 22);
            put16(body, s.bits);
            put32(body, 0);
            put16(body, s.format);  // sub-format GUID starts with the real tag
            body.insert(body.end(), 14, 0);
        }
    }
    if (s.withData) {
        putTag(body, "data");
        put32(body, static_cast<uint32_t>(static_cast<int64_t>(payload.size()) + s.dataSizeAdjust));
        body.insert(body.end(), payload.begin(), payload.end());
    }
    std::vector<uint8_t> file;
    putTag(file, "RIFF");
    put32(file, static_cast<uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

inline std::vector<uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

}  // namespace audiotest
