/*
 * Stamps numbered copies of a template object at this object's own pose, one per press of Space,
 * and gathers them under one parent.
 */
#include "play/GenerateWayPoints.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"

namespace game {

using namespace platform;

TRUCK_REGISTER(GenerateWayPoints) {
    r.field("parentObj", &GenerateWayPoints::parentObj);
    r.field("emptyCube", &GenerateWayPoints::emptyCube);
    r.field("count", &GenerateWayPoints::count);
}

void GenerateWayPoints::Update() {
    if (!Input::keyDown("space") || !parentObj || !emptyCube) return;
    Debug::Log("space clicked ");
    const Transform& here = transform();
    GameObject* marker = Engine::get().Instantiate(*emptyCube, here.position(), here.rotation());
    // Counted up before naming, so a count of 0 gives waypoint1 first, and a scene that sets count
    // to 4 carries on at waypoint5.
    ++count;
    marker->setName("waypoint" + std::to_string(count));
    marker->setParent(parentObj.get(), true);
}

}  // namespace game
