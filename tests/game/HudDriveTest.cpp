// What the HUD shows and does while driving: the speedometer and the
// drive/reverse lamp follow the truck whatever drives it (the keyboard
// reversing included), a drag on the open screen or the right stick turns
// the chase camera and takes the look-around hint away, and a window that
// loses its focus pauses the level through the pause page and is silent
// until it comes back. The gear slider's handle shows the gear the truck is
// in, and keys do not drive the truck while a page holds the game, nor keys
// and clicks while a full-screen ad covers it.
#include "PlayScene.h"

#include "ads/AdsFixture.h"
#include "platform/ads/AdFrameSystem.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/app/AppFocus.h"
#include "platform/app/GamePointer.h"
#include "platform/app/PlayerVehicleInput.h"
#include "platform/audio/AudioListener.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/UISystem.h"
#include "platform/vehicle/VehicleCamera.h"
#include "play/DriveReadout.h"
#include "play/TouchDriveButton.h"
#include "play/TruckEngineSound.h"

namespace gametest {
namespace {

// The engine's sound, a chase camera, a HUD canvas with the look-around area at the back, a
// button over part of it, the speedometer and the gear lamp.
const char* kHud = R"(
    {"name": "EngineSound", "components": [{"type": "TruckEngineSound", "idleSource": "./Idle", "driveSource": "./Drive"}], "children": [
      {"name": "Idle", "components": [{"type": "AudioSource", "clip": "audio/engine_idle_loop.wav", "playOnAwake": false}]},
      {"name": "Drive", "components": [{"type": "AudioSource", "clip": "audio/engine_loop.wav", "playOnAwake": false}]}]},
    {"name": "ChaseCam", "components": [{"type": "VehicleCamera", "orbitReturnDelay": 1000}], "children": [{"name": "Lens"}]},
    {"name": "Hud", "components": [{"type": "RectTransform"}, {"type": "Canvas", "referenceResolution": [1920, 1080]}], "children": [
      {"name": "LookAround", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Image", "color": "#00000000"},
        {"type": "OrbitDrag", "vehicleCamera": "/ChaseCam"}]},
      {"name": "Horn", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [300, 300]},
        {"type": "Image"}, {"type": "Button"}]},
      {"name": "Speedometer", "components": [{"type": "RectTransform"},
        {"type": "DriveReadout", "speedText": "./Speed", "gearText": "./Gear", "rpmText": "./Rpm", "rpmFill": "./Bar",
         "gearSlider": "/Hud/GearSlider"}], "children": [
        {"name": "Speed", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "-"}]},
        {"name": "Gear", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "-"}]},
        {"name": "Rpm", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "-"}]},
        {"name": "Bar", "components": [{"type": "RectTransform"}, {"type": "Image", "fillMethod": "Horizontal", "fillAmount": 0}]}]},
      {"name": "GearSlider", "components": [{"type": "RectTransform"}, {"type": "DashboardButton", "_buttonType": "Gear"},
        {"type": "Slider", "minValue": 0, "maxValue": 2, "wholeNumbers": true, "value": 0,
         "onValueChanged": [{"target": "/Hud/GearSlider", "component": "DashboardButton", "method": "OnGearSliderMoved"}]}]},
      {"name": "HelpPage", "active": false, "components": [{"type": "RectTransform"}, {"type": "ModalPage"}]},
      {"name": "GearLamp", "components": [{"type": "RectTransform"}, {"type": "GearImage", "gearD": "./D", "gearR": "./R"}], "children": [
        {"name": "D", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
        {"name": "R", "active": false, "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}
    ]},
)";

class HudDrive : public PlayScene {
protected:
    void SetUp() override {
        PlayScene::SetUp();
        AppFocus::setFocused(true);
        AudioListener::setVolume(1);
    }
    void TearDown() override {
        Input::state().reset();
        AppFocus::setFocused(true);
        AudioListener::setVolume(1);
        Time::setTimeScale(1);
        PlayScene::TearDown();
    }
    void openHud() {
        SceneOptions o;
        o.extraObjects = kHud;
        open(o);
    }
    std::string text(const std::string& path) const { return obj(path)->GetComponent<Text>()->text; }
    Slider& gearSlider() const { return *obj("/Hud/GearSlider")->GetComponent<Slider>(); }
    // The keys reach the truck as they do in a window: input system, then
    // the bridge to the player's vehicle.
    void keysDrive() {
        engine.system<InputSystem>();
        engine.system<PlayerVehicleInput>();
    }
    VehicleCamera& camera() const { return *obj("/ChaseCam")->GetComponent<VehicleCamera>(); }
    UISystem& ui() { return engine.system<UISystem>(); }
    // The pointer in UI pixels (y up), as the window would report it.
    void pointer(Vec2 at, bool held, bool down, bool up) {
        ui().feedPointer({{at.x, ui().screenSize().y - at.y}, held, down, up});
        frames(1);
    }
    void drag(Vec2 from, Vec2 to) {
        pointer(from, true, true, false);
        for (int i = 1; i <= 4; ++i) pointer(from + (to - from) * (float(i) / 4), true, false, false);
        pointer(to, false, false, true);
    }
    void startEngine() {
        vehicle().StartEngine();
        seconds(1);
        ASSERT_TRUE(vehicle().engineRunning);
    }
};

TEST_F(HudDrive, TheGearLampAndTheReadoutFollowAKeyboardReverseAndBack) {
    openHud();
    keysDrive();
    startEngine();
    const auto lampShows = [&](const char* letter) {
        return active(std::string("/Hud/GearLamp/") + letter) &&
               !active(std::string("/Hud/GearLamp/") + (letter[0] == 'D' ? "R" : "D"));
    };
    ASSERT_TRUE(lampShows("D"));

    Input::state().pressKey("s");  // held at a standstill: the truck backs up
    seconds(3);
    ASSERT_EQ(vehicle().direction, -1) << "the brake held at rest selects reverse";
    ASSERT_LT(vehicle().speed, -1.0f) << "and the truck really backs up";
    EXPECT_TRUE(lampShows("R")) << "the lamp follows the truck, not only the gear slider";
    EXPECT_EQ(gearSlider().value(), 2) << "the slider's handle shows R too";
    EXPECT_FALSE(vehicle().semiAutomaticGear) << "showing the gear does not take the gearbox off automatic";
    EXPECT_EQ(text("/Hud/Speedometer/Gear"), "R");
    EXPECT_EQ(text("/Hud/Speedometer/Speed"), std::to_string(DriveReadout::speedKmh(vehicle())));
    EXPECT_NE(text("/Hud/Speedometer/Speed"), "0");

    Input::state().releaseKey("s");
    Input::state().pressKey("w");
    seconds(4);
    ASSERT_EQ(vehicle().direction, 1);
    ASSERT_GT(vehicle().speed, 1.0f);
    EXPECT_TRUE(lampShows("D"));
    EXPECT_EQ(text("/Hud/Speedometer/Gear").substr(0, 1), "D");
    EXPECT_EQ(gearSlider().value(), 0);
    EXPECT_FALSE(vehicle().semiAutomaticGear);
}

TEST_F(HudDrive, TheGearSliderMovesFromTheGearItShows) {
    openHud();
    keysDrive();
    startEngine();
    Input::state().pressKey("s");
    seconds(3);
    Input::state().releaseKey("s");
    ASSERT_EQ(vehicle().direction, -1);
    ASSERT_EQ(gearSlider().value(), 2);
    // The player drags the handle from the R it shows back to D: a change of
    // gear, not a move onto the place the slider thought it was at.
    gearSlider().setValue(0);
    frames(1);
    EXPECT_EQ(gearSlider().value(), 0) << "the handle stays where it was put while the gear changes";
    seconds(1);
    EXPECT_EQ(vehicle().direction, 1) << "the slider put the truck in drive";
    EXPECT_EQ(gearSlider().value(), 0);
    gearSlider().setValue(1);
    seconds(1);
    EXPECT_TRUE(vehicle().NGear);
    EXPECT_EQ(gearSlider().value(), 1) << "neutral is shown where the player put it";
}

TEST_F(HudDrive, KeysDoNotDriveTheTruckWhileAPageHoldsTheGame) {
    openHud();
    keysDrive();
    GameObject& page = *obj("/Hud/HelpPage");
    page.SetActive(true);
    Input::state().pressKey("e");
    frames(1);
    Input::state().releaseKey("e");
    seconds(1);
    EXPECT_FALSE(vehicle().engineRunning || vehicle().engineStarting) << "E behind the help page starts nothing";

    startEngine();
    Input::state().pressKey("w");
    seconds(2);
    EXPECT_EQ(vehicle().gasInput, 0);
    EXPECT_LT(std::fabs(vehicle().speed), 0.5f) << "W behind the page does not drive";

    page.SetActive(false);
    seconds(2);
    ASSERT_GT(vehicle().speed, 2.0f) << "with the page gone the held key drives";
    ASSERT_GT(vehicle().gasInput, 0);
    page.SetActive(true);  // a page coming up while the key is held lets go of it
    frames(1);
    EXPECT_EQ(vehicle().gasInput, 0);
    Input::state().releaseKey("w");
}

// The play scene's HUD under a full-screen ad: the ad service, the ads'
// part of the frame and the mouse wired to ads and UI as the window wires
// them; the mouse is the test's to move.
class HudUnderAd : public HudDrive {
protected:
    PointerState mouse;

    void SetUp() override {
        HudDrive::SetUp();
        MainThread::adopt();
        AdService::instance().reset();
        AdService::instance().configure(adstest::fastConfig());
    }
    void TearDown() override {
        AdService::instance().reset();
        HudDrive::TearDown();
    }
    void openWith(const std::string& more = "") {
        SceneOptions o;
        o.extraObjects = std::string(kHud) + more;
        open(o);
        keysDrive();
        engine.system<AdFrameSystem>();
        connectGamePointer(ui(), [this] { return mouse; });
    }
    // UI pixels (y up) to the window's (y down).
    Vec2 window(Vec2 uiAt) { return {uiAt.x, ui().screenSize().y - uiAt.y}; }
    void tap(Vec2 uiAt) {
        mouse = {window(uiAt), true, true, false};
        frames(1);
        mouse = {window(uiAt), false, false, true};
        frames(1);
        mouse = {window(uiAt), false, false, false};
    }
    void dragAcross() {  // over the open screen, right of the horn
        const Vec2 from{960, 700}, to{1400, 700};
        for (int i = 0; i <= 5; ++i) {
            const Vec2 p = from + (to - from) * (float(std::min(i, 4)) / 4);
            mouse = {window(p), i < 5, i == 0, i == 5};
            frames(1);
        }
        mouse = {};
    }
    void showInterstitial() {
        std::shared_ptr<InterstitialAd> ad;
        InterstitialAd::load("unit", {}, [&ad](std::shared_ptr<InterstitialAd> a, std::optional<AdError>) { ad = a; });
        ASSERT_TRUE(AdService::instance().settle(5));
        frames(1);
        ASSERT_NE(ad, nullptr);
        ad->show();
        frames(1);
        ASSERT_TRUE(AdService::instance().fullScreenShowing());
    }
};

// While a full-screen ad covers the game (an interstitial here; a rewarded
// ad covers it the same way) nothing of the player's reaches the game: not
// the keys (engine, pedals, lights), not a click, not a drag; a key held
// when the ad came up is let go. Once the ad is closed they work again.
TEST_F(HudUnderAd, NoKeyOrClickReachesTheGameUnderAFullScreenAd) {
    openWith();
    int hornClicks = 0;
    obj("/Hud/Horn")->GetComponent<Button>()->onClick.AddListener([&hornClicks] { ++hornClicks; });
    tap({150, 150});
    ASSERT_EQ(hornClicks, 1) << "a tap on the horn clicks it while no ad shows";
    hornClicks = 0;
    dragAcross();
    ASSERT_NE(camera().orbitYaw(), 0) << "and a drag turns the camera";

    startEngine();
    Input::state().pressKey("w");
    seconds(1);
    ASSERT_GT(vehicle().gasInput, 0) << "the key drives before the ad";

    showInterstitial();
    EXPECT_EQ(vehicle().gasInput, 0) << "the held key is let go when the ad comes up";
    seconds(2);
    EXPECT_EQ(vehicle().gasInput, 0) << "and W stays held back";

    const bool lights = vehicle().lowBeamHeadLightsOn;
    for (const char* key : {"e", "l"}) {
        Input::state().pressKey(key);
        frames(1);
        Input::state().releaseKey(key);
        frames(1);
    }
    EXPECT_TRUE(vehicle().engineRunning) << "E under the ad does not stop the engine";
    EXPECT_EQ(vehicle().lowBeamHeadLightsOn, lights) << "nor L switch the lamps";

    tap({150, 150});
    EXPECT_EQ(hornClicks, 0) << "a click under the ad does not reach the horn";
    const float yaw = camera().orbitYaw();
    dragAcross();
    EXPECT_EQ(camera().orbitYaw(), yaw) << "a drag under the ad does not turn the camera";

    seconds(1.5f);  // past the interstitial's 3 s before its close button
    ASSERT_TRUE(AdService::instance().closeTop());
    frames(2);
    ASSERT_FALSE(AdService::instance().fullScreenShowing());
    seconds(1);
    EXPECT_GT(vehicle().gasInput, 0) << "the held key drives again once the ad is gone";
    tap({150, 150});
    EXPECT_EQ(hornClicks, 1);
    Input::state().releaseKey("w");
}

// An on-screen pedal held down when the ad comes up is let go (the finger
// stays on the glass: the ad has it now), and the release clicks nothing.
TEST_F(HudUnderAd, AnOnScreenPedalHeldWhenTheAdComesUpIsLetGo) {
    openWith(R"({"name": "Pedals", "components": [{"type": "RectTransform"}, {"type": "Canvas", "referenceResolution": [1920, 1080]}],
      "children": [{"name": "Gas", "components": [
        {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0], "sizeDelta": [300, 300]},
        {"type": "Image"}, {"type": "TouchDriveButton", "input": "Gas"}]}]},)");
    startEngine();
    const Vec2 onPedal = window({1920 - 150, 150});
    mouse = {onPedal, true, true, false};
    frames(1);
    mouse = {onPedal, true, false, false};
    seconds(1);
    ASSERT_EQ(vehicle().gasInput, 1) << "the pedal drives while held";

    showInterstitial();
    EXPECT_FALSE(obj("/Pedals/Gas")->GetComponent<TouchDriveButton>()->held());
    EXPECT_EQ(vehicle().gasInput, 0);
    seconds(1);
    EXPECT_EQ(vehicle().gasInput, 0) << "the finger still down does not press it again";
    mouse = {};
}

TEST_F(HudDrive, TheReadoutShowsSpeedGearAndRpmWhateverWritesThePedals) {
    openHud();
    EXPECT_EQ(text("/Hud/Speedometer/Gear"), "OFF") << "before the engine starts";
    EXPECT_EQ(text("/Hud/Speedometer/Rpm"), "0 rpm");
    startEngine();
    // The game's own writers (on-screen pedals, cruise control) set the
    // accelerator directly every frame.
    for (int i = 0; i < 300; ++i) {
        vehicle().gasInput = 1;
        frames(1);
    }
    ASSERT_GT(vehicle().speed, 10.0f);
    EXPECT_EQ(text("/Hud/Speedometer/Speed"), std::to_string(DriveReadout::speedKmh(vehicle())));
    EXPECT_EQ(text("/Hud/Speedometer/Gear"), "D" + std::to_string(vehicle().currentGear + 1));
    const int rpm = std::stoi(text("/Hud/Speedometer/Rpm"));
    EXPECT_NEAR(rpm, vehicle().engineRPM, 50);
    EXPECT_NEAR(obj("/Hud/Speedometer/Bar")->GetComponent<Image>()->fillAmount(),
                vehicle().engineRPM / vehicle().maxEngineRPM, 0.05);
    vehicle().NGear = true;
    frames(1);
    EXPECT_EQ(text("/Hud/Speedometer/Gear"), "N");
    EXPECT_TRUE(active("/Hud/GearLamp/D")) << "neutral leaves the lamp as it was";
    vehicle().NGear = false;
    // The wheels turn the engine past its top RPM (as at a shift, or rolling
    // downhill in a low gear: the engine lets its revs run 2 % over the top).
    // The readout shows the gauge's end, not past it.
    vehicle().maxEngineRPM = 50 * std::floor(vehicle().engineRPM * 0.9f / 50);
    for (int i = 0; i < 60; ++i) {
        vehicle().gasInput = 1;
        frames(1);
    }
    ASSERT_GT(vehicle().engineRPM, vehicle().maxEngineRPM) << "the set-up: the revs are past the gauge's end";
    EXPECT_EQ(std::stoi(text("/Hud/Speedometer/Rpm")), int(vehicle().maxEngineRPM));
    EXPECT_FLOAT_EQ(obj("/Hud/Speedometer/Bar")->GetComponent<Image>()->fillAmount(), 1.0f);
    vehicle().KillEngine();
    frames(1);
    EXPECT_EQ(text("/Hud/Speedometer/Gear"), "OFF");
}

TEST(HudGauge, TheRpmShownStaysOnTheGauge) {
    struct Case {
        const char* what;
        bool running;
        float rpm, top, shown;
    };
    const float nan = std::nanf("");
    const Case cases[] = {
        {"within the gauge", true, 1450, 2500, 1450},
        {"the 2 % overshoot at the top", true, 2550, 2500, 2500},
        {"engine off", false, 900, 2500, 0},
        {"not a number", true, nan, 2500, 0},
        {"below zero", true, -20, 2500, 0},
        {"no top given", true, 1800, 0, 1800},
        {"a top that is not a number", true, 1800, nan, 1800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VehicleController vc;
        vc.engineRunning = c.running;
        vc.engineRPM = c.rpm;
        vc.maxEngineRPM = c.top;
        EXPECT_EQ(DriveReadout::gaugeRpm(vc), c.shown);
    }
}

TEST_F(HudDrive, ADragOnTheOpenScreenTurnsTheCameraAndEndsTheHint) {
    openHud();
    gm->OrbitDegreesImageActive();
    frames(1);
    ASSERT_TRUE(gm->OrbitcameraImg->gameObject().activeSelf());
    ASSERT_FLOAT_EQ(camera().orbitYaw(), 0);

    drag({300, 100}, {300, 500});  // starts on the horn button: a tap there, not a look
    EXPECT_FLOAT_EQ(camera().orbitYaw(), 0);
    EXPECT_TRUE(gm->OrbitcameraImg->gameObject().activeSelf());

    drag({900, 500}, {1170, 500});  // a quarter of the screen's height to the right
    EXPECT_NEAR(camera().orbitYaw(), 270.0f / 1080.0f * 180.0f, 0.5f) << "a screen's height turns 180 degrees";
    EXPECT_FALSE(gm->OrbitcameraImg->gameObject().activeSelf()) << "the hint has been understood";
    EXPECT_FALSE(gm->IsInvoking("OrbitDegreesImageDisable"));

    const float before = camera().orbitPitch();
    drag({900, 700}, {900, 500});
    EXPECT_GT(camera().orbitPitch(), before) << "pulling the view down looks from higher up";
}

TEST_F(HudDrive, TheRightStickTurnsTheCameraInRealTime) {
    openHud();
    Input::state().setAxisOverride("LookX", 1);
    Time::setTimeScale(0);  // behind a paused clock too
    seconds(0.5f);
    Input::state().clearAxisOverride("LookX");
    EXPECT_NEAR(camera().orbitYaw(), 0.5f * 120.0f, 3.0f);
}

TEST_F(HudDrive, TheLookAroundEasesBackBehindTheTruckOnceLeftAloneWhileDriving) {
    openHud();
    VehicleCamera& cam = camera();
    cam.orbitReturnDelay = 1;
    cam.Orbit(90, 0);
    seconds(2);
    EXPECT_FLOAT_EQ(cam.orbitYaw(), 90) << "standing still, the view stays where the player put it";
    startEngine();
    for (int i = 0; i < 240; ++i) {
        vehicle().gasInput = 1;
        frames(1);
    }
    ASSERT_GT(vehicle().speed, 5.0f);
    EXPECT_LT(std::fabs(cam.orbitYaw()), 10.0f);

    const float left = cam.orbitYaw() + 90;
    cam.Orbit(90, 0);
    Time::setTimeScale(0);  // the pause page, the truck still rolling: the view stays as it was left
    seconds(cam.orbitReturnDelay + 2);
    EXPECT_NEAR(cam.orbitYaw(), left, 1e-3f);
}

TEST_F(HudDrive, TheEngineIsHeardFromItsStartToItsKillPitchedWithItsRevs) {
    openHud();
    AudioSource& idle = *obj("/EngineSound/Idle")->GetComponent<AudioSource>();
    AudioSource& drive = *obj("/EngineSound/Drive")->GetComponent<AudioSource>();
    frames(10);
    EXPECT_FALSE(idle.isPlaying()) << "silent before the engine starts";
    vehicle().StartEngine();
    frames(1);
    EXPECT_TRUE(idle.isPlaying()) << "the starter's crank is heard";
    EXPECT_TRUE(drive.isPlaying());
    seconds(1);
    ASSERT_TRUE(vehicle().engineRunning);
    const float idlePitch = drive.pitch;
    const float idleDriveVolume = drive.volume;
    for (int i = 0; i < 240; ++i) {
        vehicle().gasInput = 1;
        frames(1);
    }
    ASSERT_GT(vehicle().engineRPM, vehicle().minEngineRPM + 300) << "the revs really rose";
    EXPECT_GT(drive.pitch, idlePitch) << "the running loop's pitch rises with the revs";
    EXPECT_GT(drive.volume, idleDriveVolume) << "and it is louder under load";

    Time::setTimeScale(0);
    frames(2);
    EXPECT_TRUE(drive.isPaused()) << "held while game time stands still";
    Time::setTimeScale(1);
    frames(2);
    EXPECT_TRUE(drive.isPlaying());

    AudioListener::setVolume(0);
    frames(1);
    EXPECT_EQ(drive.audibleGain(), 0) << "the player's mute covers the engine";
    AudioListener::setVolume(1);

    vehicle().KillEngine();
    frames(1);
    EXPECT_FALSE(idle.isPlaying()) << "the kill stops it";
    EXPECT_FALSE(drive.isPlaying());
}

TEST_F(HudDrive, LosingFocusPausesThroughThePausePageAndHushesUntilItComesBack) {
    for (float choice : {1.0f, 0.0f}) {  // the player's sound on, then muted
        SCOPED_TRACE(choice);
        openHud();
        AudioListener::setVolume(choice);
        ASSERT_FALSE(active("/Canvas/Pause"));
        AppFocus::setFocused(false);
        EXPECT_EQ(AudioListener::effectiveVolume(), 0) << "silent at once";
        frames(1);
        EXPECT_TRUE(active("/Canvas/Pause"));
        EXPECT_EQ(Time::timeScale(), 0) << "time stops at once, not two seconds later";
        EXPECT_TRUE(log.containsLine("Window focus lost: game paused"));
        seconds(3);
        EXPECT_TRUE(active("/Canvas/Pause"));
        AppFocus::setFocused(true);
        frames(2);
        EXPECT_EQ(AudioListener::volume(), choice) << "the player's own choice is untouched";
        EXPECT_EQ(AudioListener::effectiveVolume(), choice) << "and is what plays again";
        EXPECT_EQ(Time::timeScale(), 0) << "the player resumes from the page, when ready";
        EXPECT_TRUE(active("/Canvas/Pause"));
        Time::setTimeScale(1);
        engine.unloadScene();
    }
}

}  // namespace
}  // namespace gametest
