#pragma once
// Start-up values a developer or a test can give on the command line
// (`--set level=3 --set truck=0`) or in a scenario (`setvalue level 3`):
// they fill the cross-scene values that the menus would otherwise set, so a
// play scene can be opened directly.
#include <string>

namespace game {

// Applies one setting; false with `error` set for an unknown name or a value
// that is not a whole number in range.
bool applyStartupSetting(const std::string& name, const std::string& value, std::string& error);

// Registers the game's start-up hook with the application and the
// scenario verbs "setvalue" and "progress".
void installStartup();

}  // namespace game
