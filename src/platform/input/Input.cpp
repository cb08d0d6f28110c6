/*
 * Resolves the static Input calls to the current engine's InputState service.
 */
#include "platform/input/Input.h"

#include "platform/core/Engine.h"

namespace platform {

InputState& Input::state() { return currentService<InputState>(); }

}  // namespace platform
