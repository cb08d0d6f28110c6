// The truck showroom as shipped: the main menu's GARAGE button leads to it,
// it opens on the first truck with the camera at that truck's point, the
// camera travels to the next truck's, and SELECT hands the truck on to the
// level map and the vehicle page. The truck in view has its card of figures,
// the same as the vehicle page's for that truck.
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
    frames(1);
    EXPECT_TRUE(active("/Canvas/BuyBtn"));
    EXPECT_EQ(text("/Canvas/BuyBtn/Price"), std::to_string(room->truckPrice[1])) << "BUY names this truck's price at once";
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

TEST_F(ShowroomSceneTest, TheTruckInViewHasTheVehiclePagesCardOfFigures) {
    // What the vehicle page says of each truck: name and figures.
    ASSERT_TRUE(SceneManager::LoadScene("0_Upgrade"));
    frames(2);
    const char* lines[] = {"Name", "Speed/Value", "Power/Value", "Weight/Value"};
    std::vector<std::vector<std::string>> page;
    for (size_t i = 0; i < at("/Vehicles").children().size(); ++i) {
        std::vector<std::string> card;
        for (const char* line : lines)
            card.push_back(text("/Vehicles/Truck" + std::to_string(i) + "/Card/Panel/" + line));
        page.push_back(card);
    }
    ASSERT_GE(page.size(), 8u);

    ASSERT_TRUE(SceneManager::LoadScene("0_Showroom"));
    frames(3);
    UpgradeHandler* room = UpgradeHandler::instance.get();
    ASSERT_NE(room, nullptr);
    ASSERT_EQ(size_t(room->totalTrucks), page.size());
    seconds(1.2f);
    for (size_t i = 0; i < page.size(); ++i) {
        SCOPED_TRACE("truck " + std::to_string(i));
        if (i > 0) {
            room->nextBtnClicked();
            seconds(0.5f);
            EXPECT_FALSE(active("/Canvas/Figures")) << "hidden with the rest while the camera travels";
            seconds(0.8f);
        }
        ASSERT_EQ(UpgradeHandler::truckIndex, int(i));
        for (size_t c = 0; c < page.size(); ++c)
            EXPECT_EQ(active("/Canvas/Figures/Card" + std::to_string(c)), c == i) << "card " << c;
        for (size_t l = 0; l < std::size(lines); ++l)
            EXPECT_EQ(text("/Canvas/Figures/Card" + std::to_string(i) + "/" + lines[l]), page[i][l]) << lines[l];
    }
    // Back along the row: the card follows the camera the other way too.
    room->PrevbtnClicked();
    seconds(1.3f);
    EXPECT_TRUE(active("/Canvas/Figures/Card" + std::to_string(page.size() - 2)));
    EXPECT_FALSE(active("/Canvas/Figures/Card" + std::to_string(page.size() - 1)));
}

}  // namespace
}  // namespace menutest
