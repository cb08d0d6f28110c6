/*
 * Keeps the global volume and the focus mute in two process-wide atomics and combines them only on
 * reading, so lifting the mute brings the stored volume back. The setters push the combined value
 * to an audio system that already exists; one created later reads it in its constructor.
 */
#include "platform/audio/AudioListener.h"

#include <algorithm>
#include <atomic>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"

namespace platform {
namespace {
std::atomic<float> gVolume{1.0f};
std::atomic<bool> gFocusMuted{false};

void pushToDevice() {
    if (Engine* e = Engine::current())
        if (auto* sys = e->findSystem<AudioSystem>()) sys->device().setListenerVolume(AudioListener::effectiveVolume());
}
}  // namespace

TRUCK_REGISTER(AudioListener) {}

float AudioListener::volume() { return gVolume.load(); }

void AudioListener::setVolume(float volume) {
    gVolume.store(std::clamp(volume, 0.0f, 1.0f));
    pushToDevice();
}

void AudioListener::setFocusMuted(bool muted) {
    gFocusMuted.store(muted);
    pushToDevice();
}

bool AudioListener::focusMuted() { return gFocusMuted.load(); }

float AudioListener::effectiveVolume() { return gFocusMuted.load() ? 0.0f : gVolume.load(); }

void AudioListener::OnEnable() {
    // Enabling again moves this listener to the end of the system's list, which makes it the
    // active one.
    if (Engine* e = Engine::current()) e->system<AudioSystem>().addListener(this);
}

void AudioListener::OnDisable() {
    if (Engine* e = Engine::current())
        if (auto* sys = e->findSystem<AudioSystem>()) sys->removeListener(this);
}

}  // namespace platform
