/*
 * Couples a trailer to the truck in two stages. Contact with a tagged volume parents the trailer
 * to the truck and snaps it into place while its body is kinematic; a second later
 * EnableOriginalTrailer connects the joint, switches on the wheels and lights, and hands the
 * trailer and its cargo to physics. DetachTrailer goes back to the dormant state. The camera
 * methods copy marker objects found in Start, so they must not run before it, and the cargo
 * methods freeze, save and restore the pieces in goodsToTransport.
 */
#include "truck/TrailerTrigger.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/vehicle/TrailerController.h"
#include "platform/vehicle/VehicleCameraConfig.h"
#include "platform/vehicle/VehicleWheel.h"
#include "play/GameManager.h"
#include "play/PlayerManager.h"

namespace game {

using namespace platform;

TRUCK_REGISTER(TrailerTrigger) {
    r.field("truckTrailer", &TrailerTrigger::truckTrailer);
    r.field("wheelColliderObject", &TrailerTrigger::wheelColliderObject);
    r.field("trailerLightsObj", &TrailerTrigger::trailerLightsObj);
    r.field("arrowObj", &TrailerTrigger::arrowObj);
    r.field("goodsToTransport", &TrailerTrigger::goodsToTransport);
    r.field("trailerAttached", &TrailerTrigger::trailerAttached);
    r.method("SetWheelCollidersDisable", &TrailerTrigger::SetWheelCollidersDisable);
    r.method("DetachTrailer", &TrailerTrigger::DetachTrailer);
    r.method("EnableOriginalTrailer", &TrailerTrigger::EnableOriginalTrailer);
    r.method("CamPosForDriverView", &TrailerTrigger::CamPosForDriverView);
    r.method("SetCameraThirdPos", &TrailerTrigger::SetCameraThirdPos);
    r.method("FreezGoodsValues", &TrailerTrigger::FreezGoodsValues);
    r.method("UnFreezGoodsValues", &TrailerTrigger::UnFreezGoodsValues);
    r.method("SaveGoodsPosition", &TrailerTrigger::SaveGoodsPosition);
    r.method("ResetGoodsPosition", &TrailerTrigger::ResetGoodsPosition);
    r.method("ImageCrossFadeOut", &TrailerTrigger::ImageCrossFadeOut);
}

namespace {

Rigidbody& bodyOf(GameObject& g, const char* what) { return *need(g.GetComponent<Rigidbody>(), what); }

}  // namespace

// The trailer is held from the outset, so physics cannot move it before it is coupled;
// EnableOriginalTrailer lets it go.
void TrailerTrigger::Awake() {
    _instance = this;
    bodyOf(*truckTrailer, "Rigidbody on TrailerTrigger.truckTrailer").setKinematic(true);
}

void TrailerTrigger::Start() {
    trailerAttached = false;
    GameObject& cameraRig = *need(GameObject::Find(kVehicleCameraObject), "the VehicleCamera object");
    myCamera = need(cameraRig.child(0), "the camera under the VehicleCamera object");
    Invoke("SetWheelCollidersDisable", 1);
    // The three markers are looked up by name once, so objects with these names must be in the
    // scene when Start runs.
    cameraposAfterTrailerAttached = GameObject::Find("CamPosAfterTrailerAttached");
    cameraPosForDriverView = GameObject::Find("CamPosForDriverView");
    cameraThirdPos = GameObject::Find("CamThirdPos");
}

// Switches off more than the wheels: the trailer's controller, its joint connection and its lights
// go too. The body's kinematic state is left to the caller, which is why DetachTrailer sets it
// separately.
void TrailerTrigger::SetWheelCollidersDisable() {
    need(truckTrailer->GetComponent<TrailerController>(), "TrailerController on the trailer")->setEnabled(false);
    need(truckTrailer->GetComponent<ConfigurableJoint>(), "ConfigurableJoint on the trailer")->setConnectedBody(nullptr);
    wheelColliderObject->SetActive(false);
    trailerLightsObj->SetActive(false);
}

void TrailerTrigger::DetachTrailer() {
    SetWheelCollidersDisable();
    // Made kinematic before it leaves the truck's hierarchy, so it stays where it was dropped
    // instead of rolling on.
    bodyOf(*truckTrailer, "Rigidbody on the trailer").setKinematic(true);
    truckTrailer->setParent(nullptr, true);
}

// No guard against a second contact: driving through the volume again
// re-snaps the trailer and schedules another coming-alive.
void TrailerTrigger::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("TrailerTrigger")) return;
    Debug::Log("col>>>>" + other.gameObject().name());
    GameManager& gm = *GameManager::instance;
    // ImageCrossFadeOut deactivates this object, so it has to be switched on again before each
    // fade-in.
    gm.tintBg->gameObject().SetActive(true);
    ImageCrossFadeIn();
    // Kinematic until it comes alive, so for that second it rides rigidly
    // under the truck.
    GameObject& trailer = *truckTrailer;
    // The parent comes first because the position and rotation below are local: set earlier, they
    // would be measured from the old parent.
    trailer.setParent(gm.myTruck.require());
    trailer.transform().setLocalPosition(PlayerManager::_instance->trailerAttachPosition);
    trailer.transform().setLocalRotation(eulerDegrees(0, 0, 0));
    arrowObj->SetActive(false);
    Invoke("EnableOriginalTrailer", 1);
}

void TrailerTrigger::ImageCrossFadeIn() {
    Debug::Log("tintbg fadein");
    GameManager::instance->tintBg->CrossFadeAlpha(1, 0.2f, false);
    // The fade-in takes 0.2 s of this 0.5 s, so the tint stands at full strength for about 0.3 s.
    Invoke("ImageCrossFadeOut", 0.5f);
}

// The fade-out is started but its object goes at once: the tint is gone
// 0.5 s after the contact.
void TrailerTrigger::ImageCrossFadeOut() {
    Image& tint = *GameManager::instance->tintBg;
    tint.CrossFadeAlpha(0, 0.7f, false);
    tint.gameObject().SetActive(false);
}

void TrailerTrigger::EnableOriginalTrailer() {
    trailerAttached = true;
    GameObject& trailer = *truckTrailer;
    need(trailer.GetComponent<TrailerController>(), "TrailerController on the trailer")->setEnabled(true);
    GameObject& truck = *GameManager::instance->myTruck;
    need(trailer.GetComponent<ConfigurableJoint>(), "ConfigurableJoint on the trailer")
        ->setConnectedBody(&bodyOf(truck, "Rigidbody on GameManager.myTruck"));
    GameObject& wheels = *wheelColliderObject;
    wheels.SetActive(true);
    // Only the first two children are switched on. Either wheel component is enough; a child with
    // neither throws, and the trailer then stays kinematic because its release comes after this
    // loop.
    for (int i = 0; i < 2; ++i) {
        GameObject& wheel = *need(wheels.child(size_t(i)), "trailer wheel child");
        bool any = false;
        if (auto* wc = wheel.GetComponent<WheelCollider>()) { wc->setEnabled(true); any = true; }
        if (auto* vw = wheel.GetComponent<VehicleWheel>()) { vw->setEnabled(true); any = true; }
        if (!any) throw MissingReference("wheel component on trailer wheel " + wheel.path());
    }
    trailerLightsObj->SetActive(true);
    // Released only once the joint and wheels can carry it; a dynamic body without them would be
    // free to fall or drift from the truck.
    bodyOf(trailer, "Rigidbody on the trailer").setKinematic(false);
    // Read from the topmost object of this hierarchy, so the component must sit there and not on a
    // child.
    auto& settings = *need(gameObject().root()->GetComponent<VehicleCameraConfig>(), "VehicleCameraConfig on the truck rig");
    settings.automatic = false;
    settings.distance = 100;
    settings.height = 25;
    // Only the position is moved here; the camera keeps its rotation, unlike in the two camera
    // methods below.
    myCamera->transform().setPosition(cameraposAfterTrailerAttached->transform().position());
    setGoodsKinematic(false);
}

// Copies the marker's world pose once. The camera is not parented to it, so this call alone does
// not make it follow the truck.
void TrailerTrigger::CamPosForDriverView() {
    const Transform& point = cameraPosForDriverView->transform();
    Transform& cam = myCamera->transform();
    cam.setPosition(point.position());
    cam.setRotation(point.rotation());
}

void TrailerTrigger::SetCameraThirdPos() {
    const Transform& point = cameraThirdPos->transform();
    Transform& cam = myCamera->transform();
    cam.setPosition(point.position());
    cam.setRotation(point.rotation());
}

// Each listed piece needs its own Rigidbody; an empty list does nothing.
void TrailerTrigger::setGoodsKinematic(bool on) {
    for (auto& piece : goodsToTransport) bodyOf(*piece, "Rigidbody on a cargo piece").setKinematic(on);
}

void TrailerTrigger::FreezGoodsValues() { setGoodsKinematic(true); }
void TrailerTrigger::UnFreezGoodsValues() { setGoodsKinematic(false); }

// The saved place is one unit above where each piece rests, so a reset
// drops the cargo back onto the deck instead of into it.
void TrailerTrigger::SaveGoodsPosition() {
    goodsPosition.assign(goodsToTransport.size(), Vec3(0.0f));
    goodsRotation.assign(goodsToTransport.size(), Quat(1, 0, 0, 0));
    for (size_t i = 0; i < goodsToTransport.size(); ++i) {
        const Transform& t = goodsToTransport[i]->transform();
        // Local coordinates keep the saved place relative to the piece's parent, even if that has
        // moved by the time of the reset. A piece at height 0.5 is saved at 1.5; saving again
        // right after a reset, before it has dropped, would store 2.5.
        goodsPosition[i] = t.localPosition() + Vec3(0, 1, 0);
        goodsRotation[i] = t.localRotation();
        Debug::Log("InitgoodsPosition__" + toText(goodsPosition[i]));
        Debug::LogWarning("InitgoodsRotation__" + toText(goodsRotation[i]));
    }
}

// Before any save there is nothing to restore. The bodies' kinematic state
// is left as it is.
void TrailerTrigger::ResetGoodsPosition() {
    // The list may have changed size since the save: with 3 places saved and 5 pieces now, the
    // first 3 are restored and the rest stay put. Rotations need no check of their own, as
    // SaveGoodsPosition sizes both arrays alike.
    const size_t n = std::min(goodsToTransport.size(), goodsPosition.size());
    for (size_t i = 0; i < n; ++i) {
        Transform& t = goodsToTransport[i]->transform();
        t.setLocalPosition(goodsPosition[i]);
        t.setLocalRotation(goodsRotation[i]);
        Debug::Log("Pos After Reset" + toText(t.localPosition()));
        Debug::LogWarning("Rotation After Reset" + toText(t.localRotation()));
    }
}

}  // namespace game
