#pragma once
// One connected game controller as the input state sees it: SDL's
// controller layout (Xbox-style names), axes scaled to -1..1 (triggers
// 0..1), buttons with their edges for the current frame.
#include <SDL_gamecontroller.h>

#include <array>
#include <string>

namespace platform {

struct GamepadState {
    SDL_JoystickID id = -1;
    SDL_GameController* handle = nullptr;
    std::string name;
    std::array<float, SDL_CONTROLLER_AXIS_MAX> axes{};
    std::array<bool, SDL_CONTROLLER_BUTTON_MAX> held{};
    std::array<bool, SDL_CONTROLLER_BUTTON_MAX> down{};
    std::array<bool, SDL_CONTROLLER_BUTTON_MAX> up{};
};

}  // namespace platform
