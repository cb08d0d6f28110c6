/*
 * Writes a whole play scene as JSON text, loads it into a real engine and steps it frame by frame,
 * so tests can watch the game's own components over time. sceneJson() joins the pieces: the level
 * and canvas become live objects, while the truck is a template that the play-scene controller
 * places during the first frame. The pieces refer to each other by path, so renaming an object
 * means changing each path that names it. SetUp() resets the globals, then a test calls open()
 * before using any accessor, and from there moves time with frames(), seconds() or framesUntil().
 */
#pragma once
// A play scene for the truck systems, the roadside stops and the outcome
// pages: the play-scene controller places a truck that carries the rig, the
// trailer coupling, the driver figure in its cab and the camera points; the
// level holds the trailer with its wheels, lights and two crates, the guide
// arrow and coupling volumes; the canvas holds the damage meter and page,
// the autopilot button and panel, the gear images, an indicator lamp, the
// restaurant, hotel, police, pause and continue-offer pages.
//
// The sound manager's button source is disabled on purpose: every play of it
// then writes one warning line, so a test can count clicks.
//
// Scene loads go through a scene list of our own holding tiny stand-ins for
// the scenes the pages lead to.
#include "support/SceneLookup.h"
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "menus/LevelSelection.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleHooks.h"
#include "play/GameManager.h"
#include "play/LevelManager.h"
#include "progress/GameEnums.h"
#include "truck/TrailerTrigger.h"
#include "ui/Sound_Manager.h"

namespace trucksystems {

using namespace platform;
using namespace game;

// Builds the truck as raw JSON with two gaps, one for the hand targets and one for the wheels,
// which are generated because their entries repeat. A path starting with "./" is looked up from
// the object that carries the component, "../" from its parent and "/" from the scene root. The id
// "truck0" is what the controller's "#truck0" refers to, so the two must change together.
inline std::string truckTemplateJson() {
    std::string wheels;
    // Front pair first (z = 2), then the rear pair (z = -2); the loop relies on this order when it
    // decides which wheels steer.
    const char* corners[4] = {"[-1, 0, 2]", "[1, 0, 2]", "[-1, 0, -2]", "[1, 0, -2]"};
    for (int i = 0; i < 4; ++i) {
        // Each entry starts with a comma because the wheels are appended after the last fixed
        // child of the truck. For i = 0 this gives ,{"name": "Wheel0", "position": [-1, 0, 2], ...
        // with canSteer true; for i = 2 and 3 canSteer is false. All four are powered.
        wheels += std::string(R"(,{"name": "Wheel)") + std::to_string(i) + R"(", "position": )" + corners[i] +
                  R"(, "components": [{"type": "WheelCollider", "radius": 0.45, "suspensionDistance": 0.3},
                      {"type": "VehicleWheel", "canSteer": )" + (i < 2 ? "true" : "false") + R"(, "canPower": true}]})";
    }
    // Hand targets: R1/L1 live, 2..5 about the wheel; all under one parent
    // so their local poses share a frame.
    std::string targets;
    // The name is used twice: here it names the object, and the "hands" component below reaches it
    // as "../Targets/" plus that name. A point renamed in only one of the two places leaves that
    // reference pointing at nothing.
    const struct { const char* name; const char* pos; const char* rot; } points[] = {
        {"R1", "[0.25, 1.3, 0.6]", "[0, 0, 0]"},   {"R2", "[0.2, 1.45, 0.62]", "[10, 0, 20]"},
        {"R3", "[0.05, 1.5, 0.64]", "[0, 30, 40]"}, {"R4", "[0.2, 1.15, 0.6]", "[-10, 0, -20]"},
        {"R5", "[0.05, 1.1, 0.58]", "[0, -30, -40]"}, {"L1", "[-0.25, 1.3, 0.6]", "[0, 0, 0]"},
        {"L2", "[-0.2, 1.15, 0.62]", "[10, 0, -20]"}, {"L3", "[-0.05, 1.1, 0.64]", "[0, -30, 40]"},
        {"L4", "[-0.2, 1.45, 0.6]", "[-10, 0, 20]"}, {"L5", "[-0.05, 1.5, 0.58]", "[0, 30, -40]"},
        {"HintL", "[-0.5, 1.0, 0.2]", "[0, 0, 0]"},  {"HintR", "[0.5, 1.0, 0.2]", "[0, 0, 0]"},
    };
    // Unlike the wheels, these entries open their own array, so the first one must not be preceded
    // by a comma or the JSON would not parse.
    bool first = true;
    for (auto& p : points) {
        // The first entry comes out as {"name": "R1", "position": [0.25, 1.3, 0.6], "rotation":
        // [0, 0, 0]}, and the second as the same shape with a comma in front.
        targets += std::string(first ? "" : ",") + R"({"name": ")" + p.name + R"(", "position": )" + p.pos +
                   R"(, "rotation": )" + p.rot + "}";
        first = false;
    }
    // The trailer is reached by absolute paths because it belongs to the level, not to the truck.
    // The attach position leaves a gap between the two bodies: the chassis box is 6 long around z
    // = 0 and ends at -3, while the trailer's box is 5 long around z = -7 and begins at -4.5, so
    // 1.5 units stay free. Changing either size or the attach position changes that gap, and
    // overlapping boxes would push against each other once the trailer is alive. The cab starts
    // inactive, so the driver figure under it does too.
    return R"({"name": "Truck0", "id": "truck0", "tag": "Player", "components": [
        {"type": "Rigidbody", "mass": 3000},
        {"type": "VehicleController", "engineStartDelay": 0.5, "crashClips": ["audio/crash_1.wav", "audio/crash_2.wav"],
         "minimumCollisionForce": 5},
        {"type": "VehicleCameraConfig"},
        {"type": "PlayerManager", "mirror": "./MirrorRig", "truckBody": "./Body", "truckDriverViewObj": "./Cab",
         "trailerAttachPosition": [0, 0.3, -7]},
        {"type": "TrailerTrigger", "truckTrailer": "/Level1/Trailer", "wheelColliderObject": "/Level1/Trailer/Wheels",
         "trailerLightsObj": "/Level1/Trailer/Lights", "arrowObj": "/Level1/Arrow",
         "goodsToTransport": ["/Level1/Trailer/Cargo/Crate1", "/Level1/Trailer/Cargo/Crate2"]}],
      "children": [
        {"name": "Chassis", "position": [0, 0.6, 0], "components": [{"type": "BoxCollider", "size": [2.4, 1, 6]}]},
        {"name": "Body"},
        {"name": "Cab", "active": false, "children": [
          {"name": "SteeringWheel", "position": [0, 1.3, 0.65], "rotation": [-60, 0, 0]},
          {"name": "Targets", "position": [0, 0, 0.05], "rotation": [0, 10, 0], "children": [)" + targets + R"(]},
          {"name": "Driver", "components": [
            {"type": "Animator", "boolParameters": ["leftOpen", "rightOpen"],
             "leftUpperArm": "./LeftUpperArm", "leftLowerArm": "./LeftUpperArm/LeftLowerArm",
             "leftHand": "./LeftUpperArm/LeftLowerArm/LeftHand",
             "rightUpperArm": "./RightUpperArm", "rightLowerArm": "./RightUpperArm/RightLowerArm",
             "rightHand": "./RightUpperArm/RightLowerArm/RightHand"},
            {"type": "hands", "leftIkTarget": "../Targets/L1", "leftIkTarget2": "../Targets/L2",
             "leftIkTarget3": "../Targets/L3", "leftIkTarget4": "../Targets/L4", "leftIkTarget5": "../Targets/L5",
             "rightIkTarget": "../Targets/R1", "rightIkTarget2": "../Targets/R2", "rightIkTarget3": "../Targets/R3",
             "rightIkTarget4": "../Targets/R4", "rightIkTarget5": "../Targets/R5",
             "hintLeft": "../Targets/HintL", "hintRight": "../Targets/HintR", "Steeringobj": "../SteeringWheel"}],
           "children": [
            {"name": "LeftUpperArm", "position": [-0.3, 1.5, 0.1], "children": [
              {"name": "LeftLowerArm", "position": [0, -0.3, 0.1], "children": [
                {"name": "LeftHand", "position": [0, -0.05, 0.28]}]}]},
            {"name": "RightUpperArm", "position": [0.3, 1.5, 0.1], "children": [
              {"name": "RightLowerArm", "position": [0, -0.3, 0.1], "children": [
                {"name": "RightHand", "position": [0, -0.05, 0.28]}]}]}]}]},
        {"name": "MirrorRig", "children": [
          {"name": "Left", "components": [{"type": "Camera"}]},
          {"name": "Right", "components": [{"type": "Camera"}]}]},
        {"name": "HoodCamera", "position": [0, 2, 1.5]},
        {"name": "CamPosAfterTrailerAttached", "position": [0, 12, -30]},
        {"name": "CamPosForDriverView", "position": [-0.4, 2.1, 1.2], "rotation": [5, 0, 0]},
        {"name": "CamThirdPos", "position": [0, 6, -14], "rotation": [15, 0, 0]})" +
           wheels + "]}";
}

// The level starts inactive and is listed in the controller's myLevels; tests find its arrow
// active once open() is done. The coupling volumes stand at x = 40 to 70, well to the side of the
// spawn point at x = 0, so the truck does not touch one unless a test brings them together. Three
// of them carry the same word in different letter case and the fourth has no tag, which is what
// the exact-tag test needs.
inline std::string levelJson() {
    // The truck spawns at y = 0.8 with its wheels at its own height. Radius 0.45 plus suspension
    // 0.3 reaches 0.75 down, so it starts about 0.05 above the ground's top at y = 0 and settles
    // from there. The finish lies at z = 5000, beyond the ground, which ends at z = 1000, so it
    // exists for the level but is not reached in passing. The crates are kinematic and stay put on
    // the trailer until something frees them.
    return R"({"name": "Level1", "active": false, "components": [
        {"type": "LevelManager", "levelNum": 1, "levelTime": 300, "truckSpawnPos": "./Spawn"}],
      "children": [
        {"name": "Spawn", "position": [0, 0.8, 0]},
        {"name": "FarFinish", "position": [0, 2, 5000], "tag": "FinishTrigger",
         "components": [{"type": "BoxCollider", "isTrigger": true}]},
        {"name": "Trailer", "position": [0, 1, -14], "components": [
            {"type": "Rigidbody", "mass": 500}, {"type": "ConfigurableJoint"}, {"type": "TrailerController"}],
         "children": [
          {"name": "Box", "components": [{"type": "BoxCollider", "size": [2, 0.5, 5]}]},
          {"name": "Wheels", "children": [
            {"name": "AL", "position": [-1, -0.4, -1.5], "components": [{"type": "WheelCollider", "radius": 0.45, "suspensionDistance": 0.3}]},
            {"name": "AR", "position": [1, -0.4, -1.5], "components": [{"type": "WheelCollider", "radius": 0.45, "suspensionDistance": 0.3}]}]},
          {"name": "Lights"},
          {"name": "Cargo", "children": [
            {"name": "Crate1", "position": [0, 0.75, 1], "components": [
              {"type": "Rigidbody", "mass": 100, "isKinematic": true}, {"type": "BoxCollider", "size": [1, 1, 1]}]},
            {"name": "Crate2", "position": [0, 0.75, -1], "components": [
              {"type": "Rigidbody", "mass": 100, "isKinematic": true}, {"type": "BoxCollider", "size": [1, 1, 1]}]}]}]},
        {"name": "Arrow", "position": [0, 4, -10]},
        {"name": "CouplingVolume", "tag": "TrailerTrigger", "position": [40, 1, 0],
         "components": [{"type": "BoxCollider", "isTrigger": true, "size": [3, 3, 2]}]},
        {"name": "LowerCaseVolume", "tag": "trailertrigger", "position": [50, 1, 0],
         "components": [{"type": "BoxCollider", "isTrigger": true, "size": [3, 3, 2]}]},
        {"name": "UpperCaseVolume", "tag": "TRAILERTRIGGER", "position": [60, 1, 0],
         "components": [{"type": "BoxCollider", "isTrigger": true, "size": [3, 3, 2]}]},
        {"name": "UntaggedVolume", "position": [70, 1, 0],
         "components": [{"type": "BoxCollider", "isTrigger": true, "size": [3, 3, 2]}]},
        {"name": "Wall", "layer": 8, "position": [0, 1, 40], "components": [{"type": "BoxCollider", "size": [20, 4, 1]}]}]})";
}

// A stop page with a price, a progress part (bar and close button) and an
// offer part, for the restaurant and the hotel.
inline std::string restPageJson(const char* name, const std::string& component) {
    // The component text is pasted in as it is, and its relative paths must fit the children made
    // here: "./Prompt/Price", "./Progress/Bar" and "./Progress/Close". The page, its progress part
    // and the close button all start inactive, so a test that opens the page sees the prompt
    // first. The bar runs from 0 to 100 and starts empty.
    return std::string(R"({"name": ")") + name + R"(", "active": false, "components": [)" + component + R"(],
       "children": [
         {"name": "Prompt", "children": [{"name": "Price", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "$"}]}]},
         {"name": "Progress", "active": false, "children": [
           {"name": "Bar", "components": [{"type": "RectTransform"}, {"type": "Slider", "minValue": 0, "maxValue": 100, "value": 0}]},
           {"name": "Close", "active": false}]}]})";
}

// Returns one JSON object with two lists: "objects", which go live at once, and "templates", which
// holds the truck. The canvas paths given to the controller, the damage controller and the
// autopilot must match the names further down in the same text. The repair bar's maximum of 10
// equals totalDamage, so a full bar and full damage are the same number; keep them equal when
// changing either.
inline std::string sceneJson() {
    // The text is cut wherever a helper fills in a part, and the commas between canvas children
    // sit at the cuts: one ends the piece before the restaurant, one stands alone before the
    // hotel, and one opens the piece that holds the police page. When adding or removing a page
    // there, check that exactly one comma remains between neighbours. The tint starts inactive
    // with alpha 0, so a fade-in begins from clear.
    return std::string(R"({"objects": [
    {"name": "Sounds", "components": [{"type": "Sound_Manager",
      "Sound_playarea": "./Playarea", "Sound_Button": "./Button", "Sound_Fail": "./Fail", "indicator_sound": "./Indicator"}],
     "children": [
      {"name": "Playarea", "components": [{"type": "AudioSource", "clip": "audio/playarea_ambience_loop.wav", "loop": true, "playOnAwake": false}]},
      {"name": "Button", "components": [{"type": "AudioSource", "enabled": false, "clip": "audio/button_click.wav", "playOnAwake": false}]},
      {"name": "Fail", "components": [{"type": "AudioSource", "clip": "audio/level_fail.wav", "playOnAwake": false}]},
      {"name": "Indicator", "components": [{"type": "AudioSource", "clip": "audio/indicator_tick_loop.wav", "loop": true, "playOnAwake": false}]}]},
    {"name": "GameManager", "components": [{"type": "GameManager",
      "playerTrucks": ["#truck0"], "myLevels": ["/Level1"],
      "AutoAccelBtn": "/Canvas/AutoAccelBtn", "RemainingtimeObj": "/Canvas/RemainingTime",
      "restaurantObj": "/Canvas/Restaurant", "HotelObj": "/Canvas/Hotel", "policeCheckingObj": "/Canvas/Police",
      "startEngineBtn": "/Canvas/StartEngineBtn", "ControlsObj": "/Canvas/Controls",
      "DriverViewImg": "/Canvas/DriverView", "pausePage": "/Canvas/Pause",
      "timerText": "/Canvas/RemainingTime/Timer", "helpObj": "/Canvas/Help", "allHelpObj": "/Canvas/AllHelp",
      "startEngineHelpTxt": "/Canvas/StartEngineHelp", "prelFObj": "/Canvas/ContinueOffer", "tintBg": "/Canvas/Tint"}]},
    {"name": "VehicleCamera", "components": [{"type": "VehicleCamera", "useHoodCameraMode": true}],
     "children": [{"name": "Camera", "components": [{"type": "Camera"}]}]},
    {"name": "Canvas", "components": [{"type": "RectTransform"}], "children": [
      {"name": "Tint", "active": false, "components": [{"type": "RectTransform"}, {"type": "Image", "alpha": 0}]},
      {"name": "DriverView", "active": false, "components": [{"type": "RectTransform"}, {"type": "Image"}]},
      {"name": "RemainingTime", "active": false, "children": [
        {"name": "Timer", "components": [{"type": "RectTransform"}, {"type": "Text", "text": ""}]}]},
      {"name": "Controls", "active": false},
      {"name": "StartEngineBtn"},
      {"name": "StartEngineHelp"},
      {"name": "AllHelp", "active": false},
      {"name": "Help", "active": false},
      {"name": "DamageMeter", "components": [{"type": "RectTransform"}, {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 1}]},
      {"name": "Damage", "components": [{"type": "DamageController", "damageSlider": "/Canvas/DamageMeter",
        "damageRate": 3, "totalDamage": 10, "damageObj": "/Canvas/DamagePage",
        "damage_RepairingObj": "/Canvas/DamagePage/Repairing", "damage_PromptObj": "/Canvas/DamagePage/Prompt",
        "repairSlider": "/Canvas/DamagePage/Repairing/Bar", "OkayBtn": "/Canvas/DamagePage/Repairing/Okay"}]},
      {"name": "DamagePage", "active": false, "children": [
        {"name": "Prompt"},
        {"name": "Repairing", "active": false, "children": [
          {"name": "Bar", "components": [{"type": "RectTransform"}, {"type": "Slider", "minValue": 0, "maxValue": 10, "value": 0}]},
          {"name": "Okay", "active": false}]}]},
      {"name": "AutoAccelBtn", "active": false, "components": [
        {"type": "DashboardButton", "_buttonType": "AutoAcceleration"},
        {"type": "AutoAcceleration", "autoPilotBtnsObj": "/Canvas/AutoPilotPanel", "minimumSpeed": 60,
         "speedtext": "/Canvas/AutoPilotPanel/Speed", "AutoPilotBtn": "/Canvas/AutoPilotPanel/Toggle"}]},
      {"name": "AutoPilotPanel", "active": false, "children": [
        {"name": "Toggle", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]},
        {"name": "Speed", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "60\n KM/H"}]}]},
      {"name": "Headlights", "components": [{"type": "DashboardButton", "_buttonType": "Headlights"}]},
      {"name": "GearSlider", "components": [{"type": "DashboardButton", "_buttonType": "Gear", "gearDirection": 0}]},
      {"name": "Gear", "components": [{"type": "GearImage", "gearD": "./D", "gearR": "./R"}], "children": [
        {"name": "D", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
        {"name": "R", "active": false, "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},
      {"name": "Indicator", "active": false, "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "BlinkIndicators"}]},
      )") +
           restPageJson("Restaurant", R"({"type": "RestaurantManager", "foodCost": [50], "foodCosttext": "./Prompt/Price",
              "CloseBtn": "./Progress/Close", "EatingFoodObj": "./Progress", "foodFillBar": "./Progress/Bar", "foodPromptObj": "./Prompt"})") +
           "," +
           restPageJson("Hotel", R"({"type": "HotelManager", "hotelRoomCost": [50], "HotelRoomCosttext": "./Prompt/Price",
              "CloseBtn": "./Progress/Close", "HotelObj": "./Progress", "sleepFillBar": "./Progress/Bar", "HotelSleepPrompt": "./Prompt"})") +
           R"(,
      {"name": "Police", "active": false, "components": [{"type": "PoliceCheckManager", "policeCheckFillBar": "./Bar",
        "continueBtn": "./Continue", "policeCheckFine": 500}], "children": [
        {"name": "Bar", "components": [{"type": "RectTransform"}, {"type": "Slider", "minValue": 0, "maxValue": 100, "value": 0}]},
        {"name": "Continue", "active": false}]},
      {"name": "Pause", "active": false, "components": [{"type": "PausePage", "ObjToTween": ["./Panel", "./Buttons"]}], "children": [
        {"name": "Panel", "position": [200, 300, 0]},
        {"name": "Buttons", "position": [240, 100, 0]}]},
      {"name": "ContinueOffer", "active": false, "components": [{"type": "PreLevelFail", "fillanim": "./Fill"}], "children": [
        {"name": "Fill", "components": [{"type": "RectTransform"}, {"type": "Image", "fillMethod": "Radial360", "fillAmount": 1}]}]}]},
    {"name": "Ground", "position": [0, -1, 0], "components": [{"type": "BoxCollider", "size": [2000, 2, 2000]}]},
    )" + levelJson() + R"(], "templates": [)" + truckTemplateJson() + "]}";
}

// googletest makes a new fixture for every test, so the engine and the log start empty each time.
// The hooks, the level and vehicle choice, the help setting and the time scale live outside the
// fixture and survive it, which is why SetUp() and TearDown() deal with them.
class TruckSystemsScene : public ::testing::Test {
protected:
    Engine engine;
    LogCapture log;
    // Not owned; it points into the loaded scene. It is null until open() sets it, and after the
    // scene is unloaded it must not be used until open() has run again. truck() and everything
    // built on it depend on it.
    GameManager* gm = nullptr;

    static constexpr float kFrame = 1.0f / 60.0f;
    // Has to match the engine's warning letter for letter, including the object's path. Renaming
    // the button source, moving it or enabling it would make clicks() stay at 0.
    static constexpr const char* kClickLine = "Can not play a disabled audio source (/Sounds/Button)";

    // Runs before any scene exists, so the choices made here are already in place when open()
    // loads the controller. The scene holds one level, whose levelNum is 1, and one truck, hence
    // level 1 and vehicle 0.
    void SetUp() override {
        VehicleHooks::get().clear();
        LevelSelection::levelToLoad = 1;
        GameEnums::currentVehicleNum = 0;
        GameEnums::setHelp(1);
        useOwnSceneList();
    }
    // googletest calls this even when the test body stopped on a failed ASSERT, so a test that
    // stopped time cannot freeze the tests after it, and no hook is left behind.
    void TearDown() override {
        VehicleHooks::get().clear();
        Time::setTimeScale(1);
    }

    // Builds the scene and runs two frames: the controller places the
    // truck in the first, the truck's components start in the second.
    void open() {
        // The error text after << is only evaluated when the check fails, so errors.front() is not
        // called on an empty list.
        LoadedTrees t = SceneLoader::loadText(sceneJson(), "trucksystems.json");
        ASSERT_TRUE(t.ok()) << t.errors.front();
        engine.setSceneName("play");
        // The templates go in ahead of the live objects, because the controller among the latter
        // names the truck by its template id. Both parts are moved out, so t must not be read
        // after this.
        engine.adoptSceneTemplates(std::move(t.templates));
        engine.adoptLive(std::move(t.roots));
        // Taken before the first frame, so the controller must have registered itself while the
        // objects were being adopted.
        gm = GameManager::instance.get();
        ASSERT_NE(gm, nullptr);
        frames(2);
        // A fatal check can only stand in a function returning void, which is why open() hands
        // nothing back and leaves its result in gm.
        ASSERT_TRUE(gm->myTruck) << "the controller placed no truck";
        ASSERT_TRUE(TrailerTrigger::_instance);
        // Drops whatever loading and start-up wrote, so line counts and error counts in a test
        // begin at zero from here.
        log.clear();
    }

    // The step is fixed, not taken from the wall clock, so a test gives the same timings on a slow
    // machine. A larger dt can be passed to cover more time in fewer frames.
    void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) engine.frame(dt);
    }
    // Turns seconds into whole frames, 1.2 s into 72 for example. It rounds because the division
    // may land just below the whole number, and cutting it off would then lose a frame. Anything
    // under half a frame runs none.
    void seconds(float s) { frames(int(std::lround(s / kFrame))); }
    double now() { return engine.time().time; }

    GameObject& at(const std::string& path) const { return testsupport::objectAt(engine, path); }
    // Asks about the whole chain of parents, so an object that is switched on itself still counts
    // as inactive while its page or level is off.
    bool active(const std::string& path) const { return at(path).activeInHierarchy(); }
    template <class T> T& comp(const std::string& path) const { return testsupport::componentAt<T>(engine, path); }
    GameObject& truck() const { return *gm->myTruck; }
    // The path is relative to the truck, such as "CamThirdPos", so it holds wherever the
    // controller put the truck in the scene. A wrong name throws with that name in the message,
    // which fails the test with a clear cause instead of a null pointer.
    GameObject& truckPart(const std::string& rel) const {
        GameObject* g = truck().findChild(rel);
        if (!g) throw std::runtime_error("no truck part " + rel);
        return *g;
    }
    Rigidbody& truckBody() const { return *truck().GetComponent<Rigidbody>(); }
    VehicleController& vehicle() const { return *truck().GetComponent<VehicleController>(); }
    VehicleCamera& vehicleCamera() const { return comp<VehicleCamera>("/VehicleCamera"); }
    int clicks() const { return log.count(kClickLine); }
    std::string sceneName() const { return engine.scene().name; }

    // Frames until `condition` holds (at most `limit`); the frames taken, or -1.
    int framesUntil(const std::function<bool()>& condition, int limit, float dt = kFrame) {
        // The condition is tested after each frame and not before the first, so one that already
        // holds gives 1, not 0. With a limit of 0 no frame runs and the result is -1. Since -1 is
        // also less than any frame count, a caller checking only an upper bound would take a
        // timeout for success.
        for (int i = 1; i <= limit; ++i) {
            frames(1, dt);
            if (condition()) return i;
        }
        return -1;
    }

    // The pages lead to these scenes; tiny stand-ins of our own.
    void useOwnSceneList() { ASSERT_TRUE(testsupport::useStandInScenes("trucksystems-scenes", {"0_LevelFail", "0_MenuScene", "0_LevelSelection"})); }
};

}  // namespace trucksystems
