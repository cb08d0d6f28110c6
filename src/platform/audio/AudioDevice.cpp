/*
 * Owns the audio backend and drives the voices that play through it. Opening tries the default
 * device, then OpenAL's null driver, then the built-in null backend, so a device comes back even
 * on a machine without sound. Voices are kept as plain pointers that they add and remove through
 * attach and detach. The listener's pose and volume are remembered here and passed on as they
 * change, while its velocity is worked out once per update.
 */
#include "platform/audio/AudioDevice.h"

#include <algorithm>
#include <cstdlib>

#include "platform/audio/AudioVoice.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/OpenALAudioBackend.h"
#include "platform/audio/OpenALProbe.h"
#include "platform/core/Log.h"

namespace platform {

std::unique_ptr<AudioDevice> AudioDevice::open(AudioOutput output) {
    if (output == AudioOutput::Null) return std::make_unique<AudioDevice>(std::make_unique<NullAudioBackend>());
    return open(Opener(&AudioDevice::openOpenAL));
}

// Taking the opener as a parameter lets a caller stand in for OpenAL and choose which attempts
// fail. Each attempt keeps its own reason, so the last warning can give both.
std::unique_ptr<AudioDevice> AudioDevice::open(const Opener& opener) {
    std::string reason;
    if (auto backend = opener(Attempt::DefaultDevice, reason)) return std::make_unique<AudioDevice>(std::move(backend));
    std::string retryReason;
    if (auto backend = opener(Attempt::OpenALNullDriver, retryReason)) {
        Debug::LogWarning("Audio: no sound device could be opened (" + reason +
                          "); playing on OpenAL Soft's null device, so nothing is heard");
        return std::make_unique<AudioDevice>(std::move(backend));
    }
    Debug::LogWarning("Audio: no sound device could be opened (" + reason + "; OpenAL null driver: " + retryReason +
                      "); running on the silent null audio device");
    return std::make_unique<AudioDevice>(std::make_unique<NullAudioBackend>());
}

std::unique_ptr<AudioBackend> AudioDevice::openOpenAL(Attempt attempt, std::string& error) {
    if (attempt == Attempt::DefaultDevice) {
        if (!OpenALProbe::defaultDeviceOpens()) {
            error = "OpenAL's default device does not open";
            return nullptr;
        }
    } else {
        // Must be set before OpenAL is opened below, as OpenAL Soft reads its driver list from the
        // environment. It replaces an existing value and stays set for the whole process.
        setenv("ALSOFT_DRIVERS", "null", 1);
    }
    return OpenALAudioBackend::open(error);
}

// The backend must not be null: it is given the starting pose and volume at once.
AudioDevice::AudioDevice(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
    backend_->setListener(pose_);
    backend_->setListenerGain(listenerVolume_);
}

AudioDevice::~AudioDevice() {
    // Voices may outlive the device (components ended after the audio
    // system); they become silent instead of dangling.
    for (AudioVoice* v : voices_) {
        backend_->destroySource(v->id_);
        v->detach();
    }
}

void AudioDevice::attach(AudioVoice* voice) { voices_.push_back(voice); }

void AudioDevice::detach(AudioVoice* voice) {
    auto it = std::find(voices_.begin(), voices_.end(), voice);
    // Filling the gap with the last voice avoids shifting the rest but changes the order: removing
    // A from A, B, C leaves C, B. An unknown voice is ignored.
    if (it != voices_.end()) {
        *it = voices_.back();
        voices_.pop_back();
    }
}

void AudioDevice::setListenerVolume(float volume) {
    listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
    backend_->setListenerGain(listenerVolume_);
}

void AudioDevice::setListenerPose(const Vec3& position, const Quat& rotation) {
    pose_.position = position;
    pose_.forward = rotation * kForward;
    pose_.up = rotation * kUp;
    backend_->setListener(pose_);
}

void AudioDevice::update(float dt) {
    Vec3 listenerVelocity{0, 0, 0};
    // The first update has no earlier position and a zero dt cannot be divided by, so both give
    // zero velocity. Moving 1 unit in 0.02 s gives 50 units per second.
    if (haveListenerPosition_ && dt > 0) listenerVelocity = (pose_.position - lastListenerPosition_) / dt;
    lastListenerPosition_ = pose_.position;
    haveListenerPosition_ = true;
    for (AudioVoice* v : voices_) v->frame(dt, pose_.position, listenerVelocity);
    backend_->update(dt);
}

}  // namespace platform
