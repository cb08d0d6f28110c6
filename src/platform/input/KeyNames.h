#pragma once
// Key names as the game, scenario scripts and docs/controls.md write them:
// lower case, "space", "w", "up", "escape", "f11", "left shift", "[".
// Letters and digits name the key that carries that label on the player's
// layout (SDL key codes, not physical positions).
#include <SDL_keycode.h>

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The key for a name, case-insensitive; nothing for an unknown name.
std::optional<SDL_Keycode> keyFromName(std::string_view name);
// The name keyFromName accepts for a key; "" for keys without one.
std::string keyName(SDL_Keycode key);

}  // namespace platform
