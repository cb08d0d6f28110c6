#pragma once
// The settings page's graphics quality button: each press steps low →
// medium → high → low, puts the level into effect at once (shadows, draw
// distance; multisampling from the next start), keeps it in the saved
// progress under "graphics" (0 low, 1 medium, 2 high) and shows it on the
// button's label. A player who never pressed it gets what the machine
// sustains (low on a software renderer, high otherwise), chosen as the
// window opens.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace platform {
class Text;
}

namespace game {

class GraphicsSetting : public platform::Component {
    TRUCK_COMPONENT(GraphicsSetting)
public:
    platform::Handle<platform::Text> label;

    void OnEnable() override;
    void NextLevelClicked();

private:
    void show();
};

}  // namespace game
