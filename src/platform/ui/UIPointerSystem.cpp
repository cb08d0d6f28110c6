/*
 * Forwards the input step to the UI system's pointer handling.
 */
#include "platform/ui/UIPointerSystem.h"

#include "platform/ui/UISystem.h"

namespace platform {

void UIPointerSystem::onInput() { Engine::get().system<UISystem>().handlePointer(); }

}  // namespace platform
