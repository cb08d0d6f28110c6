#pragma once
// GameManager: the controller of the play scene. Before the first frame it
// activates the chosen level, places a copy of the chosen truck at that
// level's spawn point, asks for a banner and shows the help page on a first
// play. It holds the play scene's pages and HUD objects that the other play
// components open and close, and it owns the HUD buttons' handlers (orbit
// hint, mirror, pause, help, horn, wipers), the switch to rainy weather and
// the continue after the level's time has run out.
//
// The play scene holds every level as an inactive object (with its
// LevelManager, spawn point and trigger volumes) and a template of every
// truck; one level is activated and one truck copied per visit.
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/RunLocal.h"
#include "platform/render/Material.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleController.h"

namespace game {

class GameManager : public platform::Component {
    TRUCK_COMPONENT(GameManager)
public:
    static inline platform::RunHandle<GameManager> instance;

    using ObjectRef = platform::Handle<platform::GameObject>;

    std::vector<ObjectRef> playerTrucks;  // truck templates, by truck index
    std::vector<ObjectRef> myLevels;      // inactive level objects, by level number - 1
    ObjectRef myTruck;                    // the spawned truck
    platform::Handle<platform::VehicleController> myTruckController;
    ObjectRef myTrailer;
    ObjectRef AutoAccelBtn;
    ObjectRef WarningFineObj;
    ObjectRef RemainingtimeObj;
    ObjectRef NoFuelObj;
    ObjectRef restaurantObj;
    ObjectRef HotelObj;
    ObjectRef policeCheckingObj;
    ObjectRef loadingMapObj;
    ObjectRef parkingPrompt;
    ObjectRef startEngineBtn;
    ObjectRef fineObj;
    ObjectRef ControlsObj;
    platform::Handle<platform::Image> OrbitcameraImg;
    platform::Handle<platform::Image> DriverViewImg;
    ObjectRef mirrorImageobj;
    platform::MaterialPtr desert_skybox, forset_skybox, cloudy_skybox, snow_skybox, city_skybox;
    ObjectRef pausePage;
    int truckNum = 0;
    int levelNum = 0;
    bool isTesting = false;
    platform::Handle<platform::Text> timerText;
    ObjectRef helpObj;
    ObjectRef allHelpObj;
    ObjectRef startEngineHelpTxt;
    ObjectRef prelFObj;
    ObjectRef rainEffect;
    platform::Handle<platform::Image> tintBg;
    ObjectRef wipersObj;
    platform::Color currentFogColor;
    platform::Color raining_FogColor;
    platform::Color raining_LightCOlor;
    platform::MaterialPtr bgTreesMat;
    platform::Color bgtreesMat_color;

    void Awake() override;
    void Start() override;
    // Watches for the window losing focus (see PauseForFocusLoss).
    void Update() override;

    // Start-up steps, in order.
    void SetThemeActive();
    void SetLevelActive();
    void SetTruckActive();
    // The placed truck's body, which stops freeze and release.
    platform::Rigidbody& truckBody() const;

    void EnableControls();
    void DisableControls();
    void RainEffectOn();
    void RainEffectOff();
    void WatchVideoToContinueSuccessEvent();

    // HUD buttons.
    void OrbitDegreesImageActive();
    void OrbitDegreesImageDisable();
    // The hint's end: its object hidden once its fade-out is over, or at
    // once when the player has looked around (OrbitHintDone).
    void OrbitHintHide();
    void OrbitHintDone();
    void MirrorBtnClicked();
    void PausebtnClicked();
    void StopTime();
    // The pause page's resume calls this so a stop still pending from the
    // pause button cannot freeze the game after the page has closed.
    void CancelStopTime();
    // The window went to the background: the pause page opens with its
    // widgets already in place and time stops at once (nobody is watching
    // the two seconds the pause button lets run on).
    void PauseForFocusLoss();
    void Help_ContinueBtnClicked();
    void HornbtnClicked();
    void WipersBtnClicked();

    bool wipersOn() const { return wipersActivated; }

private:
    bool wipersActivated = false;
    uint64_t focusLossesSeen_ = 0;
};

}  // namespace game
