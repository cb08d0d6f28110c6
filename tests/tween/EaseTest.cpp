// The easing curves against Robert Penner's published equations, written
// here in their original (time, begin, change, duration) form.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/tween/Ease.h"

using namespace platform;

namespace {

using Penner = double (*)(double t, double b, double c, double d);
constexpr double kPi = std::numbers::pi;

// Four parabolas share the curvature 7.5625, which is 2.75 squared, so the first reaches the full
// change at t = 1/2.75. Each later one is centred on its own interval and raised so that both its
// edges touch the full change: the second is 0.5/2.75 wide each side, giving 0.25 + 0.75 = 1.
double outBounce(double t, double b, double c, double d) {
    // The division happens inside the condition and rewrites t as a fraction of the duration;
    // every later branch relies on it.
    if ((t /= d) < (1 / 2.75)) return c * (7.5625 * t * t) + b;
    if (t < (2 / 2.75)) { t -= 1.5 / 2.75; return c * (7.5625 * t * t + .75) + b; }
    if (t < (2.5 / 2.75)) { t -= 2.25 / 2.75; return c * (7.5625 * t * t + .9375) + b; }
    t -= 2.625 / 2.75;
    return c * (7.5625 * t * t + .984375) + b;
}
// The out curve run backwards in time and turned upside down. It is called with a begin of 0 so
// that b is added just once, here.
double inBounce(double t, double b, double c, double d) { return c - outBounce(d - t, 0, c, d) + b; }

struct Curve {
    Ease ease;
    Penner ref;
};

// Ease::punch has no row, as it returns to 0 instead of ending at the full change; it has its own
// test below.
const Curve kCurves[] = {
    {Ease::linear, [](double t, double b, double c, double d) { return c * t / d + b; }},
    {Ease::easeInQuad, [](double t, double b, double c, double d) { t /= d; return c * t * t + b; }},
    {Ease::easeOutQuad, [](double t, double b, double c, double d) { t /= d; return -c * t * (t - 2) + b; }},
    {Ease::easeInOutQuad, [](double t, double b, double c, double d) {
         // Dividing by half the duration makes t run from 0 to 2, with the halves meeting at 1.
         // For d = 1.5, t = 0.75 gives exactly 1 and takes the second half, which yields c / 2
         // there.
         if ((t /= d / 2) < 1) return c / 2 * t * t + b;
         t -= 1;
         return -c / 2 * (t * (t - 2) - 1) + b; }},
    {Ease::easeInCubic, [](double t, double b, double c, double d) { t /= d; return c * t * t * t + b; }},
    {Ease::easeOutCubic, [](double t, double b, double c, double d) { t = t / d - 1; return c * (t * t * t + 1) + b; }},
    {Ease::easeInOutCubic, [](double t, double b, double c, double d) {
         if ((t /= d / 2) < 1) return c / 2 * t * t * t + b;
         // t now runs from -1 to 0, so the odd power is negative: the sum goes from -1 + 2 = 1 to
         // 2, which is c / 2 up to c.
         t -= 2;
         return c / 2 * (t * t * t + 2) + b; }},
    {Ease::easeInQuart, [](double t, double b, double c, double d) { t /= d; return c * t * t * t * t + b; }},
    {Ease::easeOutQuart, [](double t, double b, double c, double d) { t = t / d - 1; return -c * (t * t * t * t - 1) + b; }},
    {Ease::easeInOutQuart, [](double t, double b, double c, double d) {
         if ((t /= d / 2) < 1) return c / 2 * t * t * t * t + b;
         t -= 2;
         // An even power loses the sign of t, so the whole term is negated: at t = -1 it is -(1 -
         // 2) = 1, at t = 0 it is 2.
         return -c / 2 * (t * t * t * t - 2) + b; }},
    {Ease::easeInQuint, [](double t, double b, double c, double d) { t /= d; return c * t * t * t * t * t + b; }},
    {Ease::easeOutQuint, [](double t, double b, double c, double d) { t = t / d - 1; return c * (t * t * t * t * t + 1) + b; }},
    {Ease::easeInOutQuint, [](double t, double b, double c, double d) {
         if ((t /= d / 2) < 1) return c / 2 * t * t * t * t * t + b;
         t -= 2;
         return c / 2 * (t * t * t * t * t + 2) + b; }},
    {Ease::easeInSine, [](double t, double b, double c, double d) { return -c * std::cos(t / d * (kPi / 2)) + c + b; }},
    {Ease::easeOutSine, [](double t, double b, double c, double d) { return c * std::sin(t / d * (kPi / 2)) + b; }},
    {Ease::easeInOutSine, [](double t, double b, double c, double d) { return -c / 2 * (std::cos(kPi * t / d) - 1) + b; }},
    {Ease::easeInExpo, [](double t, double b, double c, double d) { return t == 0 ? b : c * std::pow(2, 10 * (t / d - 1)) + b; }},
    {Ease::easeOutExpo, [](double t, double b, double c, double d) { return t == d ? b + c : c * (-std::pow(2, -10 * t / d) + 1) + b; }},
    {Ease::easeInOutExpo, [](double t, double b, double c, double d) {
         // Both ends need their own case because the exponential never reaches them: at t = 0 the
         // formula would leave c / 2048, far more than the test's tolerance.
         if (t == 0) return b;
         if (t == d) return b + c;
         if ((t /= d / 2) < 1) return c / 2 * std::pow(2, 10 * (t - 1)) + b;
         t -= 1;
         return c / 2 * (-std::pow(2, -10 * t) + 2) + b; }},
    {Ease::easeInCirc, [](double t, double b, double c, double d) { t /= d; return -c * (std::sqrt(1 - t * t) - 1) + b; }},
    {Ease::easeOutCirc, [](double t, double b, double c, double d) { t = t / d - 1; return c * std::sqrt(1 - t * t) + b; }},
    {Ease::easeInOutCirc, [](double t, double b, double c, double d) {
         if ((t /= d / 2) < 1) return -c / 2 * (std::sqrt(1 - t * t) - 1) + b;
         // Keeps t within -1 to 0, so the square root's argument stays between 0 and 1.
         t -= 2;
         return c / 2 * (std::sqrt(1 - t * t) + 1) + b; }},
    {Ease::easeInBack, [](double t, double b, double c, double d) {
         // This s makes the curve dip about 10 % of the change below its start before it rises.
         const double s = 1.70158;
         t /= d;
         return c * t * t * ((s + 1) * t - s) + b; }},
    {Ease::easeOutBack, [](double t, double b, double c, double d) {
         const double s = 1.70158;
         t = t / d - 1;
         return c * (t * t * ((s + 1) * t + s) + 1) + b; }},
    {Ease::easeInOutBack, [](double t, double b, double c, double d) {
         // Each half covers only half the change, so s is enlarged to keep the dip at about 10 %
         // of the whole.
         const double s = 1.70158 * 1.525;
         if ((t /= d / 2) < 1) return c / 2 * (t * t * ((s + 1) * t - s)) + b;
         t -= 2;
         return c / 2 * (t * t * ((s + 1) * t + s) + 2) + b; }},
    {Ease::easeInElastic, [](double t, double b, double c, double d) {
         if (t == 0) return b;
         if ((t /= d) == 1) return b + c;
         // p is the period and s a quarter of it, both in time units, which is why t is multiplied
         // by d again in the sine. The quarter shift puts the sine at -1 when t reaches 0 below,
         // so the curve arrives at b + c.
         const double p = d * .3, s = p / 4;
         t -= 1;
         return -(c * std::pow(2, 10 * t) * std::sin((t * d - s) * (2 * kPi) / p)) + b; }},
    {Ease::easeOutElastic, [](double t, double b, double c, double d) {
         if (t == 0) return b;
         if ((t /= d) == 1) return b + c;
         const double p = d * .3, s = p / 4;
         return c * std::pow(2, -10 * t) * std::sin((t * d - s) * (2 * kPi) / p) + c + b; }},
    {Ease::easeInOutElastic, [](double t, double b, double c, double d) {
         if (t == 0) return b;
         if ((t /= d / 2) == 2) return b + c;
         const double p = d * (.3 * 1.5), s = p / 4;
         // Both halves give c / 2 where they meet: the sine is -1 at t = 0 after the shift.
         if (t < 1) { t -= 1; return -.5 * (c * std::pow(2, 10 * t) * std::sin((t * d - s) * (2 * kPi) / p)) + b; }
         t -= 1;
         return c * std::pow(2, -10 * t) * std::sin((t * d - s) * (2 * kPi) / p) * .5 + c + b; }},
    {Ease::easeInBounce, inBounce},
    {Ease::easeOutBounce, outBounce},
    {Ease::easeInOutBounce, [](double t, double b, double c, double d) {
         // Each half plays a whole bounce at double speed and half height; the second starts from
         // c / 2.
         if (t < d / 2) return inBounce(t * 2, 0, c, d) * .5 + b;
         return outBounce(t * 2 - d, 0, c, d) * .5 + c * .5 + b; }},
};

TEST(Ease, MatchesPennersEquationsAtSamplePoints) {
    // An unusual begin, change and duration, so the reference runs through
    // its own scaling rather than the normalised form.
    const double b = 2, c = 3, d = 1.5;
    // Includes both ends and points just either side of 0.75, the middle, where the in-out curves
    // change formula.
    const double times[] = {0, 0.05, 0.1, 0.25, 0.4, 0.5, 0.7, 0.75, 0.74, 0.76, 0.9, 1.0, 1.2, 1.3, 1.4, 1.45, 1.5};
    for (const Curve& curve : kCurves) {
        for (double t : times) {
            // Undoes the begin and change, since evaluateEase works on a 0 to 1 scale.
            const double expected = (curve.ref(t, b, c, d) - b) / c;
            const float got = evaluateEase(curve.ease, static_cast<float>(t / d));
            EXPECT_NEAR(got, expected, 2e-5) << easeName(curve.ease) << " at t = " << t / d;
        }
    }
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
    for (auto& [name, ease] : easeNames()) {
        if (ease == Ease::punch) continue;
        // The comparisons are exact, so a curve like easeInExpo, whose bare formula gives 1/1024
        // at 0, must treat its ends specially.
        EXPECT_EQ(evaluateEase(ease, 0.0f), 0.0f) << name;
        EXPECT_EQ(evaluateEase(ease, 1.0f), 1.0f) << name;
        EXPECT_EQ(evaluateEase(ease, 1.5f), 1.0f) << name << " clamps past the end";
        // NaN fails every ordered comparison, so a clamp made of plain comparisons could let it
        // through.
        EXPECT_EQ(evaluateEase(ease, std::nanf("")), 0.0f) << name << " reads NaN as the start";
    }
}

TEST(Ease, PunchPushesOutToTheFullAmountAndSpringsBackToRest) {
    EXPECT_EQ(evaluateEase(Ease::punch, 0.0f), 0.0f);
    EXPECT_EQ(evaluateEase(Ease::punch, 1.0f), 0.0f);
    EXPECT_EQ(easeEnd(Ease::punch), 0.0f);
    // The first sample is 0, which replaces both the peak and the trough.
    float peak = -1, trough = 1, tail = 0;
    for (int i = 0; i <= 1000; ++i) {
        const float t = static_cast<float>(i) / 1000.0f;
        const float v = evaluateEase(Ease::punch, t);
        peak = std::max(peak, v);
        trough = std::min(trough, v);
        if (t >= 0.9f) tail = std::max(tail, std::abs(v));
    }
    // The tolerance allows for the true peak falling between two samples 0.001 apart.
    EXPECT_NEAR(peak, 1.0f, 1e-3f);
    EXPECT_LT(trough, -0.2f) << "it swings back past the rest";
    EXPECT_GT(trough, -1.0f) << "by less than it pushed out";
    EXPECT_LT(tail, 0.02f) << "and has almost settled before the end";
}

TEST(Ease, NamesRoundTripAndUnknownNamesAreRefused) {
    for (auto& [name, ease] : easeNames()) {
        Ease e = Ease::linear;
        ASSERT_TRUE(easeFromName(name, e)) << name;
        EXPECT_EQ(e, ease);
        // The reverse lookup must give the same name, so two names for one curve would fail here.
        EXPECT_EQ(easeName(ease), name);
    }
    // Set to something other than linear so that a failed lookup that resets its output is
    // noticed. The name tried is a real one plus a letter, which a prefix match would accept.
    Ease e = Ease::easeOutBack;
    EXPECT_FALSE(easeFromName("easeOutBackk", e));
    EXPECT_EQ(e, Ease::easeOutBack);
}

}  // namespace
