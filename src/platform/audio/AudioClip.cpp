/*
 * Turns encoded sound bytes into clips. The file path reads everything into memory first and then
 * joins the in-memory path, so both share one set of checks. Leading bytes pick the decoder, and a
 * clip is built only once decoding has succeeded and yielded samples.
 */
#include "platform/audio/AudioClip.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/audio/OggDecoder.h"
#include "platform/audio/WavDecoder.h"

namespace platform {

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<int16_t> samples)
    : channels_(channels), sampleRate_(sampleRate), samples_(std::move(samples)) {
    path = std::move(name);
}

std::shared_ptr<AudioClip> AudioClip::loadFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open file";
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = "read error";
        return nullptr;
    }
    return decode(path, bytes, error);
}

std::shared_ptr<AudioClip> AudioClip::decode(const std::string& name, const std::vector<uint8_t>& bytes,
                                             std::string& error) {
    DecodedPcm pcm;
    auto starts = [&](const char* magic) {
        size_t n = std::strlen(magic);
        // The size test comes first so that memcmp stays inside the buffer: a 3-byte file matches
        // neither 4-byte tag and ends as "not a WAV or OGG Vorbis file".
        return bytes.size() >= n && std::memcmp(bytes.data(), magic, n) == 0;
    };
    bool ok = false;
    if (starts("RIFF")) {
        ok = decodeWav(bytes, pcm, error);
    } else if (starts("OggS")) {
        ok = decodeOgg(bytes, pcm, error);
    } else {
        error = bytes.empty() ? "empty file" : "not a WAV or OGG Vorbis file";
    }
    if (!ok) return nullptr;
    // A decoder can succeed and still yield nothing; that counts as a failure here, so callers get
    // a reason instead of a zero-length clip.
    if (pcm.samples.empty()) {
        error = "no audio frames";
        return nullptr;
    }
    return std::make_shared<AudioClip>(name, pcm.channels, pcm.sampleRate, std::move(pcm.samples));
}

}  // namespace platform
