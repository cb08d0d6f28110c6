// The shipped menu scenes load from the real scene list and start clean: the
// level map with its locks and the tutorial for a new player, the truck page
// with one entry per truck the play scene can spawn.
#include "MenuPageScene.h"

#include <nlohmann/json.hpp>

#include "menus/CarSelectionHandler.h"
#include "menus/LevelSelection.h"
#include "platform/scene/Resources.h"

namespace menutest {
namespace {

class MenuScenesLoadTest : public MenuPageScene {
protected:
    void SetUp() override {
        MenuPageScene::SetUp();
        ASSERT_TRUE(SceneManager::system().loadSceneList(dataPath("scenes/scenes.json")));
        CarSelectionHandler::carIndex = 0;
    }
    void loadScene(const std::string& name) {
        log.clear();
        ASSERT_TRUE(SceneManager::LoadScene(name)) << name;
        frames(3);
        ASSERT_EQ(sceneName(), name);
        EXPECT_EQ(log.errorCount(), 0) << "errors while " << name << " started";
    }
    // The truck templates of the play scene, read from its file.
    static size_t playSceneTrucks() {
        std::ifstream in(dataPath("scenes/1_PlayArea.json"));
        const nlohmann::json scene = nlohmann::json::parse(in, nullptr, true, true);
        for (const auto& o : scene["objects"]) {
            for (const auto& c : o.value("components", nlohmann::json::array())) {
                if (c["type"] == "GameManager") return c["playerTrucks"].size();
            }
        }
        return 0;
    }
};

TEST_F(MenuScenesLoadTest, TheLevelMapStartsWithItsLocksCoinsAndTheTutorial) {
    GameEnums::setTotalCoins(1234);
    GameEnums::setLevelsUnlocked(3);
    loadScene("0_LevelSelection");
    LevelSelection* page = LevelSelection::instance.get();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->TotalLevelNo, GameEnums::LevelsUnlockedRef) << "one icon per level of the game";
    EXPECT_EQ(page->levelLockImages.size(), size_t(page->TotalLevelNo));
    ASSERT_EQ(page->comingSoonImages.size(), size_t(page->TotalLevelNo));
    // Padlocks from level 4 on, up to the last level the play scene has;
    // past it the coming-soon covers.
    for (int i = 0; i < page->TotalLevelNo; ++i) {
        const bool inGame = i < page->availableLevels;
        EXPECT_EQ(page->levelLockImages[size_t(i)]->activeSelf(), i >= 3 && inGame) << i;
        EXPECT_EQ(page->comingSoonImages[size_t(i)]->activeSelf(), !inGame) << i;
    }
    EXPECT_EQ(text("/Canvas/TopBar/CoinBadge/Coins"), "1234");
    EXPECT_TRUE(active("/Canvas/Tutorial/Picture0"));
    EXPECT_TRUE(active("/Canvas/Tutorial/ContinueBtn"));
    EXPECT_FALSE(active("/Canvas/LoadingPage"));
}

TEST_F(MenuScenesLoadTest, TheTruckPageListsEveryTruckThePlaySceneCanSpawn) {
    loadScene("0_Upgrade");
    CarSelectionHandler* page = CarSelectionHandler::Instance.get();
    ASSERT_NE(page, nullptr);
    const size_t trucks = playSceneTrucks();
    ASSERT_GT(trucks, 0u);
    EXPECT_EQ(page->carArray.size(), trucks);
    EXPECT_EQ(page->carCostAry.size(), trucks);
    EXPECT_EQ(page->carCostAry[0], 0) << "the truck every player owns costs nothing";
    EXPECT_EQ(page->sceneToLoad, "1_PlayArea");
    EXPECT_TRUE(page->carArray[0]->activeSelf());
    for (size_t i = 1; i < trucks; ++i) EXPECT_FALSE(page->carArray[i]->activeSelf()) << i;
    EXPECT_TRUE(active("/Canvas/SelectBtn"));
    EXPECT_FALSE(active("/Canvas/BuyBtn"));
}

}  // namespace
}  // namespace menutest
