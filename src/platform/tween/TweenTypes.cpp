/*
 * Holds the text names of loop modes and tween kinds. loopModeNames() pairs each accepted spelling
 * with its mode, while the two switches turn a value back into a single name.
 */
#include "platform/tween/TweenTypes.h"

namespace platform {

const std::vector<std::pair<std::string, LoopMode>>& loopModeNames() {
    // Built on the first call and shared by reference afterwards. Two spellings may give one mode,
    // so "clamp" comes back from loopModeName() as "loop".
    static const std::vector<std::pair<std::string, LoopMode>> names = {
        {"none", LoopMode::none},         {"once", LoopMode::none},
        {"loop", LoopMode::loop},         {"clamp", LoopMode::loop},
        {"pingPong", LoopMode::pingPong}, {"ping-pong", LoopMode::pingPong},
    };
    return names;
}

const char* loopModeName(LoopMode mode) {
    switch (mode) {
        case LoopMode::none: return "none";
        case LoopMode::loop: return "loop";
        case LoopMode::pingPong: return "pingPong";
    }
    // Reached only by a value outside the enum, such as one made by a cast.
    return "?";
}

const char* tweenKindName(TweenKind kind) {
    switch (kind) {
        case TweenKind::moveWorld: return "move";
        case TweenKind::moveLocal: return "moveLocal";
        case TweenKind::scale: return "scale";
        case TweenKind::punchScale: return "punchScale";
        case TweenKind::rotateWorld: return "rotate";
        case TweenKind::rotateLocal: return "rotateLocal";
        case TweenKind::rotateAround: return "rotateAround";
        case TweenKind::valueFloat: return "value";
        case TweenKind::valueVec3: return "value (Vec3)";
        case TweenKind::valueColor: return "value (Color)";
    }
    return "?";
}

}  // namespace platform
