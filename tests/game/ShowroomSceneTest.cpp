// The truck showroom as shipped: the main menu's GARAGE button leads to it,
// it opens on the first truck with the camera at that truck's point, the
// camera travels to the next truck's, and SELECT hands the truck on to the
// level map and the vehicle page. The truck in view has its card of figures,
// the same as the vehicle page's for that truck.
#include "MenuPageScene.h"

#include "menus/CarSelectionHandler.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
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

// BUY on a truck the coins do not cover says so on the message strip, with
// the price and the coins there are, and buys nothing; with coins enough it
// buys and says nothing.
TEST_F(ShowroomSceneTest, BuyWithTooFewCoinsSaysSoOnScreenAndChangesNothing) {
    struct Case {
        int coins, truck;
        bool bought;
    };
    for (const Case& k : {Case{0, 1, false}, Case{2999, 1, false}, Case{5999, 2, false}, Case{3000, 1, true}}) {
        SCOPED_TRACE(testing::Message() << k.coins << " coins, truck " << k.truck);
        freshProgress();
        GameEnums::setTotalCoins(k.coins);
        ASSERT_TRUE(SceneManager::LoadScene("0_Showroom"));
        frames(2);
        UpgradeHandler* room = UpgradeHandler::instance.get();
        ASSERT_NE(room, nullptr);
        for (int i = 0; i < k.truck; ++i) room->nextBtnClicked();
        seconds(1.3f);
        const int price = room->truckPrice[size_t(k.truck)];
        ASSERT_EQ(price > k.coins, !k.bought) << "the case's coins against the shipped price " << price;
        log.clear();
        comp<Button>("/Canvas/BuyBtn").onClick.Invoke();
        frames(1);
        EXPECT_EQ(active("/Canvas/Toast/Panel"), !k.bought);
        EXPECT_EQ(log.containsLine("show store here"), !k.bought);
        if (!k.bought) {
            EXPECT_EQ(text("/Canvas/Toast/Panel/Text"), "Not enough coins: " + std::to_string(price) + " needed, you have " +
                                                            std::to_string(k.coins) + ". Deliver loads to earn more.");
            EXPECT_EQ(GameEnums::TotalCoins(), k.coins);
            EXPECT_EQ(GameEnums::VehiclesUnlocked(), "100000000000000") << "no truck changes hands";
            EXPECT_EQ(text("/Canvas/TopBar/Coins/Amount"), std::to_string(k.coins));
            EXPECT_TRUE(active("/Canvas/BuyBtn"));
            EXPECT_FALSE(active("/Canvas/StorePage")) << "the store behaves as before: no page opens";
        } else {
            EXPECT_EQ(GameEnums::TotalCoins(), k.coins - price);
            EXPECT_TRUE(GameEnums::isOwned(k.truck));
            EXPECT_TRUE(active("/Canvas/SelectBtn"));
        }
        seconds(4.0f);
        EXPECT_FALSE(active("/Canvas/Toast/Panel")) << "the message goes by itself";
    }
}

// An owned truck's SELECT says it is owned (the first truck is every
// player's own), one truck on offer does not, and a truck just bought does.
TEST_F(ShowroomSceneTest, AnOwnedTruckSaysSoOnItsSelectButton) {
    GameEnums::setTotalCoins(3000);
    ASSERT_TRUE(SceneManager::LoadScene("0_Showroom"));
    frames(2);
    seconds(1.3f);
    UpgradeHandler* room = UpgradeHandler::instance.get();
    ASSERT_NE(room, nullptr);
    const auto saysOwned = [&] {
        return active("/Canvas/SelectBtn/Owned") && text("/Canvas/SelectBtn/Owned") == "OWNED" && !active("/Canvas/BuyBtn");
    };
    EXPECT_TRUE(saysOwned()) << "the first truck";
    // Both lines on one row each, inside the button, the letters of one clear
    // of the other's.
    const auto button = comp<RectTransform>("/Canvas/SelectBtn").worldCorners();
    std::vector<std::pair<float, float>> letters;  // lowest and highest glyph pixel of each line
    for (const char* line : {"/Canvas/SelectBtn/Owned", "/Canvas/SelectBtn/Label"}) {
        const TextLayoutResult drawn = comp<Text>(line).layoutNow();
        EXPECT_EQ(drawn.lines.size(), 1u) << line;
        ASSERT_FALSE(drawn.glyphs.empty()) << line;
        float lo = 1e9f, hi = -1e9f;
        for (const GlyphQuad& g : drawn.glyphs) {
            lo = std::min(lo, g.rect.y);
            hi = std::max(hi, g.rect.top());
        }
        EXPECT_GE(lo, button[0].y) << line << " inside the button";
        EXPECT_LE(hi, button[2].y) << line;
        letters.emplace_back(lo, hi);
    }
    EXPECT_LT(letters[1].second, letters[0].first) << "SELECT's letters under the OWNED line";

    room->nextBtnClicked();
    seconds(1.3f);
    EXPECT_FALSE(active("/Canvas/SelectBtn/Owned")) << "truck 1 is on offer";
    EXPECT_TRUE(active("/Canvas/BuyBtn"));
    comp<Button>("/Canvas/BuyBtn").onClick.Invoke();
    frames(1);
    EXPECT_TRUE(saysOwned()) << "truck 1 just bought";
}

}  // namespace
}  // namespace menutest
