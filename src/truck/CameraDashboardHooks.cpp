#include "truck/CameraDashboardHooks.h"

#include "platform/audio/AudioClipCache.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collision.h"
#include "platform/vehicle/DashboardButton.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleHooks.h"
#include "play/PlayerManager.h"
#include "truck/AutoAcceleration.h"
#include "truck/DamageController.h"
#include "truck/GearImage.h"
#include "truck/TrailerTrigger.h"
#include "ui/Sound_Manager.h"

namespace game {

using namespace platform;
using Mode = VehicleCamera::CameraMode;

void CameraDashboardHooks::install() {
    VehicleHooks& hooks = VehicleHooks::get();
    hooks.playCrashSound = &CameraDashboardHooks::PlayCrashSound;
    hooks.qualifyingCollision = &CameraDashboardHooks::QualifyingCollision;
    hooks.changeCamera = &CameraDashboardHooks::ChangeCamera;
    hooks.cameraModeStep = &CameraDashboardHooks::CameraModeStep;
    hooks.dashboardClick = &CameraDashboardHooks::DashboardClick;
    hooks.gearSliderChanged = &CameraDashboardHooks::GearSliderChanged;
}

// The crash source is made on the first crash when the truck has none, so a
// truck template only has to name its clips.
void CameraDashboardHooks::PlayCrashSound(VehicleController& vc, const std::string& clip) {
    GameObject& truck = vc.gameObject();
    GameObject* holder = truck.findChild(kCrashSoundObject);
    if (!holder) {
        holder = Engine::get().createObject(kCrashSoundObject, &truck);
        AudioSource* s = holder->AddComponent<AudioSource>();
        s->playOnAwake = false;
        s->spatialBlend = 1;
    }
    AudioSource* source = holder->GetComponent<AudioSource>();
    if (!source) source = holder->AddComponent<AudioSource>();
    std::shared_ptr<AudioClip> c = AudioClipCache::shared().get(clip);
    if (!c) return;  // the cache has reported the bad clip once
    source->clip = c;
    source->loop = false;
    source->Play();
}

void CameraDashboardHooks::QualifyingCollision(VehicleController&, const Collision&) {
    DamageController::instance->TruckDamage();
}

bool CameraDashboardHooks::ChangeCamera(VehicleCamera& cam) {
    auto thirdPerson = [&cam] {
        cam.cameraMode = Mode::TPS;
        cam.useOrbitInTPSCameraMode = true;
    };
    // Without a hood camera the first position has nothing to show, so the
    // press runs round once more (a second click) back to third person.
    for (;;) {
        Sound_Manager::playButton();
        const int before = cam.cameraSwitchCount;
        cam.cameraSwitchCount = before + 1;
        if (cam.cameraSwitchCount >= 2) {
            cam.cameraSwitchCount = 0;
            thirdPerson();
            return true;
        }
        if (before == 0) {
            if (cam.useHoodCameraMode && cam.hoodCamera) {
                cam.cameraMode = Mode::FPS;
                TrailerTrigger::_instance->CamPosForDriverView();
                return true;
            }
            continue;
        }
        if (before == -1) thirdPerson();
        return true;
    }
}

// Called on every camera step, not only on a change: the driver view
// follows the mode each frame, overruling anything else that set it.
void CameraDashboardHooks::CameraModeStep(VehicleCamera&, int mode, bool afterOwnWork) {
    switch (Mode(mode)) {
        case Mode::FPS:
            if (afterOwnWork) PlayerManager::_instance->EnableDriverView();
            break;
        case Mode::TPS:
        case Mode::FIXED:
        case Mode::TOP:
        case Mode::CINEMATIC:
            if (!afterOwnWork) PlayerManager::_instance->DisableDriverView();
            break;
        case Mode::WHEEL: break;
    }
}

bool CameraDashboardHooks::DashboardClick(DashboardButton& button) {
    if (button._buttonType != DashboardButton::ButtonType::AutoAcceleration) return false;
    AutoAcceleration::instance->SetAutoPilotBtnsActive();
    return true;
}

// The platform has already set the gearbox for the new position (drive,
// neutral, reverse); neutral leaves the image as it was.
void CameraDashboardHooks::GearSliderChanged(DashboardButton&, int position) {
    if (position == 0) GearImage::instance->Gear_D();
    else if (position == 2) GearImage::instance->Gear_R();
}

}  // namespace game
