/*
 * Puts traffic cars on the spawn markers when the level starts. Start draws a model per marker,
 * copies it to the marker's pose, keeps the copy's MovingAICar in Allmovingvehilces and gives it
 * the shared route container. CreateObjectsnow only adds to the list that Start walks, so a marker
 * made after Start gets no car.
 */
#include "traffic/CreateAIplayers.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/scene/Resources.h"
#include "platform/time/Random.h"
#include "traffic/MovingAICar.h"

namespace game {

using namespace platform;

TRUCK_REGISTER(CreateAIplayers) {
    r.field("Allvehicles", &CreateAIplayers::Allvehicles);
    r.field("Allmovingvehilces", &CreateAIplayers::Allmovingvehilces);
    r.field("Waypointscontainers", &CreateAIplayers::Waypointscontainers);
    r.field("IsClicked", &CreateAIplayers::IsClicked);
    r.field("Objectset", &CreateAIplayers::Objectset);
    r.field("count", &CreateAIplayers::count);
}

void CreateAIplayers::Start() {
    Obj = this;
    GameObject* route = Waypointscontainers.empty() ? nullptr : Waypointscontainers.front().get();
    if (!route && !Allvehicles.empty())
        Debug::LogError(gameObject().path() + ": CreateAIplayers has no waypoint container; its cars will not drive");
    Engine& engine = Engine::get();
    for (const ObjectRef& marker : Allvehicles) {
        // kModelCount + 1 is 12 and the upper bound is excluded, so the draw gives 1 to 11.
        const std::string name = modelName(Random::Range(1, kModelCount + 1));
        GameObject* model = Resources::Load(name);
        if (!model) {
            Debug::LogError(gameObject().path() + ": traffic model " + name + " could not be loaded; no car here");
            continue;
        }
        const Transform& at = marker->transform();
        GameObject* copy = engine.Instantiate(*model, at.position(), at.rotation());
        // The car component is looked for on the copy's first child, not its root; a copy without
        // one stays in the scene but gets no route.
        GameObject* first = copy->child(0);
        MovingAICar* car = first ? first->GetComponent<MovingAICar>() : nullptr;
        if (!car) continue;
        Allmovingvehilces.push_back(car);
        // Early enough: the car reads its container in MoveNow, two seconds after its own Start.
        car->waypointContainer = route;
    }
}

GameObject* CreateAIplayers::CreateObjectsnow(const Transform& tt, int WaypointNumber, int countnumber) {
    GameObject* marker = Engine::get().createObject(
        "AI" + std::to_string(countnumber) + "_" + std::to_string(WaypointNumber), &gameObject());
    marker->transform().setPositionAndRotation(tt.position(), tt.rotation());
    Allvehicles.push_back(marker);
    return marker;
}

}  // namespace game
