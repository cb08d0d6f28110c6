#pragma once
// TruckCollisionManager: on the root of every truck template, beside its
// Rigidbody and VehicleController. When the truck drives into a tagged
// trigger volume it reacts by the tag: a roadside stop (petrol pump,
// restaurant, hotel, police) kills the engine, holds the truck for 3 s and
// opens the stop's page; a next-map volume shows the map-loading overlay
// and briefly holds the truck; a rain volume starts the rain; a finish
// volume loads the level-complete scene a second later; a fail volume
// loads the level-fail scene at once.
//
// Every entry starts its own routine, even while one of the same kind runs.
#include <string_view>

#include "platform/core/Engine.h"

namespace platform {
class Rigidbody;
}

namespace game {

class TruckCollisionManager : public platform::Component {
    TRUCK_COMPONENT(TruckCollisionManager)
public:
    // The volume entered last, whatever its tag; a stop removes the volume
    // held here when its 3 s are over.
    platform::Handle<platform::GameObject> ObjTriggeredToTruck;

    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

    platform::Routine OpenPetrolPumpObj(float waitTime);
    platform::Routine OpenRestaurantObj(float waitTime);
    platform::Routine OpenHotelObj(float waitTime);
    platform::Routine OpenPoliceCheckObj(float waitTime);
    platform::Routine LoadNextmap(float waitTime);
    platform::Routine LoadLevelComplete(float waitTime);

private:
    enum class Stop { PetrolPump, Restaurant, Hotel, Police };
    platform::Routine stopRoutine(Stop which);
    platform::Rigidbody& truckBody() const;
};

}  // namespace game
