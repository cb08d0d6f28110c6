#pragma once
// What a sound device offers the audio layer: sources that play clips, and
// one listener. Two implementations: OpenAL Soft for real output and a null
// backend that keeps the same states without a device.
//
// Backends are deliberately plain: each setter stores one value. Unity-like
// behaviour (volume ranges, Doppler per source, 2D or 3D) lives above, in
// AudioVoice and AudioDevice, so both backends report the same states.
//
// Positions and directions are in the engine's world frame (+x right, +y up,
// +z forward); a backend converts to its own frame.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Math.h"

namespace platform {

class AudioClip;

enum class SourceState { Stopped, Playing, Paused };

using SourceId = uint32_t;  // 0 is never a valid source
inline constexpr SourceId kNoSource = 0;

struct ListenerPose {
    Vec3 position{0, 0, 0};
    Vec3 forward{0, 0, 1};
    Vec3 up{0, 1, 0};
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // "null" for our own null backend; the device name for OpenAL.
    virtual std::string name() const = 0;
    virtual bool isNull() const = 0;

    // kNoSource when the device has no more sources to give.
    virtual SourceId createSource() = 0;
    virtual void destroySource(SourceId id) = 0;

    // Changing the clip stops the source.
    virtual void setClip(SourceId id, std::shared_ptr<const AudioClip> clip) = 0;
    virtual void setLooping(SourceId id, bool loop) = 0;
    virtual void setGain(SourceId id, float gain) = 0;
    // Playback rate factor; callers keep it strictly positive.
    virtual void setPitch(SourceId id, float pitch) = 0;
    // A spatial source is placed in the world and fades with distance; a
    // non-spatial one plays at full gain wherever it is.
    virtual void setSpatial(SourceId id, bool spatial) = 0;
    // Full gain up to minDistance, then gain minDistance / distance,
    // which stops falling at maxDistance.
    virtual void setDistances(SourceId id, float minDistance, float maxDistance) = 0;
    virtual void setPosition(SourceId id, const Vec3& position) = 0;

    // Play restarts a playing source and resumes a paused one.
    virtual void play(SourceId id) = 0;
    virtual void pause(SourceId id) = 0;
    virtual void stop(SourceId id) = 0;
    virtual SourceState state(SourceId id) const = 0;
    // Seconds into the clip (at pitch 1 timing), 0 when stopped.
    virtual double playbackTime(SourceId id) const = 0;

    virtual void setListener(const ListenerPose& pose) = 0;
    virtual void setListenerGain(float gain) = 0;

    // Called once a frame with the frame's real time. The null backend moves
    // its sources on; a real device plays on its own clock.
    virtual void update(float dt) = 0;
};

}  // namespace platform
