#pragma once
// Disableit: on a group of route markers. The markers are there for the
// level's builder and the traffic's routes, not for the player: before the
// group's first frame it hides the mesh of the group's object and of every
// descendant active then, and each time the group is activated it switches
// the whole group off `Timervalue` seconds (scaled time) later.
//
// Scene data: {"type": "Disableit", "Timervalue": 3}
#include <vector>

#include "platform/core/Engine.h"

namespace game {

class Disableit : public platform::Component {
    TRUCK_COMPONENT(Disableit)
public:
    float Timervalue = 3;
    // The group: this object and its descendants active at the start.
    std::vector<platform::Handle<platform::GameObject>> waypoints;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Disableitnow();
};

}  // namespace game
