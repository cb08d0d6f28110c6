/*
 * Plays clips through one OpenAL device and context, which the object owns from `open` to its
 * destructor. Callers hold ids; each call looks its id up in `sources_` and quietly does nothing,
 * or returns a resting value, when the id is unknown. Setting a clip uploads its samples on first
 * use and shares that buffer between sources. Positions and directions pass through `toAl`, so the
 * listener and the sources stay in the same mirrored space.
 */
#include "platform/audio/OpenALAudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"

namespace platform {
namespace {

// OpenAL is right-handed with -z ahead; the engine's world has +z ahead.
void toAl(const Vec3& v, float out[3]) {
    // Only z changes sign: (1, 2, 3) becomes (1, 2, -3). The same mirroring serves points and
    // directions.
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}

}  // namespace

std::unique_ptr<OpenALAudioBackend> OpenALAudioBackend::open(std::string& error) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        error = "no default output device";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    // The context may exist and still fail to become current, so it is destroyed only if it was
    // made, and before the device it belongs to.
    if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
        error = "could not create an OpenAL context";
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    const ALCchar* spec = alcGetString(device, ALC_DEVICE_SPECIFIER);
    std::string name = spec ? spec : "OpenAL";
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    alDopplerFactor(0.0f);
    // The constructor is private, which rules out std::make_unique here.
    return std::unique_ptr<OpenALAudioBackend>(new OpenALAudioBackend(device, context, std::move(name)));
}

OpenALAudioBackend::OpenALAudioBackend(ALCdevice* device, ALCcontext* context, std::string name)
    : device_(device), context_(context), name_(std::move(name)) {}

OpenALAudioBackend::~OpenALAudioBackend() {
    // Sources go before buffers, because OpenAL refuses to delete a buffer that is still attached
    // to a source. The context is then released before it is destroyed, and the device closes
    // last.
    for (auto& [id, s] : sources_) {
        alSourceStop(s.al);
        alDeleteSources(1, &s.al);
    }
    for (auto& [clip, entry] : buffers_) alDeleteBuffers(1, &entry.second);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

SourceId OpenALAudioBackend::createSource() {
    // OpenAL keeps an error until it is read, so an older one is cleared first; the check below
    // then speaks of this call alone.
    alGetError();
    ALuint al = 0;
    alGenSources(1, &al);
    if (alGetError() != AL_NO_ERROR) {
        if (!warnedNoSources_) {
            Debug::LogWarning("Audio: the sound device has no more sources; further sounds stay silent");
            warnedNoSources_ = true;
        }
        return kNoSource;
    }
    alSourcef(al, AL_ROLLOFF_FACTOR, 1.0f);
    // Ids come from a counter, so destroying a source does not hand its id to the next one.
    SourceId id = next_++;
    // The stored state mirrors a fresh OpenAL source: not relative to the listener, at the origin,
    // with no clip.
    sources_.emplace(id, Source{al, true, {0, 0, 0}, nullptr});
    return id;
}

void OpenALAudioBackend::destroySource(SourceId id) {
    auto it = sources_.find(id);
    if (it == sources_.end()) return;
    alSourceStop(it->second.al);
    alDeleteSources(1, &it->second.al);
    sources_.erase(it);
}

// Returns the clip's OpenAL buffer, uploading it on a miss. The map is keyed by the clip's
// address, and the entry also holds a shared pointer to it, so that address cannot pass to another
// clip while the entry exists.
unsigned OpenALAudioBackend::bufferFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = buffers_.find(clip.get());
    if (it != buffers_.end()) return it->second.second;
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const auto& samples = clip->samples();
    // The size is in bytes over all channels: 1000 stereo frames are 2000 samples, so 4000 bytes.
    alBufferData(buffer, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(int16_t)), clip->sampleRate());
    if (alGetError() != AL_NO_ERROR) {
        Debug::LogError("Audio: could not upload clip \"" + clip->name() + "\" to the sound device");
        // A failed upload is not remembered, so the next setClip with this clip tries again. The 0
        // returned is OpenAL's "no buffer".
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    buffers_.emplace(clip.get(), std::make_pair(clip, buffer));
    return buffer;
}

void OpenALAudioBackend::setClip(SourceId id, std::shared_ptr<const AudioClip> clip) {
    auto it = sources_.find(id);
    if (it == sources_.end()) return;
    Source& s = it->second;
    // OpenAL rejects a buffer change on a playing or paused source, so it is stopped first. A null
    // clip leaves the source with no buffer.
    alSourceStop(s.al);
    alSourcei(s.al, AL_BUFFER, 0);
    s.clip = std::move(clip);
    if (s.clip) alSourcei(s.al, AL_BUFFER, static_cast<ALint>(bufferFor(s.clip)));
}

void OpenALAudioBackend::setLooping(SourceId id, bool loop) {
    auto it = sources_.find(id);
    if (it != sources_.end()) alSourcei(it->second.al, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OpenALAudioBackend::setGain(SourceId id, float gain) {
    auto it = sources_.find(id);
    if (it != sources_.end()) alSourcef(it->second.al, AL_GAIN, gain);
}

void OpenALAudioBackend::setPitch(SourceId id, float pitch) {
    auto it = sources_.find(id);
    if (it != sources_.end()) alSourcef(it->second.al, AL_PITCH, pitch);
}

void OpenALAudioBackend::setSpatial(SourceId id, bool spatial) {
    auto it = sources_.find(id);
    if (it == sources_.end()) return;
    Source& s = it->second;
    s.spatial = spatial;
    // A 2D sound sits on the listener: relative to it, at its origin.
    alSourcei(s.al, AL_SOURCE_RELATIVE, spatial ? AL_FALSE : AL_TRUE);
    // Returning to 3D restores the place last given to setPosition, even if that call came while
    // the sound was 2D.
    float p[3] = {0, 0, 0};
    if (spatial) toAl(s.position, p);
    alSourcefv(s.al, AL_POSITION, p);
}

void OpenALAudioBackend::setDistances(SourceId id, float minDistance, float maxDistance) {
    auto it = sources_.find(id);
    if (it == sources_.end()) return;
    // With rolloff 1 the gain is min/d between the two distances: for min 2 and max 20, a source 8
    // away plays at 0.25, and anything beyond 20 stays at 0.1.
    alSourcef(it->second.al, AL_REFERENCE_DISTANCE, minDistance);
    alSourcef(it->second.al, AL_MAX_DISTANCE, maxDistance);
}

void OpenALAudioBackend::setPosition(SourceId id, const Vec3& position) {
    auto it = sources_.find(id);
    if (it == sources_.end()) return;
    Source& s = it->second;
    // Recorded even for a 2D sound, whose OpenAL position must stay at the listener's origin;
    // setSpatial applies it later.
    s.position = position;
    if (!s.spatial) return;
    float p[3];
    toAl(position, p);
    alSourcefv(s.al, AL_POSITION, p);
}

void OpenALAudioBackend::play(SourceId id) {
    auto it = sources_.find(id);
    // Resumes a paused source where it left off, and starts a playing one again from the
    // beginning.
    if (it != sources_.end() && it->second.clip) alSourcePlay(it->second.al);
}

void OpenALAudioBackend::pause(SourceId id) {
    auto it = sources_.find(id);
    if (it != sources_.end() && state(id) == SourceState::Playing) alSourcePause(it->second.al);
}

void OpenALAudioBackend::stop(SourceId id) {
    auto it = sources_.find(id);
    if (it == sources_.end()) return;
    alSourceStop(it->second.al);
    // Back to the initial state, so the next play starts from the top and
    // a stopped source reads as stopped (not "initial") everywhere.
    alSourceRewind(it->second.al);
}

SourceState OpenALAudioBackend::state(SourceId id) const {
    auto it = sources_.find(id);
    if (it == sources_.end()) return SourceState::Stopped;
    // Preset so that a failed query reads as stopped. OpenAL's initial state, which is neither
    // playing nor paused, also ends up as Stopped.
    ALint st = AL_STOPPED;
    alGetSourcei(it->second.al, AL_SOURCE_STATE, &st);
    if (st == AL_PLAYING) return SourceState::Playing;
    if (st == AL_PAUSED) return SourceState::Paused;
    return SourceState::Stopped;
}

double OpenALAudioBackend::playbackTime(SourceId id) const {
    auto it = sources_.find(id);
    if (it == sources_.end()) return 0;
    // Seconds into the clip rather than time elapsed: a looping source wraps back to 0, and at
    // pitch 2 the value advances twice as fast as the clock.
    ALfloat t = 0;
    alGetSourcef(it->second.al, AL_SEC_OFFSET, &t);
    return t;
}

void OpenALAudioBackend::setListener(const ListenerPose& pose) {
    float p[3];
    toAl(pose.position, p);
    alListenerfv(AL_POSITION, p);
    float f[3], u[3];
    toAl(pose.forward, f);
    toAl(pose.up, u);
    // OpenAL wants the forward vector first and the up vector after it, in one array of six.
    float orientation[6] = {f[0], f[1], f[2], u[0], u[1], u[2]};
    alListenerfv(AL_ORIENTATION, orientation);
}

void OpenALAudioBackend::setListenerGain(float gain) { alListenerf(AL_GAIN, gain); }

}  // namespace platform
