#pragma once
// A backend without a device: sources keep their states and move through
// their clips as update(dt) advances time, so headless runs and tests see the
// same playing/stopped/paused states a real device would report. A clip
// that does not loop stops once length / pitch seconds have passed.
#include <unordered_map>

#include "platform/audio/AudioBackend.h"

namespace platform {

class NullAudioBackend : public AudioBackend {
public:
    std::string name() const override { return "null"; }
    bool isNull() const override { return true; }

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
    void setListener(const ListenerPose& pose) override { listener_ = pose; }
    void setListenerGain(float gain) override { listenerGain_ = gain; }
    void update(float dt) override;

    const ListenerPose& listener() const { return listener_; }
    float listenerGain() const { return listenerGain_; }
    size_t sourceCount() const { return sources_.size(); }

private:
    struct Source {
        std::shared_ptr<const AudioClip> clip;
        bool loop = false;
        float pitch = 1;
        SourceState state = SourceState::Stopped;
        double time = 0;  // seconds into the clip
    };
    Source* find(SourceId id);
    const Source* find(SourceId id) const;

    std::unordered_map<SourceId, Source> sources_;
    SourceId next_ = 1;
    ListenerPose listener_;
    float listenerGain_ = 1;
};

}  // namespace platform
