/*
 * Writes a whole play scene as JSON text and runs it in a real engine at a fixed 1/60 s step. The
 * free functions build trucks and levels as strings, playSceneText joins them, and PlayScene::open
 * loads the result and hands its templates and roots to the engine. Objects refer to one another
 * by root path, by "./" child path or by "#" id, so a renamed object has to be renamed in each
 * reference and in the tests that look it up. Values that outlive a scene are set in SetUp, may be
 * changed by a test, and must be in place before open.
 */
#pragma once
// A small play scene for the game's tests: the controller with its HUD and
// pages, three inactive levels (spawn point, trigger volumes, a wheel
// outside the truck), the fuel manager, the wipers, a follow camera on a rig at
// height 30, a sound manager (optional) and three truck templates, each a
// box on four wheels with the trigger dispatcher and the rig.
//
// Scene loads go through a scene list of our own, so a finish or a fail can
// be seen to load its scene.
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
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleHooks.h"
#include "play/GameManager.h"
#include "play/LevelManager.h"
#include "play/PlayerManager.h"
#include "play/TruckCollisionManager.h"
#include "progress/GameEnums.h"
#include "truck/FuelManager.h"
#include "ui/Sound_Manager.h"

namespace gametest {

using namespace platform;
using namespace game;

// A truck template: chassis box, four wheels, outside body, cab interior,
// a mirror rig with two cameras.
inline std::string truckTemplate(int index) {
    // The index ends up in the id, which the controller's playerTrucks list refers to as "#truck0"
    // to "#truck2".
    const std::string n = std::to_string(index);
    std::string wheels;
    // The order matters: the first two corners are at z = 2 and the last two at z = -2, and the
    // loop lets only i < 2 steer. So Wheel0 at [-1, 0, 2] steers, Wheel2 at [-1, 0, -2] does not,
    // and both have power.
    const char* corners[4] = {"[-1, 0, 2]", "[1, 0, 2]", "[-1, 0, -2]", "[1, 0, -2]"};
    for (int i = 0; i < 4; ++i) {
        // Each wheel starts with its own comma because the list is appended after MirrorRig,
        // inside the same children array.
        wheels += std::string(R"(,{"name": "Wheel)") + std::to_string(i) + R"(", "position": )" + corners[i] +
                  R"(, "components": [{"type": "WheelCollider", "radius": 0.45, "suspensionDistance": 0.3},
                      {"type": "VehicleWheel", "canSteer": )" + (i < 2 ? "true" : "false") + R"(, "canPower": true}]})";
    }
    // The "./" references name children declared further down in this same text. The tank's 62
    // matches the maximum of both fuel sliders in playSceneText.
    return R"({"name": "Truck)" + n + R"(", "id": "truck)" + n + R"(", "tag": "Player", "components": [
        {"type": "Rigidbody", "mass": 3000},
        {"type": "VehicleController", "engineStartDelay": 0.5, "fuelTankCapacity": 62, "fuelTank": 62},
        {"type": "TruckCollisionManager"},
        {"type": "PlayerManager", "mirror": "./MirrorRig", "truckBody": "./Body", "truckDriverViewObj": "./Cab"}],
      "children": [
        {"name": "Chassis", "position": [0, 0.6, 0], "components": [{"type": "BoxCollider", "size": [2.4, 1, 6]}]},
        {"name": "Body"},
        {"name": "Cab", "active": false},
        {"name": "MirrorRig", "children": [
          {"name": "Left", "components": [{"type": "Camera"}]},
          {"name": "Right", "components": [{"type": "Camera"}]}]})" +
           wheels + "]}";
}

// A level object: spawn point, one trigger volume per tag used in the
// levels (each far from the others along x), and a wheel near the spawn
// point that lies outside the truck's hierarchy.
inline std::string levelObject(int number, float allowance) {
    const std::string n = std::to_string(number);
    // Levels 1, 2 and 3 spawn at x = 100, 200 and 300, and their headings of 30, 60 and 90 degrees
    // differ too, so a truck's pose tells which spawn point it took.
    const std::string spawnX = std::to_string(number * 100);
    std::string volumes;
    // The last tag differs from the first only in letter case. Each tag also becomes part of the
    // volume's name, which is what PlayScene::enter is given.
    const char* tags[] = {"PetrolPumptrigger", "RestaurantTrigger", "HotelTrigger", "PoliceCheckingTrigger",
                          "LoadNextMapTrigger", "ParkingPrompt", "FinishTrigger", "RainTrigger", "LevelFail",
                          "Untagged", "petrolpumptrigger"};
    int i = 0;
    for (const char* tag : tags) {
        // Level 1's volumes stand at x = 120, 140 and so on up to 320. At 6 wide and 20 apart they
        // never touch, and z = 200 keeps them well away from the spawn point at z = 0.
        volumes += std::string(R"(,{"name": "V_)") + tag + R"(", "tag": ")" + tag + R"(", "position": [)" +
                   std::to_string(number * 100 + 20 * (i + 1)) + R"(, 1, 200],
                   "components": [{"type": "BoxCollider", "isTrigger": true, "size": [6, 4, 4]}]})";
        ++i;
    }
    // Levels are written inactive; their volumes share x positions, for example x = 260 in both
    // level 1 and level 2, so two levels awake together would overlap.
    return R"({"name": "Level)" + n + R"(", "active": false, "components": [
        {"type": "LevelManager", "levelNum": )" + n + R"(, "levelTime": )" + std::to_string(allowance) +
           R"(, "truckSpawnPos": "./Spawn"}],
      "children": [
        {"name": "Spawn", "position": [)" + spawnX + R"(, 0.8, 0], "rotation": [0, )" + std::to_string(30 * number) + R"(, 0]},
        {"name": "Detached", "position": [)" + spawnX + R"(, 1, -5.5], "components": [{"type": "Rigidbody", "mass": 50}],
         "children": [{"name": "Box", "components": [{"type": "BoxCollider", "size": [1, 0.5, 1]}]},
                      {"name": "Wheel", "position": [0, -0.4, -1], "components": [
                        {"type": "WheelCollider", "radius": 0.45, "suspensionDistance": 0.3},
                        {"type": "VehicleWheel"}]}]})" +
           volumes + "]}";
}

struct SceneOptions {
    // When false, the whole Sounds object is left out, so the scene has no Sound_Manager component
    // at all.
    bool soundManager = true;
    // Written as the levelTime of all three levels alike.
    float allowance = 300;
    std::string extraObjects = {};  // more root objects, each followed by a comma
};

inline std::string playSceneText(const SceneOptions& o) {
    std::string s = R"({"objects": [)";
    // This block ends with its own comma, so the object list stays valid JSON with or without it.
    if (o.soundManager) {
        s += R"({"name": "Sounds", "components": [{"type": "Sound_Manager",
              "Sound_playarea": "./Playarea", "Sound_Button": "./Button", "horn_sound": "./Horn",
              "sound_Wipers": "./Wipers"}],
           "children": [
             {"name": "Playarea", "components": [{"type": "AudioSource", "clip": "audio/playarea_ambience_loop.wav", "loop": true, "playOnAwake": false}]},
             {"name": "Button", "components": [{"type": "AudioSource", "clip": "audio/button_click.wav", "playOnAwake": false}]},
             {"name": "Horn", "components": [{"type": "AudioSource", "clip": "audio/horn.wav", "playOnAwake": false}]},
             {"name": "Wipers", "components": [{"type": "AudioSource", "clip": "audio/wipers_loop.wav", "loop": true, "playOnAwake": false}]}]},)";
    }
    // The ground box is 2 high and centred at y = -1, which puts its top at y = 0, just under the
    // spawn height of 0.8. It reaches 1000 each way, beyond the farthest volume at x = 520.
    s += R"(
    {"name": "GameManager", "components": [{"type": "GameManager",
      "playerTrucks": ["#truck0", "#truck1", "#truck2"],
      "myLevels": ["/Level1", "/Level2", "/Level3"],
      "AutoAccelBtn": "/Canvas/AutoAccelBtn", "RemainingtimeObj": "/Canvas/RemainingTime",
      "NoFuelObj": "/Canvas/NoFuel", "restaurantObj": "/Canvas/Restaurant", "HotelObj": "/Canvas/Hotel",
      "policeCheckingObj": "/Canvas/Police", "loadingMapObj": "/Canvas/LoadingMap",
      "startEngineBtn": "/Canvas/StartEngineBtn", "ControlsObj": "/Canvas/Controls",
      "OrbitcameraImg": "/Canvas/OrbitHint", "DriverViewImg": "/Canvas/DriverView",
      "mirrorImageobj": "/Canvas/Mirror", "pausePage": "/Canvas/Pause", "timerText": "/Canvas/RemainingTime/Timer",
      "helpObj": "/Canvas/Help", "allHelpObj": "/Canvas/AllHelp", "startEngineHelpTxt": "/Canvas/StartEngineHelp",
      "prelFObj": "/Canvas/ContinueOffer", "rainEffect": "/RainEffect", "wipersObj": "/Wipers",
      "raining_FogColor": [0.4, 0.42, 0.45, 1], "raining_LightCOlor": [0.3, 0.3, 0.35, 1],
      "bgtreesMat_color": [0.2, 0.3, 0.2, 1]}]},
    {"name": "Canvas", "components": [{"type": "RectTransform"}], "children": [
      {"name": "AutoAccelBtn", "active": false},
      {"name": "RemainingTime", "active": false, "children": [
        {"name": "Timer", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "TIME"}]}]},
      {"name": "Controls", "active": false},
      {"name": "StartEngineBtn"},
      {"name": "StartEngineHelp"},
      {"name": "AllHelp", "active": false},
      {"name": "OrbitHint", "active": false, "components": [{"type": "RectTransform"}, {"type": "Image", "alpha": 0}], "children": [
        {"name": "Caption", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "Drag", "alpha": 0}]}]},
      {"name": "DriverView", "active": false, "components": [{"type": "RectTransform"}, {"type": "Image"}]},
      {"name": "Mirror", "active": false},
      {"name": "Pause", "active": false},
      {"name": "Help", "active": false},
      {"name": "ContinueOffer", "active": false},
      {"name": "LoadingMap", "active": false},
      {"name": "Restaurant", "active": false},
      {"name": "Hotel", "active": false},
      {"name": "Police", "active": false},
      {"name": "FuelGauge", "components": [{"type": "RectTransform"}, {"type": "Slider", "minValue": 0, "maxValue": 62, "value": 62}]},
      {"name": "NoFuel", "active": false, "children": [
        {"name": "Prompt", "children": [
          {"name": "Cost", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "$"}]}]},
        {"name": "Filling", "active": false, "children": [
          {"name": "Bar", "components": [{"type": "RectTransform"}, {"type": "Slider", "minValue": 0, "maxValue": 62, "value": 0}]},
          {"name": "Close", "active": false},
          {"name": "TankFull", "active": false, "components": [{"type": "RectTransform"}, {"type": "Text", "text": "Tank full"}]}]}]}]},
    {"name": "FuelManager", "components": [{"type": "FuelManager", "FullTankCost": 100,
      "fuelFillBar": "/Canvas/FuelGauge", "NoFuelObj": "/Canvas/NoFuel", "fuelPromptObj": "/Canvas/NoFuel/Prompt",
      "fuelFillingObj": "/Canvas/NoFuel/Filling", "FuelFillingImg": "/Canvas/NoFuel/Filling/Bar",
      "closeBtn": "/Canvas/NoFuel/Filling/Close", "fuelCostText": "/Canvas/NoFuel/Prompt/Cost",
      "tankFulltext": "/Canvas/NoFuel/Filling/TankFull"}]},
    {"name": "RainEffect", "active": false},
    {"name": "Wipers", "components": [{"type": "Animator", "enabled": false, "clipTargets": ["./Blade"],
      "clipAxis": [0, 0, 1], "clipAngle": 100, "clipPeriod": 1.2}], "children": [{"name": "Blade"}]},
    {"name": "Ground", "position": [0, -1, 0], "components": [{"type": "BoxCollider", "size": [2000, 2, 2000]}]},
    {"name": "FollowCam", "position": [0, 30, 0], "components": [{"type": "FollowPlayerCam"}]},
    )";
    // Goes between the camera's trailing comma and the first level, which is why an extra object
    // without its closing comma would break the parse.
    s += o.extraObjects;
    s += levelObject(1, o.allowance) + "," + levelObject(2, o.allowance) + "," + levelObject(3, o.allowance);
    // Trucks go under "templates" and not "objects", so the loader returns them apart from the
    // live roots.
    s += R"(], "templates": [)" + truckTemplate(0) + "," + truckTemplate(1) + "," + truckTemplate(2) + "]}";
    return s;
}

// Fixture for tests that play the scene. Most helpers go through gm or the loaded objects, so they
// may be used only after open has succeeded.
class PlayScene : public ::testing::Test {
protected:
    Engine engine;
    // Declared after the engine and therefore destroyed before it, so the capture is already gone
    // while the engine is torn down.
    LogCapture log;

    void SetUp() override {
        // The hooks are global and outlive a fixture, so they are cleared here as well as in
        // TearDown, in case another test left some behind.
        VehicleHooks::get().clear();
        LevelSelection::levelToLoad = 1;
        GameEnums::currentVehicleNum = 1;
        GameEnums::setHelp(1);
        // A fatal failure in here makes GoogleTest skip the test body.
        useOwnSceneList();
    }
    // Runs before the members are destroyed, so the hooks are dropped while the engine still
    // exists.
    void TearDown() override { VehicleHooks::get().clear(); }

    // Builds the scene (after the test has set the cross-scene values) and
    // runs its first frame, in which the controller starts.
    void open(const SceneOptions& o = {}) {
        LoadedTrees t = SceneLoader::loadText(playSceneText(o), "play.json");
        // A fatal assertion returns from open only, not from the calling test. The error text is
        // read only on failure, when there is one to read.
        ASSERT_TRUE(t.ok()) << t.errors.front();
        engine.setSceneName("play");
        // Ownership moves to the engine, templates first, so it already holds the trucks when the
        // roots go live.
        engine.adoptSceneTemplates(std::move(t.templates));
        engine.adoptLive(std::move(t.roots));
        gm = GameManager::instance.get();
        ASSERT_NE(gm, nullptr);
        // The scene text does not set these two materials, so they are assigned before the first
        // frame, in which the controller starts.
        gm->cloudy_skybox = std::make_shared<Material>(Color(0.5f, 0.5f, 0.55f), Material::Shader::SkyboxGradient);
        gm->bgTreesMat = std::make_shared<Material>(Color(0.1f, 0.6f, 0.1f));
        frames(1);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0f / 60.0f);
    }
    // Rounds to the nearest frame: 0.4 s gives 24 frames, while anything under half a frame, such
    // as 0.008 s, runs none.
    void seconds(float s) { frames(int(std::lround(s * 60))); }
    double now() const { return Engine::get().time().time; }

    GameObject* obj(const std::string& path) const {
        GameObject* g = engine.findByPath(path);
        // A missing path is reported but null is still returned, so callers that dereference the
        // result, such as active and enter, need a path that exists.
        EXPECT_NE(g, nullptr) << path;
        return g;
    }
    bool active(const std::string& path) const { return obj(path)->activeInHierarchy(); }
    // Looked up through gm on each call, so a reference taken earlier does not follow a later
    // change of truck.
    GameObject& truck() const { return *gm->myTruck; }
    Rigidbody& body() const { return *truck().GetComponent<Rigidbody>(); }
    VehicleController& vehicle() const { return *gm->myTruckController; }
    LevelManager& level() const { return *LevelManager::instance; }
    std::string timer() const { return gm->timerText->text; }

    // The truck meets a volume of the active level, as physics reports it.
    void enter(const std::string& volumeName, int levelNumber = 1) {
        GameObject* v = obj("/Level" + std::to_string(levelNumber) + "/" + volumeName);
        // Calls the handler directly, so the truck stays where it is and no matching exit is sent.
        // For example, enter("V_HotelTrigger", 2) uses /Level2/V_HotelTrigger.
        truck().GetComponent<TruckCollisionManager>()->OnTriggerEnter(*v->GetComponent<Collider>());
    }

    // Runs frames until `seconds` have passed and reports, for a condition,
    // when it first became true and when it last was (seconds from now;
    // -1 when never).
    struct Span {
        // Holds only the two ends, so a condition that lapsed in between looks the same as one
        // that held throughout.
        double from = -1, to = -1;
    };
    Span watch(float seconds, const std::function<bool()>& condition) {
        Span s;
        const double start = now();
        // The small tolerance keeps rounding in the summed frame times from adding a frame: for 1
        // s the loop stops after 60 frames even if the clock reads slightly less. It ends only if
        // the engine's clock advances.
        while (now() - start < seconds - 1e-4) {
            frames(1);
            // Checked after each frame, so the earliest possible start is about 0.017 s. A
            // condition true from frame 30 to frame 45 gives from = 0.5 and to = 0.75.
            if (condition()) {
                if (s.from < 0) s.from = now() - start;
                s.to = now() - start;
            }
        }
        return s;
    }

    // "0_LevelComplete" and "0_LevelFail" as tiny scenes of our own.
    void useOwnSceneList() { ASSERT_TRUE(testsupport::useStandInScenes("game-scenes", {"0_LevelComplete", "0_LevelFail"})); }

    // Null until open sets it, and it does not own the controller, so it must not be used once
    // that scene is gone.
    GameManager* gm = nullptr;
};

}  // namespace gametest
