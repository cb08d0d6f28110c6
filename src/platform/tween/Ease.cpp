/*
 * Turns the progress of a tween, 0 to 1, into an eased fraction, and maps curves to names and
 * back. evaluateEase clamps the progress, then picks a formula; with u = 1 - t, the ease-out
 * curves are the ease-in ones mirrored. Curves end exactly at 1, except punch, which returns to 0;
 * back, elastic and punch also leave the 0 to 1 range on the way. Both name lookups search the one
 * table in easeNames.
 */
#include "platform/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace platform {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;          // Penner's overshoot: about 10 %
// easeInOutBack halves each of its two curves, so each must overshoot by about 20 % at its own
// scale to give about 10 % overall.
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElastic = 2.0f * kPi / 3.0f;     // period 0.3 of the duration
constexpr float kElasticInOut = 2.0f * kPi / 4.5f; // period 0.45 for the two halves

// Four parabolas of equal curvature that meet at height 1, with low points at 0.75, 0.9375 and
// 0.984375, so each dip is a quarter as deep as the one before. For t = 0.5 the second arc
// applies: t becomes -0.04545, and 7.5625 * t * t + 0.75 gives 0.765625.
float bounceOut(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t >= 1.0f) return 1.0f;  // the last arc's formula is 1 only up to rounding
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Peak of sin(5πt)(1 − t)² on [0, 1], so the first crest of punch is 1.
constexpr float kPunchPeak = 0.81803975f;

// Five half-waves that change sign at 0.2, 0.4, 0.6 and 0.8 while the decay shrinks them; the
// first crest, near t = 0.09, is scaled to 1.
float punch(float t) {
    if (t <= 0.0f || t >= 1.0f) return 0.0f;  // exact rest at both ends
    const float decay = (1.0f - t) * (1.0f - t);
    return std::sin(5.0f * kPi * t) * decay / kPunchPeak;
}

float pow2(float x) { return std::exp2(x); }

}  // namespace

float evaluateEase(Ease ease, float t) {
    if (!(t > 0.0f)) t = 0.0f;  // NaN too
    // The circ curves rely on this clamp: above 1 their square roots would get a negative argument
    // and return NaN.
    if (t > 1.0f) t = 1.0f;
    const float u = 1.0f - t;
    switch (ease) {
        case Ease::linear: return t;

        case Ease::easeInQuad: return t * t;
        case Ease::easeOutQuad: return 1.0f - u * u;
        // The in-out power curves join two halves at 0.5, and the factor 2, 4, 8 or 16 makes both
        // halves equal 0.5 there. Here t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
        case Ease::easeInOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * u * u;

        case Ease::easeInCubic: return t * t * t;
        case Ease::easeOutCubic: return 1.0f - u * u * u;
        case Ease::easeInOutCubic: return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * u * u * u;

        case Ease::easeInQuart: return t * t * t * t;
        case Ease::easeOutQuart: return 1.0f - u * u * u * u;
        case Ease::easeInOutQuart: return t < 0.5f ? 8.0f * t * t * t * t : 1.0f - 8.0f * u * u * u * u;

        case Ease::easeInQuint: return t * t * t * t * t;
        case Ease::easeOutQuint: return 1.0f - u * u * u * u * u;
        case Ease::easeInOutQuint:
            return t < 0.5f ? 16.0f * t * t * t * t * t : 1.0f - 16.0f * u * u * u * u * u;

        // kPi is rounded, so the sine curves return their end value outright instead of relying on
        // cos and sin to hit it.
        case Ease::easeInSine: return t >= 1.0f ? 1.0f : 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::easeOutSine: return t >= 1.0f ? 1.0f : std::sin(t * kPi / 2.0f);
        case Ease::easeInOutSine: return t >= 1.0f ? 1.0f : -(std::cos(kPi * t) - 1.0f) / 2.0f;

        // The power never reaches 0: at t = 0 it would give 2^-10, about 0.001, so the start is
        // returned outright. easeOutExpo has the same gap at its end.
        case Ease::easeInExpo: return t <= 0.0f ? 0.0f : t >= 1.0f ? 1.0f : pow2(10.0f * t - 10.0f);
        case Ease::easeOutExpo: return t >= 1.0f ? 1.0f : 1.0f - pow2(-10.0f * t);
        case Ease::easeInOutExpo:
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            return t < 0.5f ? pow2(20.0f * t - 10.0f) / 2.0f : (2.0f - pow2(-20.0f * t + 10.0f)) / 2.0f;

        case Ease::easeInCirc: return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::easeOutCirc: return std::sqrt(1.0f - u * u);
        case Ease::easeInOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - 4.0f * u * u) + 1.0f) / 2.0f;

        // Negative until t is about 0.63, with the lowest point near -0.1 at t = 0.42, so callers
        // must accept values below 0.
        case Ease::easeInBack: return t >= 1.0f ? 1.0f : t * t * ((kBack + 1.0f) * t - kBack);
        case Ease::easeOutBack: return t >= 1.0f ? 1.0f : 1.0f - u * u * ((kBack + 1.0f) * u - kBack);
        case Ease::easeInOutBack: {
            if (t >= 1.0f) return 1.0f;
            if (t < 0.5f) {
                // Stretches this half to 0..1, so a = 1 gives 0.5, where the other half takes
                // over.
                const float a = 2.0f * t;
                return a * a * ((kBackInOut + 1.0f) * a - kBackInOut) / 2.0f;
            }
            const float a = 2.0f * u;
            return 1.0f - a * a * ((kBackInOut + 1.0f) * a - kBackInOut) / 2.0f;
        }

        case Ease::easeInElastic:
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            // The phase 10.75 puts the sine at -1 for t = 1, so the curve arrives at 1 without a
            // jump. At t = 0 it would still be about -0.0005, hence the guard.
            return -pow2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElastic);
        case Ease::easeOutElastic:
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            return pow2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * kElastic) + 1.0f;
        case Ease::easeInOutElastic:
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            // At t = 0.5 both sines have the angle -1.125 * kElasticInOut, a quarter turn back, so
            // both branches give 0.5 and join.
            return t < 0.5f ? -(pow2(20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * kElasticInOut)) / 2.0f
                            : pow2(-20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * kElasticInOut) / 2.0f + 1.0f;

        case Ease::easeInBounce: return 1.0f - bounceOut(u);
        case Ease::easeOutBounce: return bounceOut(t);
        case Ease::easeInOutBounce:
            // Each half runs bounceOut over its own 0..1 and is halved: t = 0.25 gives (1 -
            // 0.765625) / 2, about 0.117.
            return t < 0.5f ? (1.0f - bounceOut(1.0f - 2.0f * t)) / 2.0f : (1.0f + bounceOut(2.0f * t - 1.0f)) / 2.0f;

        case Ease::punch: return punch(t);
    }
    // Reached only by a value that matches no case, which then acts as linear.
    return t;
}

const std::vector<std::pair<std::string, Ease>>& easeNames() {
    // Built once, on the first call, and kept, which is why easeName can return a pointer into it.
    static const std::vector<std::pair<std::string, Ease>> names = {
        {"linear", Ease::linear},
        {"easeInQuad", Ease::easeInQuad}, {"easeOutQuad", Ease::easeOutQuad}, {"easeInOutQuad", Ease::easeInOutQuad},
        {"easeInCubic", Ease::easeInCubic}, {"easeOutCubic", Ease::easeOutCubic}, {"easeInOutCubic", Ease::easeInOutCubic},
        {"easeInQuart", Ease::easeInQuart}, {"easeOutQuart", Ease::easeOutQuart}, {"easeInOutQuart", Ease::easeInOutQuart},
        {"easeInQuint", Ease::easeInQuint}, {"easeOutQuint", Ease::easeOutQuint}, {"easeInOutQuint", Ease::easeInOutQuint},
        {"easeInSine", Ease::easeInSine}, {"easeOutSine", Ease::easeOutSine}, {"easeInOutSine", Ease::easeInOutSine},
        {"easeInExpo", Ease::easeInExpo}, {"easeOutExpo", Ease::easeOutExpo}, {"easeInOutExpo", Ease::easeInOutExpo},
        {"easeInCirc", Ease::easeInCirc}, {"easeOutCirc", Ease::easeOutCirc}, {"easeInOutCirc", Ease::easeInOutCirc},
        {"easeInBack", Ease::easeInBack}, {"easeOutBack", Ease::easeOutBack}, {"easeInOutBack", Ease::easeInOutBack},
        {"easeInElastic", Ease::easeInElastic}, {"easeOutElastic", Ease::easeOutElastic},
        {"easeInOutElastic", Ease::easeInOutElastic},
        {"easeInBounce", Ease::easeInBounce}, {"easeOutBounce", Ease::easeOutBounce},
        {"easeInOutBounce", Ease::easeInOutBounce},
        {"punch", Ease::punch},
    };
    return names;
}

const char* easeName(Ease ease) {
    for (auto& [name, e] : easeNames()) if (e == ease) return name.c_str();
    return "?";
}

// Matches the exact spelling, case included; out is left untouched when the name is unknown.
bool easeFromName(std::string_view name, Ease& out) {
    for (auto& [n, e] : easeNames()) {
        if (n == name) { out = e; return true; }
    }
    return false;
}

}  // namespace platform
