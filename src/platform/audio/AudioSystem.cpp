/*
 * Owns the device and drives it once a frame from lists of enabled sources and listeners.
 * Components add and remove themselves; the lists hold plain pointers and own nothing.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <atomic>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/time/Time.h"

namespace platform {
namespace {
std::atomic<AudioOutput> gOutput{AudioOutput::Null};

template <class T>
void eraseOne(std::vector<T*>& v, T* x) {
    auto it = std::find(v.begin(), v.end(), x);
    if (it != v.end()) v.erase(it);
}
}  // namespace

void AudioSystem::setDefaultOutput(AudioOutput output) { gOutput.store(output); }
AudioOutput AudioSystem::defaultOutput() { return gOutput.load(); }

// The output choice is read once, here, so setDefaultOutput has no effect on a system already
// built.
AudioSystem::AudioSystem() : device_(AudioDevice::open(gOutput.load())) {
    device_->setListenerVolume(AudioListener::effectiveVolume());
}

AudioSystem::~AudioSystem() = default;

void AudioSystem::add(AudioSource* source) {
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void AudioSystem::remove(AudioSource* source) { eraseOne(sources_, source); }

void AudioSystem::addListener(AudioListener* listener) {
    // Removing first avoids duplicates and moves the listener to the end. With A then B enabled, B
    // is active; once B is removed, A takes over again.
    eraseOne(listeners_, listener);
    listeners_.push_back(listener);
}

void AudioSystem::removeListener(AudioListener* listener) { eraseOne(listeners_, listener); }

AudioListener* AudioSystem::activeListener() const { return listeners_.empty() ? nullptr : listeners_.back(); }

void AudioSystem::onLateUpdate() {
    // With no listener enabled, the device keeps its last pose.
    if (AudioListener* l = activeListener()) {
        const Transform& t = l->transform();
        device_->setListenerPose(t.position(), t.rotation());
    }
    device_->setListenerVolume(AudioListener::effectiveVolume());
    // Positions are pushed before the device steps, so its Doppler works from this frame's
    // movement.
    for (AudioSource* s : sources_) s->sync();
    device_->update(Time::unscaledDeltaTime());
}

}  // namespace platform
