#pragma once
// Smooth motion on any display rate: physics steps at 120 Hz, frames come
// at 30, 60 or 144 Hz, so a body's pose after the frame's last step is up
// to a step ahead of the frame's time. Bodies that ask for interpolation
// (Rigidbody.interpolation = Interpolate: the trucks) are drawn at the pose
// between their last two steps that matches the frame's time, and so is
// the chase camera that follows such a vehicle, so the truck stays put on
// the screen while the world glides by.
//
// Only the drawing moves: transforms, physics and game code keep the
// physics poses, so headless runs and scripts behave exactly as before.
// It lives in the app module because it joins physics and the vehicle
// camera to the renderer, which do not know each other.
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Handle.h"

namespace platform {

class VehicleCamera;

class RenderInterpolation : public EngineSystem {
public:
    int order() const override { return 40; }  // before the render system copies and draws
    void onRender() override;
    void onSceneLoaded() override { camerasFound_ = false; }

private:
    std::vector<Handle<VehicleCamera>> cameras_;
    bool camerasFound_ = false;
    int64_t camerasFoundAt_ = 0;
};

}  // namespace platform
