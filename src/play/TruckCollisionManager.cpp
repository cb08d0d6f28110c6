#include "play/TruckCollisionManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneManager.h"
#include "platform/vehicle/VehicleController.h"
#include "play/GameManager.h"
#include "play/LevelManager.h"
#include "truck/FuelManager.h"

namespace game {

using namespace platform;

TRUCK_REGISTER(TruckCollisionManager) { r.field("ObjTriggeredToTruck", &TruckCollisionManager::ObjTriggeredToTruck); }

void TruckCollisionManager::OnTriggerEnter(Collider& other) {
    GameObject& volume = other.gameObject();
    ObjTriggeredToTruck = &volume;
    // One independent test per tag, in this order; a volume has one tag.
    if (volume.CompareTag("PetrolPumptrigger")) StartCoroutine(OpenPetrolPumpObj(0));
    if (volume.CompareTag("RestaurantTrigger")) StartCoroutine(OpenRestaurantObj(0));
    if (volume.CompareTag("HotelTrigger")) StartCoroutine(OpenHotelObj(0));
    if (volume.CompareTag("PoliceCheckingTrigger")) StartCoroutine(OpenPoliceCheckObj(0));
    if (volume.CompareTag("LoadNextMapTrigger")) StartCoroutine(LoadNextmap(0));
    if (volume.CompareTag("ParkingPrompt")) {
        // Parking prompts are placed in the levels but have no reaction.
    }
    if (volume.CompareTag("FinishTrigger")) StartCoroutine(LoadLevelComplete(1));
    if (volume.CompareTag("RainTrigger")) GameManager::instance->RainEffectOn();
    if (volume.CompareTag("LevelFail")) {
        Debug::Log("FAilllllllllllllllllll");
        SceneManager::LoadScene("0_LevelFail");
    }
}

void TruckCollisionManager::OnTriggerExit(Collider& other) {
    if (other.gameObject().CompareTag("PoliceCheckingTrigger")) Debug::Log("police exitted");
}

Rigidbody& TruckCollisionManager::truckBody() const {
    return *need(GetComponent<Rigidbody>(), "Rigidbody on the truck");
}

Routine TruckCollisionManager::OpenPetrolPumpObj(float) { return stopRoutine(Stop::PetrolPump); }
Routine TruckCollisionManager::OpenRestaurantObj(float) { return stopRoutine(Stop::Restaurant); }
Routine TruckCollisionManager::OpenHotelObj(float) { return stopRoutine(Stop::Hotel); }
Routine TruckCollisionManager::OpenPoliceCheckObj(float) { return stopRoutine(Stop::Police); }

// The four stops differ only in their line, their page and the petrol
// pump's price; each holds the truck for 3 s and then removes the volume
// entered last (normally its own, so a stop fires once per visit).
Routine TruckCollisionManager::stopRoutine(Stop which) {
    co_await WaitForSeconds(0.1f);
    GameManager& gm = *GameManager::instance;
    switch (which) {
        case Stop::PetrolPump:
            Debug::Log("triggered to petrol pump trigger");
            gm.NoFuelObj->SetActive(true);
            FuelManager::instance->CalculatingFuelCost();
            break;
        case Stop::Restaurant:
            Debug::Log("triggered to restaurant trigger");
            gm.restaurantObj->SetActive(true);
            break;
        case Stop::Hotel:
            Debug::Log("triggered to hotel trigger");
            gm.HotelObj->SetActive(true);
            break;
        case Stop::Police:
            Debug::Log("triggered to police trigger");
            gm.policeCheckingObj->SetActive(true);
            break;
    }
    need(GetComponent<VehicleController>(), "VehicleController on the truck")->KillEngine();
    truckBody().setKinematic(true);
    co_await WaitForSeconds(3.0f);
    truckBody().setKinematic(false);
    ObjTriggeredToTruck->SetActive(false);
}

Routine TruckCollisionManager::LoadNextmap(float) {
    co_await WaitForSeconds(0.1f);
    Handle<GameObject> overlay = GameManager::instance->loadingMapObj;
    overlay->SetActive(true);
    LevelManager& level = *LevelManager::instance;
    level.StartCoroutine(level.LoadNextmap(0.1f));
    level.StartCoroutine(level.SetRouteMap2Enable(0.1f));
    co_await WaitForSeconds(5.0f);
    overlay->SetActive(false);
}

// The truck is not held while the level-complete scene waits its second.
Routine TruckCollisionManager::LoadLevelComplete(float waitTime) {
    co_await WaitForSeconds(waitTime);
    SceneManager::LoadScene("0_LevelComplete");
}

}  // namespace game
