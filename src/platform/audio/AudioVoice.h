#pragma once
// One sound the game can play: a clip on a device source, with the settings
// of a Unity-style audio source. The AudioSource component wraps one.
//
// Settings are kept here and pushed to the backend, so they survive the
// device going away (the voice then reads as stopped and stays silent).
// Ranges: volume 0..1; pitch clamped to 0.01..10 (no backwards playback);
// Doppler level 0..5; spatial blend 0..1, where below 0.5 plays as a flat
// 2D sound and from 0.5 up as a 3D sound placed at `position`.
#include <memory>

#include "platform/audio/AudioBackend.h"

namespace platform {

class AudioClip;
class AudioDevice;

class AudioVoice {
public:
    explicit AudioVoice(AudioDevice& device);
    ~AudioVoice();
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    // Changing the clip stops the voice, as a new clip starts from the top.
    void setClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    void setLoop(bool loop);
    bool loop() const { return loop_; }
    void setVolume(float volume);
    float volume() const { return volume_; }
    void setPitch(float pitch);
    float pitch() const { return pitch_; }
    void setDopplerLevel(float level);
    float dopplerLevel() const { return dopplerLevel_; }
    void setMinDistance(float d);
    float minDistance() const { return minDistance_; }
    void setMaxDistance(float d);
    float maxDistance() const { return maxDistance_; }
    void setSpatialBlend(float blend);
    float spatialBlend() const { return spatialBlend_; }
    bool spatial() const { return spatialBlend_ >= 0.5f; }
    void setPosition(const Vec3& position);
    const Vec3& position() const { return position_; }

    // Play restarts a playing voice and resumes a paused one; without a clip
    // it does nothing.
    void play();
    void pause();
    void stop();
    SourceState state() const;
    bool isPlaying() const { return state() == SourceState::Playing; }
    bool isPaused() const { return state() == SourceState::Paused; }
    double time() const;

    // How loud the listener hears it now, 0..1: volume x listener volume x
    // distance fading for a 3D voice; 0 unless playing. Backend-independent,
    // so tests and the headless runner can check that muting silences.
    float audibleGain() const;
    // The pitch sent to the device, Doppler included.
    float effectivePitch() const { return sentPitch_; }

private:
    friend class AudioDevice;
    void detach();
    void applyAll();
    // Called by the device each frame: Doppler from the position change.
    void frame(float dt, const Vec3& listenerPosition, const Vec3& listenerVelocity);
    void pushPitch(float pitch);

    AudioDevice* device_;
    SourceId id_ = kNoSource;
    std::shared_ptr<const AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1;
    float pitch_ = 1;
    float dopplerLevel_ = 1;
    float minDistance_ = 1;
    float maxDistance_ = 500;
    float spatialBlend_ = 0;
    Vec3 position_{0, 0, 0};
    Vec3 lastPosition_{0, 0, 0};
    bool havePosition_ = false;
    float sentPitch_ = 1;
};

}  // namespace platform
