#pragma once
// Easing curves: Robert Penner's set, under the names scene data and game
// code use ("easeOutExpo", "easeInOutBack", ...), plus `punch`.
//
// Every curve maps progress t in [0, 1] to an eased fraction with
// f(0) = 0 and f(1) = 1 exactly, so a tween's first and last frames land on
// its start and end values. Back and elastic curves overshoot in between.
//
// `punch` is different: a decaying oscillation that starts and ends at 0.
// Its first crest reaches 1 (the full amount) early, then it swings back and
// forth with shrinking amplitude. A tween eased by it pushes away from its
// start towards the target and springs back to exactly where it started.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

enum class Ease : uint8_t {
    linear,
    easeInQuad, easeOutQuad, easeInOutQuad,
    easeInCubic, easeOutCubic, easeInOutCubic,
    easeInQuart, easeOutQuart, easeInOutQuart,
    easeInQuint, easeOutQuint, easeInOutQuint,
    easeInSine, easeOutSine, easeInOutSine,
    easeInExpo, easeOutExpo, easeInOutExpo,
    easeInCirc, easeOutCirc, easeInOutCirc,
    easeInBack, easeOutBack, easeInOutBack,
    easeInElastic, easeOutElastic, easeInOutElastic,
    easeInBounce, easeOutBounce, easeInOutBounce,
    punch,
};

// The eased fraction at progress t; t is clamped to [0, 1].
float evaluateEase(Ease ease, float t);

// The fraction the curve ends on: 1 for every curve but punch, which ends
// back at 0.
inline float easeEnd(Ease ease) { return ease == Ease::punch ? 0.0f : 1.0f; }

const char* easeName(Ease ease);
// False (and `out` unchanged) for an unknown name.
bool easeFromName(std::string_view name, Ease& out);
// Every curve with its name, for enum fields in scene data:
//     r.enumField("ease", &MyThing::ease, platform::easeNames());
const std::vector<std::pair<std::string, Ease>>& easeNames();

}  // namespace platform
