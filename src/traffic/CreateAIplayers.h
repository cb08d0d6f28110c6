#pragma once
// Fills a level with traffic once, before the level's first frame: one car
// of a randomly chosen model ("Prefabs/AI_Moving_Vehicle1" .. "11") on each
// spawn marker, at the marker's world position and rotation, each handed
// the first waypoint container. No cars are added or removed later.
//
// A model that cannot be loaded is reported and its marker stays empty; a
// spawner without a waypoint container is reported and its cars stand.
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/RunLocal.h"

namespace game {

class MovingAICar;

class CreateAIplayers : public platform::Component {
    TRUCK_COMPONENT(CreateAIplayers)
public:
    using ObjectRef = platform::Handle<platform::GameObject>;
    static constexpr int kModelCount = 11;
    static constexpr const char* kModelPrefix = "Prefabs/AI_Moving_Vehicle";

    static inline platform::RunHandle<CreateAIplayers> Obj;

    std::vector<ObjectRef> Allvehicles;  // spawn markers
    std::vector<platform::Handle<MovingAICar>> Allmovingvehilces;
    std::vector<ObjectRef> Waypointscontainers;
    bool IsClicked = false;  // a level-building aid; nothing in play reads it
    ObjectRef Objectset;
    int count = 0;

    void Start() override;

    // Level-building aid: a new marker "AI<countnumber>_<WaypointNumber>"
    // at tt's pose, under the spawner, appended to the markers.
    platform::GameObject* CreateObjectsnow(const platform::Transform& tt, int WaypointNumber, int countnumber);

    static std::string modelName(int number) { return kModelPrefix + std::to_string(number); }
};

}  // namespace game
