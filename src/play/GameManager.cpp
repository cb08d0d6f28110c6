#include "play/GameManager.h"

#include "ads/GoogleAdMobController.h"
#include "menus/LevelSelection.h"
#include "outcome/PausePage.h"
#include "platform/app/AppFocus.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animator.h"
#include "platform/render/RenderSettings.h"
#include "platform/time/Time.h"
#include "play/LevelManager.h"
#include "play/PlayerManager.h"
#include "progress/GameEnums.h"
#include "truck/CameraDashboardHooks.h"
#include "truck/EngineHooks.h"
#include "ui/Sound_Manager.h"

namespace game {

using namespace platform;

TRUCK_REGISTER(GameManager) {
    r.field("playerTrucks", &GameManager::playerTrucks);
    r.field("myLevels", &GameManager::myLevels);
    r.field("myTruck", &GameManager::myTruck);
    r.field("myTruckController", &GameManager::myTruckController);
    r.field("myTrailer", &GameManager::myTrailer);
    r.field("AutoAccelBtn", &GameManager::AutoAccelBtn);
    r.field("WarningFineObj", &GameManager::WarningFineObj);
    r.field("RemainingtimeObj", &GameManager::RemainingtimeObj);
    r.field("NoFuelObj", &GameManager::NoFuelObj);
    r.field("restaurantObj", &GameManager::restaurantObj);
    r.field("HotelObj", &GameManager::HotelObj);
    r.field("policeCheckingObj", &GameManager::policeCheckingObj);
    r.field("loadingMapObj", &GameManager::loadingMapObj);
    r.field("parkingPrompt", &GameManager::parkingPrompt);
    r.field("startEngineBtn", &GameManager::startEngineBtn);
    r.field("fineObj", &GameManager::fineObj);
    r.field("ControlsObj", &GameManager::ControlsObj);
    r.field("OrbitcameraImg", &GameManager::OrbitcameraImg);
    r.field("DriverViewImg", &GameManager::DriverViewImg);
    r.field("mirrorImageobj", &GameManager::mirrorImageobj);
    r.field("desert_skybox", &GameManager::desert_skybox);
    r.field("forset_skybox", &GameManager::forset_skybox);
    r.field("cloudy_skybox", &GameManager::cloudy_skybox);
    r.field("snow_skybox", &GameManager::snow_skybox);
    r.field("city_skybox", &GameManager::city_skybox);
    r.field("pausePage", &GameManager::pausePage);
    r.field("truckNum", &GameManager::truckNum);
    r.field("levelNum", &GameManager::levelNum);
    r.field("isTesting", &GameManager::isTesting);
    r.field("timerText", &GameManager::timerText);
    r.field("helpObj", &GameManager::helpObj);
    r.field("allHelpObj", &GameManager::allHelpObj);
    r.field("startEngineHelpTxt", &GameManager::startEngineHelpTxt);
    r.field("prelFObj", &GameManager::prelFObj);
    r.field("rainEffect", &GameManager::rainEffect);
    r.field("tintBg", &GameManager::tintBg);
    r.field("wipersObj", &GameManager::wipersObj);
    r.field("currentFogColor", &GameManager::currentFogColor);
    r.field("raining_FogColor", &GameManager::raining_FogColor);
    r.field("raining_LightCOlor", &GameManager::raining_LightCOlor);
    r.field("bgTreesMat", &GameManager::bgTreesMat);
    r.field("bgtreesMat_color", &GameManager::bgtreesMat_color);

    r.method("SetThemeActive", &GameManager::SetThemeActive);
    r.method("SetLevelActive", &GameManager::SetLevelActive);
    r.method("SetTruckActive", &GameManager::SetTruckActive);
    r.method("EnableControls", &GameManager::EnableControls);
    r.method("DisableControls", &GameManager::DisableControls);
    r.method("RainEffectOn", &GameManager::RainEffectOn);
    r.method("RainEffectOff", &GameManager::RainEffectOff);
    r.method("WatchVideoToContinueSuccessEvent", &GameManager::WatchVideoToContinueSuccessEvent);
    r.method("OrbitDegreesImageActive", &GameManager::OrbitDegreesImageActive);
    r.method("OrbitDegreesImageDisable", &GameManager::OrbitDegreesImageDisable);
    r.method("OrbitHintHide", &GameManager::OrbitHintHide);
    r.method("MirrorBtnClicked", &GameManager::MirrorBtnClicked);
    r.method("PausebtnClicked", &GameManager::PausebtnClicked);
    r.method("StopTime", &GameManager::StopTime);
    r.method("CancelStopTime", &GameManager::CancelStopTime);
    r.method("PauseForFocusLoss", &GameManager::PauseForFocusLoss);
    r.method("Help_ContinueBtnClicked", &GameManager::Help_ContinueBtnClicked);
    r.method("HornbtnClicked", &GameManager::HornbtnClicked);
    r.method("WipersBtnClicked", &GameManager::WipersBtnClicked);
}

namespace {

// The list entry for a level number or truck index, or a clear error that
// ends the step (a play scene opened without a level choice asks for level 0).
GameObject& entry(const std::vector<GameManager::ObjectRef>& list, int index, const char* what) {
    if (index < 0 || size_t(index) >= list.size()) {
        throw MissingReference(std::string("GameManager: no ") + what + " at index " + std::to_string(index) +
                               " (the list has " + std::to_string(list.size()) + ")");
    }
    return *list[size_t(index)];
}

}  // namespace

void GameManager::Awake() {
    instance = this;
    // A loss before this scene began is not this level's to pause for.
    focusLossesSeen_ = AppFocus::lossCount();
    // The game's part of engine start, kill and wheel binding, and of the
    // camera, dashboard and collisions, only makes sense where there is a
    // play scene to show it on.
    EngineHooks::install();
    CameraDashboardHooks::install();
}

void GameManager::Start() {
    Sound_Manager::playOnlyIfPresent(&Sound_Manager::Sound_playarea);
    SetThemeActive();
    SetLevelActive();
    SetTruckActive();
    if (GoogleAdMobController* ads = GoogleAdMobController::instance.get()) {
        ads->RequestBannerAd();
    } else {
        // A development scene without the ad controller still plays.
        Debug::LogWarning("GameManager: no ad controller in this run; no banner requested");
    }
    if (GameEnums::Help() == 0) helpObj->SetActive(true);
}

void GameManager::SetThemeActive() { levelNum = LevelSelection::levelToLoad; }

void GameManager::SetLevelActive() {
    if (!isTesting) Debug::Log("level to load ::" + std::to_string(levelNum));
    // Waking the level creates its LevelManager, which registers itself as
    // LevelManager::instance before the truck is placed at its spawn point.
    entry(myLevels, levelNum - 1, "level object").SetActive(true);
}

void GameManager::SetTruckActive() {
    const int index = isTesting ? truckNum : GameEnums::currentVehicleNum;
    const GameObject& original = entry(playerTrucks, index, "truck template");
    GameObject* truck = Engine::get().Instantiate(original, Vec3(0.0f), Quat(1, 0, 0, 0));
    myTruck = truck;
    const Transform& spawn = LevelManager::instance->truckSpawnPos->transform();
    truck->transform().setPositionAndRotation(spawn.position(), spawn.rotation());
    myTruckController = truck->GetComponent<VehicleController>();
}

void GameManager::EnableControls() { ControlsObj->SetActive(true); }

void GameManager::DisableControls() {}

void GameManager::RainEffectOn() {
    rainEffect->SetActive(true);
    RenderSettings::SetSkybox(cloudy_skybox);
    RenderSettings::SetFogColor(raining_FogColor);
    RenderSettings::SetAmbientLight(raining_LightCOlor);
    need(bgTreesMat.get(), "GameManager.bgTreesMat")->color = bgtreesMat_color;
}

// Leaves the sky, fog, light and trees as the rain set them: only the rain
// itself goes, and the play-area sound starts again.
void GameManager::RainEffectOff() {
    rainEffect->SetActive(false);
    Sound_Manager::playOnlyIfPresent(&Sound_Manager::Sound_playarea);
}

void GameManager::WatchVideoToContinueSuccessEvent() {
    Sound_Manager::playButton();
    prelFObj->SetActive(false);
    truckBody().setKinematic(false);
    // startTimer stays set, so the clock counts down from 60 at once.
    LevelManager* level = entry(myLevels, LevelSelection::levelToLoad - 1, "level object").GetComponent<LevelManager>();
    need(level, "LevelManager on the level object")->levelTime = 60;
}

Rigidbody& GameManager::truckBody() const {
    return *need(myTruck->GetComponent<Rigidbody>(), "Rigidbody on GameManager.myTruck");
}

namespace {
// The hint is an image with its caption on it: both fade together, or the
// caption would stay over the truck after its backing had gone.
void fadeHint(Image& img, float alpha, float seconds) {
    for (Graphic* g : img.gameObject().GetComponentsInChildren<Graphic>()) g->CrossFadeAlpha(alpha, seconds, true);
}
}  // namespace

void GameManager::OrbitDegreesImageActive() {
    Debug::Log("hi");
    Image& img = *OrbitcameraImg;
    img.gameObject().SetActive(true);
    fadeHint(img, 1, 1.5f);
    Invoke("OrbitDegreesImageDisable", 2);
}

void GameManager::OrbitDegreesImageDisable() {
    fadeHint(*OrbitcameraImg, 0, 1);
    // A later press of the button schedules a later end of its own.
    CancelInvoke("OrbitHintHide");
    Invoke("OrbitHintHide", 1);
}

void GameManager::OrbitHintHide() {
    // Pressed again meanwhile: that press's own fade-out ends it.
    if (IsInvoking("OrbitDegreesImageDisable")) return;
    OrbitcameraImg->gameObject().SetActive(false);
}

void GameManager::OrbitHintDone() {
    Image* img = OrbitcameraImg.get();
    if (!img || !img->gameObject().activeSelf()) return;
    CancelInvoke("OrbitDegreesImageDisable");
    CancelInvoke("OrbitHintHide");
    img->gameObject().SetActive(false);
}

void GameManager::MirrorBtnClicked() {
    Sound_Manager::playButton();
    if (mirrorImageobj->activeInHierarchy()) {
        mirrorImageobj->SetActive(false);
        PlayerManager::_instance->DisableMirrorCamera();
    } else {
        mirrorImageobj->SetActive(true);
        PlayerManager::_instance->EnableMirrorCamera();
    }
}

void GameManager::PausebtnClicked() {
    Sound_Manager::playButton();
    pausePage->SetActive(true);
    // The game runs on behind the page for two seconds before time stops.
    Invoke("StopTime", 2);
}

// A resume within the two seconds closes the page before this runs; stopping
// time then would leave the game frozen with no page to restart it. So time
// stops only while the pause page is still up (and the resume path also
// cancels the pending call through CancelStopTime).
void GameManager::StopTime() {
    if (pausePage->activeInHierarchy()) Time::setTimeScale(0);
}

void GameManager::CancelStopTime() { CancelInvoke("StopTime"); }

void GameManager::Update() {
    const uint64_t losses = AppFocus::lossCount();
    if (losses == focusLossesSeen_) return;
    focusLossesSeen_ = losses;
    PauseForFocusLoss();
}

void GameManager::PauseForFocusLoss() {
    pausePage->SetActive(true);
    if (PausePage* page = pausePage->GetComponent<PausePage>()) page->settle();
    CancelInvoke("StopTime");
    Time::setTimeScale(0);
    Debug::Log("Window focus lost: game paused");
}

void GameManager::Help_ContinueBtnClicked() {
    Sound_Manager::playButton();
    helpObj->SetActive(false);
    GameEnums::setHelp(1);
}

// Horn, wipers and the rain's end skip only the sound when there is no sound
// manager; the rest of each step still happens.
void GameManager::HornbtnClicked() { Sound_Manager::playIfPresent(&Sound_Manager::horn_sound); }

void GameManager::WipersBtnClicked() {
    wipersActivated = !wipersActivated;
    Debug::Log("wipers activated:" + toText(wipersActivated));
    // A disabled animator holds the wipers where they stand.
    need(wipersObj->GetComponent<Animator>(), "Animator on GameManager.wipersObj")->setEnabled(wipersActivated);
    Sound_Manager* sm = Sound_Manager::_instance.get();
    if (!sm) return;
    if (wipersActivated) sm->sound_Wipers->Play();
    else sm->sound_Wipers->Stop();
}

}  // namespace game
