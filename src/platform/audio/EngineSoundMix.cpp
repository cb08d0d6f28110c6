#include "platform/audio/EngineSoundMix.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {
float clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }
float smoothstep(float a, float b, float x) {
    const float t = clamp01((x - a) / (b - a));
    return t * t * (3 - 2 * t);
}
}  // namespace

EngineSoundLevels EngineSoundMix::levels(float rpm, float throttle) const {
    if (!std::isfinite(rpm)) rpm = idleRpm;
    rpm = std::max(rpm, 0.0f);
    throttle = clamp01(throttle);
    // 0 at idle, 1 at the top of the range.
    const float rev = idleRpm < maxRpm ? clamp01((rpm - idleRpm) / (maxRpm - idleRpm)) : 0.0f;
    const float blend = smoothstep(0.0f, 0.35f, std::max(rev, 0.6f * throttle));
    EngineSoundLevels l;
    l.idlePitch = std::clamp(idleRpm > 0 ? std::max(rpm, 0.6f * idleRpm) / idleRpm : 1.0f, minPitch, maxPitch);
    l.drivePitch = std::clamp(driveClipRpm > 0 ? std::max(rpm, 0.6f * idleRpm) / driveClipRpm : 1.0f, minPitch, maxPitch);
    const float v = clamp01(volume);
    l.idleVolume = v * (1 - blend) * 0.8f;
    // Louder under load and with the revs, never quite silent while it runs.
    l.driveVolume = v * blend * (0.45f + 0.35f * throttle + 0.2f * rev);
    return l;
}

}  // namespace platform
