#pragma once
// Named axes and buttons over keys and gamepad controls: the driving
// controls the vehicle layer reads ("Vertical", "Horizontal", "Handbrake",
// ...). docs/controls.md lists the default table; keep the two in step.
//
// Look a name up once (axisIndex/buttonIndex) where a loop reads it every
// frame; the string forms do a hash lookup.
#include <SDL_gamecontroller.h>
#include <SDL_keycode.h>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

struct PadAxisTerm {
    SDL_GameControllerAxis axis;
    float scale;  // -1 turns SDL's "down is positive" stick Y into "up is positive"
};

struct AxisBinding {
    std::string name;
    std::vector<SDL_Keycode> positiveKeys;
    std::vector<SDL_Keycode> negativeKeys;
    std::vector<PadAxisTerm> padTerms;  // summed, then clamped to [minValue, 1]
    float minValue = -1;                // 0 for one-sided axes (throttle, brake)
    // Keyboard smoothing in units per second, as desktop games do it: rise
    // towards a held direction at `sensitivity`, fall back to 0 at `gravity`,
    // and jump through 0 when the direction reverses.
    float sensitivity = 3;
    float gravity = 3;
};

struct ButtonBinding {
    std::string name;
    std::vector<SDL_Keycode> keys;
    std::vector<SDL_GameControllerButton> padButtons;
};

class InputMapping {
public:
    // The game's default driving and menu controls.
    static InputMapping defaults();

    void addAxis(AxisBinding axis);
    void addButton(ButtonBinding button);

    // -1 for an unknown name.
    int axisIndex(std::string_view name) const;
    int buttonIndex(std::string_view name) const;
    const std::vector<AxisBinding>& axes() const { return axes_; }
    const std::vector<ButtonBinding>& buttons() const { return buttons_; }

private:
    std::vector<AxisBinding> axes_;
    std::vector<ButtonBinding> buttons_;
    std::unordered_map<std::string, int> axisIndex_;
    std::unordered_map<std::string, int> buttonIndex_;
};

}  // namespace platform
