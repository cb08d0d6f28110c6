#include "platform/input/InputMapping.h"

namespace platform {

InputMapping InputMapping::defaults() {
    InputMapping m;
    // Steering: A/D or arrows, left stick across. A steering key let go falls
    // back at once (0.1 s): the truck's wheels have their own return, and a
    // key still read as held after it came up steers on where the driver
    // has stopped.
    m.addAxis({"Horizontal", {SDLK_d, SDLK_RIGHT}, {SDLK_a, SDLK_LEFT}, {{SDL_CONTROLLER_AXIS_LEFTX, 1}}, -1, 3, 10});
    // Accelerator minus brake: W/S or arrows; right trigger minus left
    // trigger, or the left stick pushed forward and back.
    m.addAxis({"Vertical",
               {SDLK_w, SDLK_UP},
               {SDLK_s, SDLK_DOWN},
               {{SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1},
                {SDL_CONTROLLER_AXIS_TRIGGERLEFT, -1},
                {SDL_CONTROLLER_AXIS_LEFTY, -1}}});
    // The two pedals on their own, 0..1, for a vehicle that wants them apart.
    m.addAxis({"Throttle", {SDLK_w, SDLK_UP}, {}, {{SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1}}, 0});
    m.addAxis({"Brake", {SDLK_s, SDLK_DOWN}, {}, {{SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1}}, 0});
    // Looking around the truck (orbit camera): right stick.
    m.addAxis({"LookX", {}, {}, {{SDL_CONTROLLER_AXIS_RIGHTX, 1}}});
    m.addAxis({"LookY", {}, {}, {{SDL_CONTROLLER_AXIS_RIGHTY, -1}}});

    m.addButton({"Handbrake", {SDLK_SPACE}, {SDL_CONTROLLER_BUTTON_A}});
    m.addButton({"StartEngine", {SDLK_e}, {SDL_CONTROLLER_BUTTON_X}});
    m.addButton({"Horn", {SDLK_h}, {SDL_CONTROLLER_BUTTON_B}});
    m.addButton({"ChangeCamera", {SDLK_c}, {SDL_CONTROLLER_BUTTON_Y}});
    m.addButton({"CruiseControl", {SDLK_k}, {SDL_CONTROLLER_BUTTON_DPAD_UP}});
    m.addButton({"Wipers", {SDLK_p}, {SDL_CONTROLLER_BUTTON_DPAD_DOWN}});
    m.addButton({"Lights", {SDLK_l}, {SDL_CONTROLLER_BUTTON_LEFTSTICK}});
    m.addButton({"IndicatorLeft", {SDLK_LEFTBRACKET, SDLK_q}, {SDL_CONTROLLER_BUTTON_LEFTSHOULDER}});
    m.addButton({"IndicatorRight", {SDLK_RIGHTBRACKET}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER}});
    m.addButton({"Pause", {SDLK_ESCAPE}, {SDL_CONTROLLER_BUTTON_START}});
    m.addButton({"Help", {SDLK_F1}, {SDL_CONTROLLER_BUTTON_BACK}});
    return m;
}

void InputMapping::addAxis(AxisBinding axis) {
    auto [it, added] = axisIndex_.emplace(axis.name, static_cast<int>(axes_.size()));
    if (added) {
        axes_.push_back(std::move(axis));
    } else {
        axes_[it->second] = std::move(axis);
    }
}

void InputMapping::addButton(ButtonBinding button) {
    auto [it, added] = buttonIndex_.emplace(button.name, static_cast<int>(buttons_.size()));
    if (added) {
        buttons_.push_back(std::move(button));
    } else {
        buttons_[it->second] = std::move(button);
    }
}

int InputMapping::axisIndex(std::string_view name) const {
    auto it = axisIndex_.find(std::string(name));
    return it == axisIndex_.end() ? -1 : it->second;
}

int InputMapping::buttonIndex(std::string_view name) const {
    auto it = buttonIndex_.find(std::string(name));
    return it == buttonIndex_.end() ? -1 : it->second;
}

}  // namespace platform
