#pragma once
// A sound on a GameObject, as game code and scene data know it:
//
//     {"type": "AudioSource", "clip": "audio/horn.wav", "loop": false,
//      "volume": 1, "playOnAwake": false}
//
//     source->clip = Vehiclesound; source->loop = true; source->Play();
//
// The fields are plain values that code may set at any time; Play() applies
// them at once and the audio system applies later changes each frame, with
// the object's world position. The source plays on the audio system's
// device and keeps going across scene loads while its object lives.
//
// Play on a source whose object is inactive (or a disabled source) does
// nothing but warn; disabling the source or its object stops it; enabling
// it with playOnAwake set starts it.
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioVoice.h"
#include "platform/core/Component.h"

namespace platform {

class AudioSource : public Component {
    TRUCK_COMPONENT(AudioSource)
public:
    AudioSource() = default;
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    float volume = 1;       // 0..1
    float pitch = 1;        // playback speed; above 0
    bool playOnAwake = true;
    float dopplerLevel = 1;  // 0..5
    float minDistance = 1;
    float maxDistance = 500;
    float spatialBlend = 0;  // 0 = 2D, 1 = 3D at the object's position

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const;
    bool isPaused() const;
    // How loud the listener hears it now (see AudioVoice::audibleGain).
    float audibleGain() const;

    void OnEnable() override;
    void OnDisable() override;

    // Pushes field changes and the world position to the device (the audio
    // system calls it every frame).
    void sync();
    AudioVoice* voice() const { return voice_.get(); }

private:
    void applySettings();
    bool ensureVoice();

    // Never copied: a copy of a source gets a device voice of its own.
    std::unique_ptr<AudioVoice> voice_;
    const AudioClip* appliedClip_ = nullptr;
    bool registered_ = false;
};

}  // namespace platform
