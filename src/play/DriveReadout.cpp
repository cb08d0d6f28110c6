#include "play/DriveReadout.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "play/GameManager.h"
#include "truck/GearImage.h"

namespace game {

using namespace platform;

TRUCK_REGISTER(DriveReadout) {
    r.field("speedText", &DriveReadout::speedText);
    r.field("gearText", &DriveReadout::gearText);
    r.field("rpmText", &DriveReadout::rpmText);
    r.field("rpmFill", &DriveReadout::rpmFill);
}

int DriveReadout::speedKmh(const VehicleController& vc) {
    const float s = std::fabs(vc.speed);
    return std::isfinite(s) ? int(std::lround(s)) : 0;
}

std::string DriveReadout::gearLabel(const VehicleController& vc) {
    if (!vc.engineRunning) return "OFF";
    if (vc.NGear) return "N";
    if (vc.direction < 0) return "R";
    return "D" + std::to_string(vc.currentGear + 1);
}

// The placed truck of the play scene; elsewhere (a test track) the vehicle
// the camera follows.
VehicleController* DriveReadout::truck() const {
    if (GameManager* gm = GameManager::instance.get())
        if (VehicleController* vc = gm->myTruckController.get()) return vc;
    return VehicleController::activePlayerVehicle();
}

void DriveReadout::showLamp(const VehicleController& vc) {
    if (vc.NGear) return;
    const int dir = vc.direction < 0 ? -1 : 1;
    if (dir == lampDirection_) return;
    GearImage* lamp = GearImage::instance.get();
    if (!lamp) return;
    lampDirection_ = dir;
    if (dir < 0) lamp->Gear_R();
    else lamp->Gear_D();
}

void DriveReadout::LateUpdate() {
    VehicleController* vc = truck();
    if (!vc) return;
    // Texts are rebuilt only when what they show changes.
    const int kmh = speedKmh(*vc);
    if (kmh != shownSpeed_ && speedText) {
        shownSpeed_ = kmh;
        speedText->text = std::to_string(kmh);
    }
    std::string gear = gearLabel(*vc);
    if (gear != shownGear_ && gearText) {
        gearText->text = gear;
        shownGear_ = std::move(gear);
    }
    const float rpm = vc->engineRunning && std::isfinite(vc->engineRPM) ? std::max(0.0f, vc->engineRPM) : 0.0f;
    // To the nearest 50, as a needle would be read.
    const int shownRpm = int(std::lround(rpm / 50.0f)) * 50;
    if (shownRpm != shownRpm_) {
        shownRpm_ = shownRpm;
        if (rpmText) rpmText->text = std::to_string(shownRpm) + " rpm";
    }
    if (rpmFill) rpmFill->setFillAmount(vc->maxEngineRPM > 0 ? rpm / vc->maxEngineRPM : 0.0f);
    showLamp(*vc);
}

}  // namespace game
