#pragma once
// A scene's background sound, named in its data: one slot of the sound
// manager (the menus name "Sound_menu"). When the scene starts, every other
// sound of the manager is stopped and this one played, unless it is
// already playing: the menu music then runs on unbroken from the main menu
// through the level map to the truck page.
//
// Scene data: {"type": "SceneSound", "slot": "Sound_menu"}
#include <string>

#include "platform/core/Engine.h"

namespace game {

class SceneSound : public platform::Component {
    TRUCK_COMPONENT(SceneSound)
public:
    std::string slot;

    void Start() override;
};

}  // namespace game
