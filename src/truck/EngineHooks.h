#pragma once
// The game's part of three moments of the vehicle platform's controller:
// starting the engine (the moment a level's run begins: the driving
// controls appear and the level clock starts), killing it (the cruise-
// control button goes), and binding each wheel to its vehicle (always the
// truck the play scene placed).
//
// install() attaches them to the platform's hook points; the play-scene
// controller does it when it wakes. Other hook points are left as found.
#include <functional>

namespace platform {
class VehicleController;
class VehicleWheel;
}

namespace game {

class EngineHooks {
public:
    EngineHooks() = delete;

    static void install();

    // Button sound, the platform's own start, then the HUD and the clock.
    static void EngineStart(platform::VehicleController& vc, const std::function<void()>& ownStart);
    // The platform's own kill (throttle 0, engine off), then the HUD.
    static void EngineKill(platform::VehicleController& vc, const std::function<void()>& ownKill);
    // The controller of the play scene's truck; null where there is no play
    // scene controller, so a wheel there falls back to its parents' vehicle.
    static platform::VehicleController* WheelBinding(platform::VehicleWheel& wheel);
};

}  // namespace game
