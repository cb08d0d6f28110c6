#pragma once
// The game's part of five moments of the vehicle platform: a crash (sound,
// then damage), the camera-change button (third person <-> driver view),
// each camera-mode step (the cab interior follows the view), the dashboard's
// autopilot button and the gear slider's drive/reverse image.
//
// install() attaches them to the platform's hook points; other hook points
// are left as found. The hooks reach the truck's managers through their
// class-wide instances without checking them (a scene with a player truck
// holds all of them); only a missing sound manager is tolerated.
#include <string>

namespace platform {
class DashboardButton;
class VehicleCamera;
class VehicleController;
struct Collision;
}

namespace game {

class CameraDashboardHooks {
public:
    CameraDashboardHooks() = delete;

    static void install();

    // Plays the crash clip the platform picked, on the truck's crash source.
    static void PlayCrashSound(platform::VehicleController& vc, const std::string& clip);
    // Every qualifying collision costs the truck health once.
    static void QualifyingCollision(platform::VehicleController& vc, const platform::Collision& c);
    // Two-position cycle; always handles the press.
    static bool ChangeCamera(platform::VehicleCamera& cam);
    static void CameraModeStep(platform::VehicleCamera& cam, int mode, bool afterOwnWork);
    // Handles the AutoAcceleration type only.
    static bool DashboardClick(platform::DashboardButton& button);
    static void GearSliderChanged(platform::DashboardButton& button, int position);

    // Name of the child object of a truck that carries its crash sound.
    static constexpr const char* kCrashSoundObject = "CrashSound";
};

}  // namespace game
