// The HUD's hitch hint in the real play scene: shown from the start of the
// level until the trailer is hitched, then gone for the rest of the level.
#include <gtest/gtest.h>

#include "menus/LevelSelection.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/vehicle/VehicleHooks.h"
#include "play/GameManager.h"
#include "play/MiniMapController.h"
#include "progress/GameEnums.h"
#include "truck/TrailerTrigger.h"

using namespace platform;
using namespace game;

TEST(HitchHint, ShowsUntilTheTrailerIsHitchedAndThenStaysAway) {
    Engine engine;
    VehicleHooks::get().clear();
    MiniMapController::mapObjects->clear();
    LevelSelection::levelToLoad = 1;
    GameEnums::currentVehicleNum = 0;
    GameEnums::setHelp(1);
    ASSERT_TRUE(SceneManager::system().loadFileAsScene(dataPath("scenes/1_PlayArea.json"), "1_PlayArea"));
    for (int i = 0; i < 6; ++i) engine.frame(1.0f / 60.0f);
    GameObject* hint = engine.findByPath("/Canvas/HUD/HitchHint");
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->activeInHierarchy()) << "a level starts with the trailer waiting";
    TrailerTrigger* coupling = GameManager::instance->myTruck->GetComponent<TrailerTrigger>();
    ASSERT_NE(coupling, nullptr);
    coupling->trailerAttached = true;
    engine.frame(1.0f / 60.0f);
    EXPECT_FALSE(hint->activeSelf()) << "hitched: the hint goes";
    coupling->trailerAttached = false;  // a detached trailer does not bring the newcomer's hint back
    for (int i = 0; i < 3; ++i) engine.frame(1.0f / 60.0f);
    EXPECT_FALSE(hint->activeSelf());
    VehicleHooks::get().clear();
    MiniMapController::mapObjects->clear();
}
