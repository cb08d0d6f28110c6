// The truck showroom as shipped: the main menu's GARAGE button leads to it,
// it opens on the first truck with the camera at that truck's point, the
// camera travels to the next truck's, and SELECT hands the truck on to the
// level map and the vehicle page.
#include "MenuPageScene.h"

#include "menus/CarSelectionHandler.h"
#include "platform/ui/Button.h"
#include "menus/UpgradeHandler.h"
#include "platform/scene/Resources.h"
#include "progress/GameEnums.h"

namespace menutest {
namespace {

class ShowroomSceneTest : public MenuPageScene {
protected:
    void SetUp() override {
        MenuPageScene::SetUp();
        ASSERT_TRUE(SceneManager::system().loadSceneList(dataPath("scenes/scenes.json")));
        CarSelectionHandler::carIndex = 0;
        GameEnums::currentVehicleNum = 1;
    }
    void TearDown() override {
        CarSelectionHandler::carIndex = 0;
        GameEnums::currentVehicleNum = 1;
        MenuPageScene::TearDown();
    }
    float cameraDistanceTo(const std::string& point) const {
        return glm::distance(at("/MainCamera").transform().position(), at(point).transform().position());
    }
};

TEST_F(ShowroomSceneTest, TheMenusGarageLeadsToTheShowroomWhoseCameraTravelsFromTruckToTruck) {
    ASSERT_TRUE(SceneManager::LoadScene("0_MenuScene"));
    frames(3);
    ASSERT_EQ(sceneName(), "0_MenuScene");
    comp<Button>("/Canvas/MenuPage/Icons/GarageBtn").onClick.Invoke();
    EXPECT_TRUE(active("/Canvas/LoadingPage"));
    EXPECT_NEAR(secondsUntilScene("0_Showroom"), 3.0, kFrame + 1e-4);
    log.clear();
    frames(3);
    EXPECT_EQ(log.errorCount(), 0);

    UpgradeHandler* room = UpgradeHandler::instance.get();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(UpgradeHandler::truckIndex, 0);
    EXPECT_TRUE(active("/Canvas/SelectBtn")) << "truck 0 is owned";
    EXPECT_FALSE(active("/Canvas/BuyBtn"));
    seconds(1.1f);
    EXPECT_LT(cameraDistanceTo("/CameraPoints/Cam0"), 0.01f);

    room->nextBtnClicked();
    seconds(0.5f);
    EXPECT_FALSE(active("/Canvas/TopBar")) << "the UI hides while the camera travels";
    seconds(0.7f);
    EXPECT_LT(cameraDistanceTo("/CameraPoints/Cam1"), 0.01f);
    EXPECT_TRUE(active("/Canvas/TopBar"));
    EXPECT_TRUE(active("/Canvas/BuyBtn")) << "truck 1 is for sale";
    EXPECT_EQ(text("/Canvas/BuyBtn/Price"), std::to_string(room->truckPrice[1]));

    room->PrevbtnClicked();
    seconds(1.3f);
    room->SelectBtnClicked();
    EXPECT_NEAR(secondsUntilScene("0_LevelSelection"), 1.5, kFrame + 1e-4);
    EXPECT_EQ(GameEnums::selectedTruck(), 0);
    EXPECT_EQ(GameEnums::currentVehicleNum, 0) << "the play scene will spawn the truck chosen";
    EXPECT_EQ(CarSelectionHandler::carIndex, 0) << "and the vehicle page opens on it";
}

}  // namespace
}  // namespace menutest
