/*
 * Shows one of two gear images at a time: each method switches its own object on and the other
 * off, so repeating a call changes nothing.
 */
#include "truck/GearImage.h"

#include "platform/core/GameObject.h"

namespace game {

using namespace platform;

TRUCK_REGISTER(GearImage) {
    r.field("gearD", &GearImage::gearD);
    r.field("gearR", &GearImage::gearR);
    r.method("Gear_D", &GearImage::Gear_D);
    r.method("Gear_R", &GearImage::Gear_R);
}

void GearImage::Awake() { instance = this; }

void GearImage::Gear_D() {
    gearD->gameObject().SetActive(true);
    gearR->gameObject().SetActive(false);
}

void GearImage::Gear_R() {
    gearD->gameObject().SetActive(false);
    gearR->gameObject().SetActive(true);
}

}  // namespace game
