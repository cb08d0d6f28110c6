#pragma once
// GenerateWayPoints: a level-building aid. Put it on something driven along
// a future route; each press of Space drops a copy of `emptyCube` where
// that object stands (its rotation too), names it waypoint1, waypoint2, ...
// and appends it to `parentObj`: a route container in the form the traffic
// cars drive (children in order, names unique).
//
// Scene data: {"type": "GenerateWayPoints", "parentObj": "/Route", "emptyCube": {"prefab": "Prefabs/RouteMarker"}}
#include "platform/core/Engine.h"

namespace game {

class GenerateWayPoints : public platform::Component {
    TRUCK_COMPONENT(GenerateWayPoints)
public:
    platform::Handle<platform::GameObject> parentObj;
    platform::Handle<platform::GameObject> emptyCube;
    int count = 0;

    void Update() override;
};

}  // namespace game
