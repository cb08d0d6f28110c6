/*
 * Keeps one sound's settings and mirrors them to a source in the device's backend. Setters store
 * the value, clamped where it has a range, then push it if the device is still there; after
 * detach() they only store. Pitch takes a longer way: setPitch and the per-frame Doppler step both
 * end in pushPitch, so pitch_ stays the caller's choice while sentPitch_ is what the backend was
 * last given.
 */
#include "platform/audio/AudioVoice.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioMath.h"

namespace platform {
namespace {
constexpr float kMinPitch = 0.01f;
constexpr float kMaxPitch = 10.0f;
// A jump faster than this is a teleport (the truck placed at a spawn
// point), not motion, and gets no Doppler.
constexpr float kMaxDopplerSpeed = 150.0f;
}  // namespace

AudioVoice::AudioVoice(AudioDevice& device) : device_(&device) {
    id_ = device.backend().createSource();
    device.attach(this);
    applyAll();
}

AudioVoice::~AudioVoice() {
    // After detach() there is no backend to hand the source back to.
    if (!device_) return;
    device_->detach(this);
    device_->backend().destroySource(id_);
}

void AudioVoice::detach() {
    // Clearing both the pointer and the id turns every later backend call in this class into a
    // no-op, and state() then reads as stopped.
    device_ = nullptr;
    id_ = kNoSource;
}

void AudioVoice::applyAll() {
    if (!device_ || id_ == kNoSource) return;
    AudioBackend& b = device_->backend();
    b.setClip(id_, clip_);
    b.setLooping(id_, loop_);
    b.setGain(id_, volume_);
    b.setPitch(id_, sentPitch_);
    b.setSpatial(id_, spatial());
    b.setDistances(id_, minDistance_, maxDistance_);
    b.setPosition(id_, position_);
}

void AudioVoice::setClip(std::shared_ptr<const AudioClip> clip) {
    clip_ = std::move(clip);
    if (device_ && id_ != kNoSource) device_->backend().setClip(id_, clip_);
}

void AudioVoice::setLoop(bool loop) {
    loop_ = loop;
    if (device_ && id_ != kNoSource) device_->backend().setLooping(id_, loop_);
}

void AudioVoice::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (device_ && id_ != kNoSource) device_->backend().setGain(id_, volume_);
}

void AudioVoice::setPitch(float pitch) {
    pitch_ = std::clamp(pitch, kMinPitch, kMaxPitch);
    // The bare pitch goes out here; the next frame() multiplies the Doppler shift in again.
    pushPitch(pitch_);
}

void AudioVoice::pushPitch(float pitch) {
    // Clamped a second time because Doppler can push a valid pitch out of range: 8 * 1.5 = 12 is
    // sent as 10.
    pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
    if (pitch == sentPitch_) return;
    sentPitch_ = pitch;
    if (device_ && id_ != kNoSource) device_->backend().setPitch(id_, sentPitch_);
}

void AudioVoice::setDopplerLevel(float level) {
    dopplerLevel_ = std::clamp(level, 0.0f, 5.0f);
    // Drops any shift still in the sent pitch at once instead of at the next frame().
    if (dopplerLevel_ == 0) pushPitch(pitch_);
}

void AudioVoice::setMinDistance(float d) {
    minDistance_ = std::max(d, 0.0f);
    // Keeps max at or above min: raising min to 600 while max is 500 lifts max to 600 too.
    maxDistance_ = std::max(maxDistance_, minDistance_);
    if (device_ && id_ != kNoSource) device_->backend().setDistances(id_, minDistance_, maxDistance_);
}

void AudioVoice::setMaxDistance(float d) {
    maxDistance_ = std::max(d, minDistance_);
    if (device_ && id_ != kNoSource) device_->backend().setDistances(id_, minDistance_, maxDistance_);
}

void AudioVoice::setSpatialBlend(float blend) {
    spatialBlend_ = std::clamp(blend, 0.0f, 1.0f);
    if (device_ && id_ != kNoSource) device_->backend().setSpatial(id_, spatial());
    if (!spatial()) pushPitch(pitch_);
}

void AudioVoice::setPosition(const Vec3& position) {
    position_ = position;
    if (device_ && id_ != kNoSource) device_->backend().setPosition(id_, position_);
}

void AudioVoice::play() {
    if (device_ && id_ != kNoSource && clip_) device_->backend().play(id_);
}

void AudioVoice::pause() {
    if (device_ && id_ != kNoSource) device_->backend().pause(id_);
}

void AudioVoice::stop() {
    if (device_ && id_ != kNoSource) device_->backend().stop(id_);
}

SourceState AudioVoice::state() const {
    if (!device_ || id_ == kNoSource) return SourceState::Stopped;
    return device_->backend().state(id_);
}

double AudioVoice::time() const {
    if (!device_ || id_ == kNoSource) return 0;
    return device_->backend().playbackTime(id_);
}

float AudioVoice::audibleGain() const {
    if (!device_ || !isPlaying()) return 0;
    // For a 3D voice with volume 0.5, listener volume 0.8, min distance 1 and a listener 4 m away,
    // this gives 0.5 * 0.8 * 0.25 = 0.1.
    float gain = volume_ * device_->listenerVolume();
    if (spatial()) {
        float d = glm::length(position_ - device_->listenerPose().position);
        gain *= distanceGain(d, minDistance_, maxDistance_);
    }
    return gain;
}

void AudioVoice::frame(float dt, const Vec3& listenerPosition, const Vec3& listenerVelocity) {
    Vec3 velocity{0, 0, 0};
    // The first frame has no earlier position to compare with, and a zero dt cannot be divided by;
    // both count as standing still. Moving 1 m in 0.02 s gives 50 m/s, while a 100 m jump gives
    // 5000 m/s and is dropped below.
    if (havePosition_ && dt > 0) velocity = (position_ - lastPosition_) / dt;
    if (glm::length(velocity) > kMaxDopplerSpeed) velocity = Vec3{0, 0, 0};
    // Recorded for flat voices as well, so one that turns 3D later does not start with a false
    // leap.
    lastPosition_ = position_;
    havePosition_ = true;
    float shift = 1;
    if (spatial() && dopplerLevel_ > 0)
        shift = dopplerShift(position_, velocity, listenerPosition, listenerVelocity, dopplerLevel_);
    pushPitch(pitch_ * shift);
}

}  // namespace platform
