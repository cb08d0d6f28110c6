#pragma once
// Small value types shared by the tween engine's pieces.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// How a tween repeats once it reaches its end.
//   none      plays once.
//   loop      starts again from its start value (also called "clamp").
//   pingPong  plays back to its start, then forth again, and so on.
enum class LoopMode : uint8_t { none, loop, pingPong };

// Names for scene data: "none" (or "once"), "loop" (or "clamp"),
// "pingPong" (or "ping-pong").
const std::vector<std::pair<std::string, LoopMode>>& loopModeNames();
const char* loopModeName(LoopMode mode);

enum class TweenKind : uint8_t {
    moveWorld,     // world position (all axes or some)
    moveLocal,     // local position
    scale,         // local scale towards a target
    punchScale,    // local scale pushed out by an amount and sprung back
    rotateWorld,   // world orientation towards a target (shortest way)
    rotateLocal,   // local orientation towards a target
    rotateAround,  // a turn by some degrees about a local axis
    valueFloat,
    valueVec3,
    valueColor,
};
const char* tweenKindName(TweenKind kind);

// Names one tween. Ids are never reused while the engine runs, so an old id
// of a finished tween reads as "not running" instead of naming another one.
struct TweenId {
    uint32_t slot = 0;  // 0: no tween
    uint32_t generation = 0;
    explicit operator bool() const { return slot != 0; }
    friend bool operator==(const TweenId&, const TweenId&) = default;
};

}  // namespace platform
