#include "menus/DontDestroyOnLoadComponent.h"

#include "platform/core/GameObject.h"

namespace game {

// Registered by hand: the scene data's type name differs from the class
// name, which would otherwise read like the engine's own call.
const platform::ComponentType& DontDestroyOnLoadComponent::staticType() {
    static platform::ComponentType* t = platform::defineComponentType<DontDestroyOnLoadComponent>(
        "DontDestroyOnLoad", [](platform::TypeBuilder<DontDestroyOnLoadComponent>&) {});
    return *t;
}
[[maybe_unused]] static const bool registered = (DontDestroyOnLoadComponent::staticType(), true);

void DontDestroyOnLoadComponent::Awake() { platform::Engine::get().DontDestroyOnLoad(&gameObject()); }

}  // namespace game
