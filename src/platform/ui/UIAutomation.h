#pragma once
// What the headless runner and tests do with widgets by object path:
// press a button as a player's tap would, read a label, read a slider.
// Each answers false with `error` saying what was wrong (no such object,
// no such widget on it, inactive, not interactable) and never throws.
#include <string>
#include <string_view>

namespace platform {

class Engine;

class UIAutomation {
public:
    // Pointer-down, pointer-up and click on the Button at `path`, through
    // the same routing as a tap. Refused for an inactive object and for a
    // button that is disabled or not interactable.
    static bool pressButton(Engine& engine, std::string_view path, std::string& error);
    static bool labelText(Engine& engine, std::string_view path, std::string& text, std::string& error);
    static bool sliderValue(Engine& engine, std::string_view path, float& value, std::string& error);
};

}  // namespace platform
