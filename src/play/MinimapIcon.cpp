#include "play/MinimapIcon.h"

#include "platform/core/GameObject.h"
#include "play/MiniMapController.h"

namespace game {

using namespace platform;

TRUCK_REGISTER(MinimapIcon) {
    r.validate([](const MinimapIcon& c, ReadContext& ctx) {
        if (!c.icon.assigned()) ctx.errorAt("icon", "the image to show on the minimap is not set");
    });
    r.field("icon", &MinimapIcon::icon);
}

void MinimapIcon::OnEnable() { MiniMapController::RegisterMapObject(&gameObject(), icon.get()); }

// Runs before destruction too (a destroyed object goes inactive first).
void MinimapIcon::OnDisable() { MiniMapController::RemoveMapObject(&gameObject()); }

}  // namespace game
