#include "play/DriveReadout.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/vehicle/DashboardButton.h"
#include "play/GameManager.h"
#include "truck/GearImage.h"

namespace game {

using namespace platform;

TRUCK_REGISTER(DriveReadout) {
    r.field("speedText", &DriveReadout::speedText);
    r.field("gearText", &DriveReadout::gearText);
    r.field("rpmText", &DriveReadout::rpmText);
    r.field("rpmFill", &DriveReadout::rpmFill);
    r.field("gearSlider", &DriveReadout::gearSlider);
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

float DriveReadout::gaugeRpm(const VehicleController& vc) {
    if (!vc.engineRunning || !std::isfinite(vc.engineRPM)) return 0.0f;
    const float top = std::isfinite(vc.maxEngineRPM) && vc.maxEngineRPM > 0 ? vc.maxEngineRPM : vc.engineRPM;
    return std::clamp(vc.engineRPM, 0.0f, std::max(0.0f, top));
}

int DriveReadout::sliderPlace(const VehicleController& vc) {
    if (vc.NGear) return 1;
    return vc.direction < 0 ? 2 : 0;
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

void DriveReadout::showSlider(const VehicleController& vc) {
    Slider* slider = gearSlider.get();
    // Mid-shift the truck is still in the old gear: a handle the player has
    // just moved stays where it was put until the shift is done.
    if (!slider || vc.changingGear) return;
    const int place = sliderPlace(vc);
    if (place == sliderShown_ && int(std::lround(slider->value())) == place) return;
    sliderShown_ = place;
    slider->SetValueWithoutNotify(float(place));
    // The slider's handler compares a move with the place it last knew, so
    // it has to know this one: a drag back to D from a shown R is a change.
    if (auto* gear = slider->GetComponent<DashboardButton>()) gear->gearDirection = place;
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
    const float rpm = gaugeRpm(*vc);
    // To the nearest 50, as a needle would be read.
    int shownRpm = int(std::lround(rpm / 50.0f)) * 50;
    if (shownRpm > rpm) shownRpm = int(rpm / 50.0f) * 50;  // never read past the gauge's end
    if (shownRpm != shownRpm_) {
        shownRpm_ = shownRpm;
        if (rpmText) rpmText->text = std::to_string(shownRpm) + " rpm";
    }
    if (rpmFill) rpmFill->setFillAmount(vc->maxEngineRPM > 0 ? rpm / vc->maxEngineRPM : 0.0f);
    showLamp(*vc);
    showSlider(*vc);
}

}  // namespace game
