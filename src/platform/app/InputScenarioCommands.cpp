// Scenario verbs for the player's controls: keys and named axes, fed into
// the same input state a keyboard or a gamepad feeds.
//
//   key down NAME | key up NAME | key tap NAME    (tap: down, one frame, up)
//   axis NAME VALUE                               (hold a named axis, -1..1)
//   axis NAME release
#include <charconv>
#include <cmath>

#include "platform/app/Scenario.h"
#include "platform/input/Input.h"

namespace platform {
namespace {

const bool registeredInput = [] {
    ScenarioCommands::add("key", {"key down|up|tap NAME",
        [](const std::vector<std::string>& w) -> std::string {
            if (w.size() != 3) return "wrong number of words";
            if (w[1] != "down" && w[1] != "up" && w[1] != "tap") return "key takes down, up or tap";
            return {};
        },
        [](ScenarioRunner& r, const std::vector<std::string>& w) {
            InputState& in = Input::state();
            bool ok = true;
            if (w[1] == "down") ok = in.pressKey(w[2]);
            else if (w[1] == "up") ok = in.releaseKey(w[2]);
            else {
                ok = in.pressKey(w[2]);
                r.advanceFrames(1);
                in.releaseKey(w[2]);
            }
            if (!ok) r.fail("unknown key name", "a key name (see docs/controls.md)", w[2]);
        }});
    ScenarioCommands::add("axis", {"axis NAME VALUE|release",
        [](const std::vector<std::string>& w) -> std::string {
            float v;
            if (w.size() != 3) return "wrong number of words";
            if (w[2] != "release" && (!scriptNumber(w[2], v) || v < -1 || v > 1)) return "value must be -1..1 or release";
            return {};
        },
        [](ScenarioRunner& r, const std::vector<std::string>& w) {
            InputState& in = Input::state();
            if (w[2] == "release") { in.clearAxisOverride(w[1]); return; }
            float v = 0;
            scriptNumber(w[2], v);
            if (!in.setAxisOverride(w[1], v)) r.fail("unknown axis name", "an axis name (see docs/controls.md)", w[1]);
        }});
    return true;
}();

}  // namespace
}  // namespace platform
