#include "platform/input/InputSystem.h"

#include <SDL.h>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/time/Time.h"

namespace platform {

InputSystem::~InputSystem() {
    if (controllersStarted_) {
        Input::state().reset();  // closes the pads before their subsystem goes
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

void InputSystem::onInput() {
    InputState& input = Input::state();
    if (!controllersAsked_ && SDL_WasInit(SDL_INIT_VIDEO)) {
        // Asked once; without controllers the keyboard and pointer still
        // work. Pads already plugged in arrive as "added" events next.
        controllersAsked_ = true;
        controllersStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
        if (!controllersStarted_)
            Debug::LogWarning(std::string("Input: game controllers are not available: ") + SDL_GetError());
    }
    if (SDL_WasInit(SDL_INIT_EVENTS)) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            input.handleEvent(e);
            for (auto& l : listeners_) l(e);
        }
    }
    input.advance(Time::unscaledDeltaTime());
}

void InputSystem::onRender() { Input::state().beginFrame(); }

}  // namespace platform
