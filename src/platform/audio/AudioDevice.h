#pragma once
// The game's sound output: a backend, the listener and the voices playing
// on it.
//
// Opening never fails. With output Auto it tries, in order:
//   1. OpenAL's default device;
//   2. OpenAL Soft's own null driver (ALSOFT_DRIVERS=null);
//   3. our NullAudioBackend;
// and writes exactly one warning line when it had to fall back. Output Null
// goes straight to our null backend, silently: headless runs use it so that
// sounds end in game time, frame for frame, whatever the machine has.
//
// OpenAL Soft reads its driver list once per process, at its first call, so
// a failed default open would make the null-driver retry useless. The
// default device is therefore tried first in a short-lived child process
// (which also keeps ALSA's complaints about a missing card off our
// console); only then does this process make its first OpenAL call.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace platform {

class AudioVoice;

enum class AudioOutput { Auto, Null };

class AudioDevice {
public:
    enum class Attempt { DefaultDevice, OpenALNullDriver };
    // One OpenAL attempt: a backend, or null with the reason in `error`.
    using Opener = std::function<std::unique_ptr<AudioBackend>(Attempt, std::string& error)>;

    static std::unique_ptr<AudioDevice> open(AudioOutput output);
    // The Auto sequence with the OpenAL attempts supplied by the caller.
    static std::unique_ptr<AudioDevice> open(const Opener& opener);
    // The attempts against the real OpenAL Soft.
    static std::unique_ptr<AudioBackend> openOpenAL(Attempt attempt, std::string& error);

    explicit AudioDevice(std::unique_ptr<AudioBackend> backend);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    AudioBackend& backend() { return *backend_; }
    const AudioBackend& backend() const { return *backend_; }
    bool isNull() const { return backend_->isNull(); }

    // The global volume, 0..1, over every voice at once.
    void setListenerVolume(float volume);
    float listenerVolume() const { return listenerVolume_; }
    void setListenerPose(const Vec3& position, const Quat& rotation);
    const ListenerPose& listenerPose() const { return pose_; }

    // Once a frame with the frame's real time: Doppler for moving voices,
    // then the backend's own step (the null backend's clock).
    void update(float dt);

    size_t voiceCount() const { return voices_.size(); }

private:
    friend class AudioVoice;
    void attach(AudioVoice* voice);
    void detach(AudioVoice* voice);

    std::unique_ptr<AudioBackend> backend_;
    std::vector<AudioVoice*> voices_;
    float listenerVolume_ = 1;
    ListenerPose pose_;
    Vec3 lastListenerPosition_{0, 0, 0};
    bool haveListenerPosition_ = false;
};

}  // namespace platform
