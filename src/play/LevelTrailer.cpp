/*
 * Copies this level's trailer references into the TrailerTrigger of each truck in GameManager's
 * playerTrucks list, once, on Awake. A truck has to be copied from its template after that to
 * carry them.
 */
#include "play/LevelTrailer.h"

#include "platform/core/GameObject.h"
#include "play/GameManager.h"
#include "truck/TrailerTrigger.h"

namespace game {

using namespace platform;

TRUCK_REGISTER(LevelTrailer) {
    r.field("truckTrailer", &LevelTrailer::truckTrailer);
    r.field("wheelColliderObject", &LevelTrailer::wheelColliderObject);
    r.field("trailerLightsObj", &LevelTrailer::trailerLightsObj);
    r.field("arrowObj", &LevelTrailer::arrowObj);
    r.field("goodsToTransport", &LevelTrailer::goodsToTransport);
}

void LevelTrailer::Awake() { wireTruckTemplates(); }

void LevelTrailer::wireTruckTemplates() const {
    GameManager* gm = GameManager::instance.get();
    if (!gm) return;
    for (const auto& truck : gm->playerTrucks) {
        if (!truck) continue;
        TrailerTrigger* coupling = truck->GetComponent<TrailerTrigger>();
        // Empty slots and trucks without a coupling are passed over, so one incomplete entry does
        // not keep the later ones from being wired.
        if (!coupling) continue;
        coupling->truckTrailer = truckTrailer;
        coupling->wheelColliderObject = wheelColliderObject;
        coupling->trailerLightsObj = trailerLightsObj;
        coupling->arrowObj = arrowObj;
        coupling->goodsToTransport = goodsToTransport;
    }
}

}  // namespace game
