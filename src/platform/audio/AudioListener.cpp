#include "platform/audio/AudioListener.h"

#include <algorithm>
#include <atomic>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"

namespace platform {
namespace {
std::atomic<float> gVolume{1.0f};
}  // namespace

TRUCK_REGISTER(AudioListener) {}

float AudioListener::volume() { return gVolume.load(); }

void AudioListener::setVolume(float volume) {
    gVolume.store(std::clamp(volume, 0.0f, 1.0f));
    if (Engine* e = Engine::current())
        if (auto* sys = e->findSystem<AudioSystem>()) sys->device().setListenerVolume(gVolume.load());
}

void AudioListener::OnEnable() {
    if (Engine* e = Engine::current()) e->system<AudioSystem>().addListener(this);
}

void AudioListener::OnDisable() {
    if (Engine* e = Engine::current())
        if (auto* sys = e->findSystem<AudioSystem>()) sys->removeListener(this);
}

}  // namespace platform
