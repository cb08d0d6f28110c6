#pragma once
// The sums both backends must agree on: distance fading and Doppler shift.
#include "platform/core/Math.h"

namespace platform {

// Speed of sound in metres per second, for Doppler.
inline constexpr float kSpeedOfSound = 343.3f;

// Full gain up to minDistance, minDistance / distance beyond it, and no
// further fading past maxDistance (OpenAL's clamped inverse model).
float distanceGain(float distance, float minDistance, float maxDistance);

// Pitch factor heard by a listener for a moving source. `level` scales the
// effect (0 switches it off, 1 is physical). Velocities are in metres per
// second; closing speeds are capped below the speed of sound so the factor
// stays finite.
float dopplerShift(const Vec3& sourcePosition, const Vec3& sourceVelocity, const Vec3& listenerPosition,
                   const Vec3& listenerVelocity, float level);

}  // namespace platform
