#pragma once
// Creates the run-wide services (the sound manager and the ad controller,
// both kept alive across loads) from a template when the run has none yet.
// The first scene of a run holds them; a scene that can also be opened
// directly (the play scene, for development and tests) carries this instead,
// so it gets them the same way without a second copy on a later load.
//
// Scene data: {"type": "ServicesBootstrap", "services": {"prefab": "Prefabs/ui/GameServices"}}
#include "platform/core/Engine.h"

namespace game {

class ServicesBootstrap : public platform::Component {
    TRUCK_COMPONENT(ServicesBootstrap)
public:
    platform::Handle<platform::GameObject> services;  // template, copied once per run

    void Awake() override;
};

}  // namespace game
