#pragma once
// Couples the player truck to its trailer and looks after the cargo on it.
//
// The trailer stands inert and uncoupled until the truck drives into its
// coupling volume (tag "TrailerTrigger", letter case counts): the screen
// flashes a tint for half a second, the trailer snaps under the truck at
// the hitch position and rides there rigidly, and one second later it comes
// alive: jointed to the truck, wheels and lights on, physics and cargo
// released, the camera pulled back (distance 100, height 25).
//
// Also offers the camera presets (driver view, third person), freezing and
// restoring the cargo, and detaching the trailer, for the scene's bindings.
// The trailer's own physics once switched on is the vehicle platform's.
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/RunLocal.h"
#include "platform/physics/Collider.h"

namespace game {

class TrailerTrigger : public platform::Component {
    TRUCK_COMPONENT(TrailerTrigger)
public:
    using ObjectRef = platform::Handle<platform::GameObject>;

    static inline platform::RunHandle<TrailerTrigger> _instance;
    // The play scene's object carrying the VehicleCamera; its first child is
    // the camera the presets move.
    static constexpr const char* kVehicleCameraObject = "VehicleCamera";

    ObjectRef truckTrailer;         // Rigidbody, ConfigurableJoint, TrailerController
    ObjectRef wheelColliderObject;  // children 0 and 1 carry the trailer's wheels
    ObjectRef trailerLightsObj;
    ObjectRef arrowObj;             // the guide arrow to the trailer
    std::vector<ObjectRef> goodsToTransport;
    ObjectRef cameraposAfterTrailerAttached;  // looked up by name at start
    ObjectRef cameraPosForDriverView;
    ObjectRef cameraThirdPos;
    bool trailerAttached = false;

    void Awake() override;
    void Start() override;
    void OnTriggerEnter(platform::Collider& other) override;

    void SetWheelCollidersDisable();
    void DetachTrailer();
    void CamPosForDriverView();
    void SetCameraThirdPos();
    void FreezGoodsValues();
    void UnFreezGoodsValues();
    void SaveGoodsPosition();
    void ResetGoodsPosition();

    // Delayed-call targets, registered by name (not for other code).
    void EnableOriginalTrailer();
    void ImageCrossFadeOut();

    platform::GameObject* cameraObject() const { return myCamera.get(); }

private:
    void ImageCrossFadeIn();
    void setGoodsKinematic(bool on);

    ObjectRef myCamera;
    std::vector<platform::Vec3> goodsPosition;
    std::vector<platform::Quat> goodsRotation;
};

}  // namespace game
