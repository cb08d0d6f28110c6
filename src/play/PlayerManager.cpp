/*
 * Switches parts of the truck's rig by setting states outright, so repeating a call is harmless.
 * Awake publishes the instance; Start then looks up the VehicleController on the same object and
 * turns the mirrors off. StopTruck and StartTruck go through that stored handle, so they need
 * Start to have run, while the view and mirror switches rely on the scene references alone.
 */
#include "play/PlayerManager.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "play/GameManager.h"

namespace game {

using namespace platform;

TRUCK_REGISTER(PlayerManager) {
    r.field("mirror", &PlayerManager::mirror);
    r.field("trailerAttachPosition", &PlayerManager::trailerAttachPosition);
    r.field("truckBody", &PlayerManager::truckBody);
    r.field("truckDriverViewObj", &PlayerManager::truckDriverViewObj);
    r.method("EnableMirrorCamera", &PlayerManager::EnableMirrorCamera);
    r.method("DisableMirrorCamera", &PlayerManager::DisableMirrorCamera);
    r.method("EnableDriverView", &PlayerManager::EnableDriverView);
    r.method("DisableDriverView", &PlayerManager::DisableDriverView);
    r.method("StopTruck", &PlayerManager::StopTruck);
    r.method("StartTruck", &PlayerManager::StartTruck);
}

void PlayerManager::Awake() { _instance = this; }

void PlayerManager::Start() {
    carController_ = GetComponent<VehicleController>();
    DisableMirrorCamera();
}

void PlayerManager::setMirrorCameras(bool on) {
    GameObject& rig = *mirror;
    // Both children must exist and carry a Camera directly; need() is applied to each lookup, with
    // text naming what was sought.
    for (size_t i = 0; i < 2; ++i) {
        GameObject* child = need(rig.child(i), "mirror camera child of PlayerManager.mirror");
        need(child->GetComponent<Camera>(), "Camera on a mirror child")->setEnabled(on);
    }
}

void PlayerManager::EnableMirrorCamera() {
    mirror->SetActive(true);
    setMirrorCameras(true);
}

void PlayerManager::DisableMirrorCamera() {
    mirror->SetActive(false);
    setMirrorCameras(false);
}

void PlayerManager::EnableDriverView() {
    truckBody->SetActive(false);
    truckDriverViewObj->SetActive(true);
    // The HUD image belongs to GameManager, so switching views needs a live play scene as well as
    // the truck.
    GameManager::instance->DriverViewImg->gameObject().SetActive(true);
}

void PlayerManager::DisableDriverView() {
    truckBody->SetActive(true);
    truckDriverViewObj->SetActive(false);
    GameManager::instance->DriverViewImg->gameObject().SetActive(false);
}

void PlayerManager::StopTruck() {
    VehicleController& vc = *carController_;
    vc.canControl = false;
    // Clears the brake input once; nothing here slows the truck or holds its body still.
    vc.brakeInput = 0;
}

void PlayerManager::StartTruck() { carController_->canControl = true; }

}  // namespace game
