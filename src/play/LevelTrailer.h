#pragma once
// LevelTrailer: on every level object of the play scene, naming that
// level's trailer, its wheels, lights, guide arrow and cargo. The truck
// templates are shared by all levels, so when the level wakes (before the
// play-scene controller copies the chosen truck) it points the templates'
// TrailerTrigger at its own trailer; the spawned truck then couples to the
// trailer of the level being played, whichever level that is.
//
// Without a play-scene controller (a level preview) there are no templates
// and it does nothing.
#include <vector>

#include "platform/core/Engine.h"

namespace game {

class LevelTrailer : public platform::Component {
    TRUCK_COMPONENT(LevelTrailer)
public:
    using ObjectRef = platform::Handle<platform::GameObject>;

    ObjectRef truckTrailer;
    ObjectRef wheelColliderObject;
    ObjectRef trailerLightsObj;
    ObjectRef arrowObj;
    std::vector<ObjectRef> goodsToTransport;

    void Awake() override;
    // Points the TrailerTrigger of every truck template at this level's trailer.
    void wireTruckTemplates() const;
};

}  // namespace game
