/*
 * Static access to the current engine's TimeState. Getters read it anew on each call; the setters
 * check their value first and, if it is refused, log an error and keep the old one.
 */
#include "platform/time/Time.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace platform {

TimeState& Time::state() { return Engine::get().time(); }
float Time::deltaTime() { return state().deltaTime; }
float Time::unscaledDeltaTime() { return state().unscaledDeltaTime; }
// Narrowed from double: beyond 16384 s a float moves in steps of about 2 ms, so long runs need
// timeAsDouble for fine differences.
float Time::time() { return static_cast<float>(state().time); }
double Time::timeAsDouble() { return state().time; }
float Time::unscaledTime() { return static_cast<float>(state().unscaledTime); }
float Time::timeScale() { return state().timeScale; }
float Time::fixedDeltaTime() { return state().fixedDeltaTime; }
int64_t Time::frameCount() { return state().frameCount; }

void Time::setTimeScale(float scale) {
    // The negated comparison catches NaN and isfinite catches infinity; 0 is allowed and halts
    // scaled time.
    if (!(scale >= 0) || !std::isfinite(scale)) {
        Debug::LogError("Time scale must be a finite number of at least 0; kept at " + toText(state().timeScale));
        return;
    }
    state().timeScale = scale;
}

void Time::setFixedDeltaTime(float dt) {
    if (!(dt > 0) || !std::isfinite(dt)) {
        Debug::LogError("Fixed time step must be above 0; kept at " + toText(state().fixedDeltaTime));
        return;
    }
    state().fixedDeltaTime = dt;
}

}  // namespace platform
