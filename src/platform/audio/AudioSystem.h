#pragma once
// The audio part of the frame: after LateUpdate (cameras have moved) it
// puts the device's listener on the active AudioListener, applies the
// global volume, pushes every enabled AudioSource's settings and position,
// and steps the device by the frame's real time. Sound runs in real time:
// a time scale of 0 (the pause page) does not hold it.
//
// The device is opened when the system is first used, with the output set
// by setDefaultOutput: Null (the default) keeps tests and headless runs
// deterministic and quiet; a windowed run sets Auto before its first frame
// to get real sound where there is a device.
#include <memory>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Engine.h"

namespace platform {

class AudioSource;
class AudioListener;

class AudioSystem : public EngineSystem {
public:
    AudioSystem();
    ~AudioSystem() override;

    static void setDefaultOutput(AudioOutput output);
    static AudioOutput defaultOutput();

    AudioDevice& device() { return *device_; }
    void onLateUpdate() override;
    int order() const override { return 100; }  // after the cameras

    void add(AudioSource* source);
    void remove(AudioSource* source);
    void addListener(AudioListener* listener);
    void removeListener(AudioListener* listener);
    // The listener in charge: the last one enabled that is still enabled.
    AudioListener* activeListener() const;
    size_t sourceCount() const { return sources_.size(); }

private:
    std::unique_ptr<AudioDevice> device_;
    std::vector<AudioSource*> sources_;
    std::vector<AudioListener*> listeners_;
};

}  // namespace platform
