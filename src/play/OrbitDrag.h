#pragma once
// Looking around the truck: a drag anywhere on the screen that is not a
// control (mouse or finger), or the pad's right stick, turns the chase
// camera about the truck. It sits on a clear full-screen image at the back
// of the HUD, so every button and pedal drawn over it keeps its own presses.
//
// The first look around also takes the "drag to look" hint away: it has
// been understood.
//
// Scene data: {"type": "OrbitDrag", "vehicleCamera": "/VehicleCamera",
//              "degreesPerScreen": 180, "stickDegreesPerSecond": 120}
#include "platform/core/Engine.h"
#include "platform/ui/PointerEvents.h"
#include "platform/vehicle/VehicleCamera.h"

namespace game {

class OrbitDrag : public platform::Component, public platform::DragHandler {
    TRUCK_COMPONENT(OrbitDrag)
public:
    platform::Handle<platform::VehicleCamera> vehicleCamera;
    // A drag across the screen's whole height turns the camera this far,
    // whatever the window's size.
    float degreesPerScreen = 180;
    float stickDegreesPerSecond = 120;

    void Update() override;
    void OnDrag(const platform::PointerEventData& e) override;

private:
    void orbit(float yaw, float pitch);
};

}  // namespace game
