// Scenario verbs for the window's own events, so a test plays what a player
// does by clicking another window:
//
//   window focus lost | window focus gained
#include "platform/app/AppFocus.h"
#include "platform/app/Scenario.h"

namespace platform {
namespace {

const bool registeredWindow = [] {
    ScenarioCommands::add("window", {"window focus lost|gained",
        [](const std::vector<std::string>& w) -> std::string {
            if (w.size() != 3 || w[1] != "focus" || (w[2] != "lost" && w[2] != "gained"))
                return "window takes: focus lost | focus gained";
            return {};
        },
        [](ScenarioRunner&, const std::vector<std::string>& w) { AppFocus::setFocused(w[2] == "gained"); }});
    return true;
}();

}  // namespace
}  // namespace platform
