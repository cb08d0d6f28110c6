#pragma once
// A decoded sound: 16-bit signed PCM, mono or stereo, interleaved.
//
// Every clip is kept in one sample format whatever its file held (8-bit WAV
// is widened on load), so the backends need only one upload path and the
// null backend can time playback from the frame count alone.
//
// A clip is an asset: a field `std::shared_ptr<AudioClip>` names it in scene
// data by its path under data/ ("audio/horn.wav").
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/FieldCodec.h"

namespace platform {

class AudioClip : public Asset {
public:
    AudioClip(std::string name, int channels, int sampleRate, std::vector<int16_t> samples);

    // Decodes a WAV or OGG Vorbis file, chosen by its first bytes (not its
    // extension). On failure returns null and puts the reason in `error`.
    static std::shared_ptr<AudioClip> loadFile(const std::string& path, std::string& error);
    // Same, from bytes already in memory; `name` is used in messages.
    static std::shared_ptr<AudioClip> decode(const std::string& name, const std::vector<uint8_t>& bytes,
                                             std::string& error);

    const std::string& name() const { return path; }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    int64_t frames() const { return static_cast<int64_t>(samples_.size()) / channels_; }
    // Length in seconds at pitch 1.
    double length() const { return static_cast<double>(frames()) / sampleRate_; }
    const std::vector<int16_t>& samples() const { return samples_; }

private:
    int channels_;
    int sampleRate_;
    std::vector<int16_t> samples_;
};

template <>
struct AssetTraits<AudioClip> {
    static constexpr const char* kind = "audioclip";
    // Through the shared clip cache, so scene data and code share clips.
    static std::shared_ptr<AudioClip> load(const std::string& path, std::string& error);
};

}  // namespace platform
