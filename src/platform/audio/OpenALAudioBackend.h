#pragma once
// Real output through OpenAL Soft. One OpenAL source per AudioSource, one
// buffer per clip (uploaded on first use and kept while the device lives).
//
// Distance fading uses OpenAL's clamped inverse model, which matches the
// "full up to min, min/d after, flat past max" curve the game expects.
// OpenAL's own Doppler is switched off: AudioDevice works out each source's
// shift with its own Doppler level and folds it into the pitch.
#include <memory>
#include <string>
#include <unordered_map>

#include <AL/alc.h>

#include "platform/audio/AudioBackend.h"

namespace platform {

class OpenALAudioBackend : public AudioBackend {
public:
    // Opens OpenAL's default device. Null when it cannot be opened; `error`
    // then says why.
    static std::unique_ptr<OpenALAudioBackend> open(std::string& error);
    ~OpenALAudioBackend() override;

    std::string name() const override { return name_; }
    bool isNull() const override { return false; }

    SourceId createSource() override;
    void destroySource(SourceId id) override;
    void setClip(SourceId id, std::shared_ptr<const AudioClip> clip) override;
    void setLooping(SourceId id, bool loop) override;
    void setGain(SourceId id, float gain) override;
    void setPitch(SourceId id, float pitch) override;
    void setSpatial(SourceId id, bool spatial) override;
    void setDistances(SourceId id, float minDistance, float maxDistance) override;
    void setPosition(SourceId id, const Vec3& position) override;
    void play(SourceId id) override;
    void pause(SourceId id) override;
    void stop(SourceId id) override;
    SourceState state(SourceId id) const override;
    double playbackTime(SourceId id) const override;
    void setListener(const ListenerPose& pose) override;
    void setListenerGain(float gain) override;
    void update(float) override {}

private:
    OpenALAudioBackend(ALCdevice* device, ALCcontext* context, std::string name);
    unsigned bufferFor(const std::shared_ptr<const AudioClip>& clip);

    struct Source {
        unsigned al = 0;
        bool spatial = true;
        Vec3 position{0, 0, 0};
        std::shared_ptr<const AudioClip> clip;
    };

    ALCdevice* device_;
    ALCcontext* context_;
    std::string name_;
    std::unordered_map<SourceId, Source> sources_;
    std::unordered_map<const AudioClip*, std::pair<std::shared_ptr<const AudioClip>, unsigned>> buffers_;
    SourceId next_ = 1;
    bool warnedNoSources_ = false;
};

}  // namespace platform
