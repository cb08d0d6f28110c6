/*
 * Connects plain fields, set by code or scene data, to an AudioVoice that is created only at the
 * first successful Play. From then on both Play and the system's per-frame sync go through
 * applySettings, which compares the fields with the voice and pushes the differences. Enabling
 * registers the source for that sync; disabling stops the voice and takes the source off the list,
 * but keeps the voice for the next Play.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace platform {

TRUCK_REGISTER(AudioSource) {
    r.field("clip", &AudioSource::clip);
    r.field("loop", &AudioSource::loop);
    r.field("volume", &AudioSource::volume);
    r.field("pitch", &AudioSource::pitch);
    r.field("playOnAwake", &AudioSource::playOnAwake);
    r.field("dopplerLevel", &AudioSource::dopplerLevel);
    r.field("minDistance", &AudioSource::minDistance);
    r.field("maxDistance", &AudioSource::maxDistance);
    r.field("spatialBlend", &AudioSource::spatialBlend);
    r.method("Play", &AudioSource::Play);
    r.method("Stop", &AudioSource::Stop);
    r.method("Pause", &AudioSource::Pause);
    r.method("UnPause", &AudioSource::UnPause);
}

// Copies the settings only. The voice, the applied clip and the registration start from their
// defaults, so the copy joins the system through its own OnEnable.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip(other.clip),
      loop(other.loop),
      volume(other.volume),
      pitch(other.pitch),
      playOnAwake(other.playOnAwake),
      dopplerLevel(other.dopplerLevel),
      minDistance(other.minDistance),
      maxDistance(other.maxDistance),
      spatialBlend(other.spatialBlend) {}

AudioSource::~AudioSource() {
    // The system holds raw pointers, so a source destroyed while still registered has to leave the
    // list first.
    if (registered_) {
        if (Engine* e = Engine::current())
            if (auto* sys = e->findSystem<AudioSystem>()) sys->remove(this);
    }
}

bool AudioSource::ensureVoice() {
    if (voice_) return true;
    Engine* engine = Engine::current();
    if (!engine) return false;
    voice_ = std::make_unique<AudioVoice>(engine->system<AudioSystem>().device());
    // A new voice holds no clip, so the remembered one is cleared to make applySettings send it.
    appliedClip_ = nullptr;
    applySettings();
    return true;
}

void AudioSource::applySettings() {
    AudioVoice& v = *voice_;
    // Setting a clip stops the voice, so it must happen only on a real change; doing it every
    // frame would cut the sound off. The voice shares ownership of the applied clip, so a new clip
    // cannot turn up at the same address.
    if (clip.get() != appliedClip_) {
        v.setClip(clip);
        appliedClip_ = clip.get();
    }
    // The voice clamps; only push what changed, so the device sees few calls.
    if (loop != v.loop()) v.setLoop(loop);
    if (volume != v.volume()) v.setVolume(volume);
    if (pitch != v.pitch()) v.setPitch(pitch);
    if (dopplerLevel != v.dopplerLevel()) v.setDopplerLevel(dopplerLevel);
    if (minDistance != v.minDistance()) v.setMinDistance(minDistance);
    if (maxDistance != v.maxDistance()) v.setMaxDistance(maxDistance);
    if (spatialBlend != v.spatialBlend()) v.setSpatialBlend(spatialBlend);
    Vec3 p = transform().position();
    if (p != v.position()) v.setPosition(p);
}

void AudioSource::sync() {
    if (voice_) applySettings();
}

void AudioSource::OnEnable() {
    if (Engine* e = Engine::current()) {
        e->system<AudioSystem>().add(this);
        registered_ = true;
    }
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    if (voice_) voice_->stop();
    if (registered_) {
        if (Engine* e = Engine::current())
            if (auto* sys = e->findSystem<AudioSystem>()) sys->remove(this);
        registered_ = false;
    }
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("Can not play a disabled audio source (" + gameObject().path() + ")");
        return;
    }
    if (!ensureVoice()) return;
    // Settings go in before play() because a changed clip stops the voice; the other way round,
    // the new sound would be halted at once.
    applySettings();
    voice_->play();
}

void AudioSource::Stop() {
    if (voice_) voice_->stop();
}

void AudioSource::Pause() {
    if (voice_) voice_->pause();
}

void AudioSource::UnPause() {
    // play() restarts a voice that is already playing, so only a paused one is passed on.
    if (voice_ && voice_->isPaused()) voice_->play();
}

bool AudioSource::isPlaying() const { return voice_ && voice_->isPlaying(); }
bool AudioSource::isPaused() const { return voice_ && voice_->isPaused(); }
float AudioSource::audibleGain() const { return voice_ ? voice_->audibleGain() : 0.0f; }

}  // namespace platform
