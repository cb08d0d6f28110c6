#pragma once
// Frame time, as the game reads it. The engine advances it once per frame.
//
// deltaTime is scaled by timeScale; unscaledDeltaTime is not. time and
// unscaledTime are the sums since start. A time scale of 0 holds scaled
// waits, delayed calls, scaled tweens and physics; real-time tweens and
// real-time waits go on.
#include <cstdint>

namespace platform {

struct TimeState {
    double time = 0;           // scaled seconds since start
    double unscaledTime = 0;   // real seconds since start
    float deltaTime = 0;       // this frame, scaled
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 1.0f / 100.0f;
    float maximumDeltaTime = 0.1f;  // long frames are clamped to this
    int64_t frameCount = 0;
};

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static float timeScale();
    static void setTimeScale(float scale);  // negative or NaN is refused with an error line
    static float fixedDeltaTime();
    static void setFixedDeltaTime(float dt);
    static int64_t frameCount();
    static TimeState& state();  // the current engine's
};

}  // namespace platform
