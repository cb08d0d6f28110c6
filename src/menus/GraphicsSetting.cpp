/*
 * Steps the render quality on each press, stores it and keeps the label in line with the level the
 * renderer reports.
 */
#include "menus/GraphicsSetting.h"

#include "platform/render/RenderSystem.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "ui/Sound_Manager.h"

namespace game {

using namespace platform;

TRUCK_REGISTER(GraphicsSetting) {
    r.field("label", &GraphicsSetting::label);
    r.method("NextLevelClicked", &GraphicsSetting::NextLevelClicked);
}

void GraphicsSetting::OnEnable() { show(); }

void GraphicsSetting::NextLevelClicked() {
    Sound_Manager::playButton();
    RenderSystem& render = RenderSystem::get();
    // The remainder wraps the last level to the first: 1 becomes 2, and 2 becomes 3 % 3 = 0.
    const GraphicsLevel next = GraphicsLevel((int(render.graphicsLevel()) + 1) % 3);
    render.setGraphicsLevel(next);
    PlayerPrefs::SetInt("graphics", int(next));
    show();
}

void GraphicsSetting::show() {
    // The label is optional; without one the press still changes and saves the level.
    if (Text* t = label.get()) t->text = GraphicsQuality::name(RenderSystem::get().graphicsLevel());
}

}  // namespace game
