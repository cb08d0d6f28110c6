#pragma once
// Hook points of the vehicle platform. Game code attaches its behaviour
// here (class-wide, once per engine: the hooks are a service of the current
// engine), so the platform never includes game code. An empty hook leaves
// the platform's own behaviour alone.
//
// The engine start and kill hooks wrap the operation: they receive the
// platform's own part as a callable and decide where in their sequence it
// runs. The camera-change and dashboard-click hooks return true when they
// have handled the press (the platform's own behaviour is then skipped).
#include <functional>
#include <string>

namespace platform {

class VehicleController;
class VehicleWheel;
class VehicleCamera;
class DashboardButton;
struct Collision;

struct VehicleHooks {
    std::function<void(VehicleController&, const std::function<void()>& ownStart)> engineStart;
    std::function<void(VehicleController&, const std::function<void()>& ownKill)> engineKill;
    // Before a wheel's first frame: the controller it drives for (null: its parents').
    std::function<VehicleController*(VehicleWheel&)> wheelBinding;
    // A collision that passed the damage test, after the crash sound.
    std::function<void(VehicleController&, const Collision&)> qualifyingCollision;
    // Plays a crash sound clip (the platform picks which, at random).
    std::function<void(VehicleController&, const std::string& clip)> playCrashSound;
    std::function<bool(VehicleCamera&)> changeCamera;
    // Every camera frame, around the current mode's own work.
    std::function<void(VehicleCamera&, int mode, bool afterOwnWork)> cameraModeStep;
    std::function<bool(DashboardButton&)> dashboardClick;
    // After the gear slider moved to a new rounded position (0 drive, 1 neutral, 2 reverse).
    std::function<void(DashboardButton&, int position)> gearSliderChanged;

    static VehicleHooks& get();
    void clear() { *this = VehicleHooks{}; }
};

}  // namespace platform
