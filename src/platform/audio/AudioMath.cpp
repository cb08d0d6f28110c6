/*
 * Pure functions of their arguments, returning a neutral factor of 1 where the geometry or the
 * settings give nothing to scale.
 */
#include "platform/audio/AudioMath.h"

#include <algorithm>

namespace platform {

float distanceGain(float distance, float minDistance, float maxDistance) {
    if (minDistance <= 0) return 1;
    // With min 2 and max 10, distance 5 gives 2 / 5 = 0.4, and anything past 10 stays at 0.2.
    float d = std::clamp(distance, minDistance, std::max(minDistance, maxDistance));
    return minDistance / d;
}

float dopplerShift(const Vec3& sourcePosition, const Vec3& sourceVelocity, const Vec3& listenerPosition,
                   const Vec3& listenerVelocity, float level) {
    if (level <= 0) return 1;
    Vec3 toListener = listenerPosition - sourcePosition;
    float distance = glm::length(toListener);
    if (distance < 1e-4f) return 1;
    Vec3 dir = toListener / distance;
    // Speeds along the line from source to listener; positive means moving
    // towards the listener's side.
    const float cap = 0.9f * kSpeedOfSound / level;
    // Capping keeps level * speed within 0.9 of the speed of sound, so the divisor below stays
    // positive.
    float vs = std::min(glm::dot(dir, sourceVelocity), cap);
    float vl = std::min(glm::dot(dir, listenerVelocity), cap);
    return (kSpeedOfSound - level * vl) / (kSpeedOfSound - level * vs);
}

}  // namespace platform
