/*
 * Simulates playback with a table of sources, each holding a state and a time within its clip. The
 * control calls change the state, and update() alone moves time forward, so results depend only on
 * the calls made and the dt values given. Calls with an unknown id do nothing, and queries then
 * report stopped at time 0.
 */
#include "platform/audio/NullAudioBackend.h"

#include <cmath>

#include "platform/audio/AudioClip.h"

namespace platform {

NullAudioBackend::Source* NullAudioBackend::find(SourceId id) {
    auto it = sources_.find(id);
    return it == sources_.end() ? nullptr : &it->second;
}

const NullAudioBackend::Source* NullAudioBackend::find(SourceId id) const {
    auto it = sources_.find(id);
    return it == sources_.end() ? nullptr : &it->second;
}

SourceId NullAudioBackend::createSource() {
    // Ids count upwards and are not handed out again after a destroy, so a stale id does not reach
    // a newer source.
    SourceId id = next_++;
    sources_.emplace(id, Source{});
    return id;
}

void NullAudioBackend::destroySource(SourceId id) { sources_.erase(id); }

void NullAudioBackend::setClip(SourceId id, std::shared_ptr<const AudioClip> clip) {
    if (Source* s = find(id)) {
        s->clip = std::move(clip);
        s->state = SourceState::Stopped;
        s->time = 0;
    }
}

void NullAudioBackend::setLooping(SourceId id, bool loop) {
    if (Source* s = find(id)) s->loop = loop;
}

// Gain, like the spatial settings below, has no bearing on state or time, so it is not stored.
void NullAudioBackend::setGain(SourceId, float) {}

void NullAudioBackend::setPitch(SourceId id, float pitch) {
    if (Source* s = find(id)) s->pitch = pitch;
}

void NullAudioBackend::setSpatial(SourceId, bool) {}
void NullAudioBackend::setDistances(SourceId, float, float) {}
void NullAudioBackend::setPosition(SourceId, const Vec3&) {}

void NullAudioBackend::play(SourceId id) {
    Source* s = find(id);
    if (!s || !s->clip) return;
    // Only a paused source keeps its time; a playing or stopped one starts from the top.
    if (s->state != SourceState::Paused) s->time = 0;
    s->state = SourceState::Playing;
}

void NullAudioBackend::pause(SourceId id) {
    Source* s = find(id);
    if (s && s->state == SourceState::Playing) s->state = SourceState::Paused;
}

void NullAudioBackend::stop(SourceId id) {
    if (Source* s = find(id)) {
        s->state = SourceState::Stopped;
        s->time = 0;
    }
}

SourceState NullAudioBackend::state(SourceId id) const {
    const Source* s = find(id);
    return s ? s->state : SourceState::Stopped;
}

double NullAudioBackend::playbackTime(SourceId id) const {
    const Source* s = find(id);
    return s ? s->time : 0.0;
}

void NullAudioBackend::update(float dt) {
    if (dt <= 0) return;
    for (auto& [id, s] : sources_) {
        if (s.state != SourceState::Playing) continue;
        // The clip is set here: play() refuses a source without one, and setClip() stops the
        // source.
        const double length = s.clip->length();
        // Time counts clip seconds, so dt 0.5 at pitch 2 advances it by 1.
        s.time += static_cast<double>(dt) * s.pitch;
        if (s.time < length) continue;
        if (s.loop) {
            // Keeps the overshoot so loops stay in step: 2.3 s into a 2 s clip continues at 0.3,
            // even if one step spans several loops.
            s.time = std::fmod(s.time, length);
        } else {
            s.state = SourceState::Stopped;
            s.time = 0;
        }
    }
}

}  // namespace platform
