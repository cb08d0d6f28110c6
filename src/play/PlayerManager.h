#pragma once
// PlayerManager: the rig of the player's truck, on every truck template
// beside its VehicleController (so the spawned copy carries one). It
// switches between the outside look and the driver's view, turns the two
// mirror cameras on and off, can take control away from the player and give
// it back, and holds where a hitched trailer sits relative to the truck.
//
// Only a live copy registers as _instance: templates never wake.
#include "platform/core/Engine.h"
#include "platform/core/RunLocal.h"
#include "platform/vehicle/VehicleController.h"

namespace game {

class PlayerManager : public platform::Component {
    TRUCK_COMPONENT(PlayerManager)
public:
    static inline platform::RunHandle<PlayerManager> _instance;

    platform::Handle<platform::GameObject> mirror;  // its first two children carry the mirror cameras
    platform::Vec3 trailerAttachPosition{0.0f, -1.4f, -5.0f};
    platform::Handle<platform::GameObject> truckBody;
    platform::Handle<platform::GameObject> truckDriverViewObj;

    void Awake() override;
    void Start() override;

    void EnableMirrorCamera();
    void DisableMirrorCamera();
    // Both are called every camera frame, so they only set states.
    void EnableDriverView();
    void DisableDriverView();
    void StopTruck();
    void StartTruck();

    platform::VehicleController* vehicle() const { return carController_.get(); }

private:
    void setMirrorCameras(bool on);
    platform::Handle<platform::VehicleController> carController_;
};

}  // namespace game
