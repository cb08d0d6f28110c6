// The vehicle selection page: what a fresh player sees, browsing, buying
// with enough and too few coins (the unlock string changed at exactly the
// bought place), the watch-video offer, Select handing the truck to the
// play scene and Back to the level map, each after its delay.
#include "MenuPageScene.h"

#include <climits>

#include "menus/CarSelectionHandler.h"

namespace menutest {
namespace {

constexpr int kPrices[] = {0, 300, 700, 1200};

// A page with four trucks, all hidden at first, as are Previous, the loading page and the video
// offer. Both texts start as "-", so a test can tell a text the page never wrote from one it set
// to 0. The last test looks for the price list by its exact spelling, so the two must change
// together.
std::string pageJson(const char* extra = "") {
    return std::string(R"({"name": "Page", "components": [{"type": "CarSelectionHandler",
        "carArray": ["/Cars/Car0", "/Cars/Car1", "/Cars/Car2", "/Cars/Car3"],
        "totalCoinsText": "/Canvas/Coins", "nextBtn": "/Canvas/Next", "prevBtn": "/Canvas/Prev",
        "carCostAry": [0, 300, 700, 1200], "carCostText": "/Canvas/Price",
        "selectBtn": "/Canvas/Select", "buyBtn": "/Canvas/Buy", "loadingPage": "/Canvas/Loading",
        "sceneToLoad": "1_PlayArea", "RewardedCoins": 100, "VideoPopUp": "/Canvas/Video")") + extra + R"(}]},
      {"name": "Cars", "children": [{"name": "Car0", "active": false}, {"name": "Car1", "active": false},
                                    {"name": "Car2", "active": false}, {"name": "Car3", "active": false}]},
      {"name": "Canvas", "components": [{"type": "RectTransform"}], "children": [
        {"name": "Coins", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "-"}]},
        {"name": "Price", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "-"}]},
        {"name": "Next"}, {"name": "Prev", "active": false}, {"name": "Select"}, {"name": "Buy"},
        {"name": "Loading", "active": false}, {"name": "Video", "active": false}]})";
}

class CarSelectionHandlerTest : public MenuPageScene {
protected:
    void SetUp() override {
        MenuPageScene::SetUp();
        // These are static and outlive both the scene and the test, so without a reset one test's
        // truck would be the next one's starting point.
        CarSelectionHandler::carIndex = 0;
        GameEnums::currentVehicleNum = 1;
    }
    // Looked up at each call, because several tests unload the scene and open it again; a
    // reference kept from before would point at a destroyed page.
    CarSelectionHandler& page() const { return comp<CarSelectionHandler>("/Page"); }
    // Which models show: one character per car, '#' shown.
    std::string models() const {
        std::string s;
        for (int i = 0; i < 4; ++i) s += active("/Cars/Car" + std::to_string(i)) ? '#' : '.';
        return s;
    }
    // Asks for one button shown and the other hidden, so a page with both or neither fails this
    // check and the next alike.
    bool selectShown() const { return active("/Canvas/Select") && !active("/Canvas/Buy"); }
    bool buyShown() const { return active("/Canvas/Buy") && !active("/Canvas/Select"); }
};

TEST_F(CarSelectionHandlerTest, AFreshPlayerSeesTheFirstTruckOwnedAndTheNextOneForSale) {
    open(pageJson());
    EXPECT_EQ(CarSelectionHandler::Instance.get(), &page());
    EXPECT_EQ(models(), "#...");
    EXPECT_TRUE(selectShown());
    EXPECT_FALSE(active("/Canvas/Prev")) << "nothing before the first truck";
    EXPECT_EQ(text("/Canvas/Coins"), "0");
    EXPECT_EQ(text("/Canvas/Price"), "0");
    EXPECT_TRUE(log.containsLine("Requesting Banner ad."));
    // The unlock string has one character for each vehicle, counted from 0, with '1' for owned:
    // here only the first truck is.
    EXPECT_TRUE(log.containsLine("array in carunlockcheck111111111111::100000000000000"));

    page().NextBtnClicked();
    EXPECT_EQ(models(), ".#..") << "the old model hidden, the new one shown";
    EXPECT_TRUE(buyShown());
    EXPECT_EQ(text("/Canvas/Price"), "300") << "the price at once";
    EXPECT_TRUE(active("/Canvas/Prev"));
    EXPECT_TRUE(log.containsLine("array in carunlockcheck2222222222222::100000000000000"));
}

TEST_F(CarSelectionHandlerTest, BrowsingStopsAtBothEnds) {
    open(pageJson());
    page().PrevBtnClicked();
    EXPECT_EQ(CarSelectionHandler::carIndex, 0);
    EXPECT_EQ(models(), "#...");
    // Six presses on a list of four trucks: the index has to stay at 3 and not wrap round to the
    // first.
    for (int i = 0; i < 6; ++i) page().NextBtnClicked();
    EXPECT_EQ(CarSelectionHandler::carIndex, 3);
    EXPECT_EQ(models(), "...#");
    EXPECT_EQ(text("/Canvas/Price"), "1200");
    for (int i = 0; i < 3; ++i) page().PrevBtnClicked();
    EXPECT_EQ(models(), "#...");
    EXPECT_TRUE(selectShown());
    EXPECT_TRUE(active("/Canvas/Prev")) << "Previous does not hide itself at the first truck";
}

TEST_F(CarSelectionHandlerTest, BuyingSpendsThePriceAndOwnsExactlyThatTruck) {
    struct Case {
        const char* name;
        int truck;
        int coins;
        const char* unlockBefore;
        bool bought;
        const char* unlockAfter;
        int coinsAfter;
    };
    // The truck's index is also its place in the unlock string. Truck 3 with 2000 coins costs
    // 1200, leaves 800 and turns the fourth character to '1'. The 'x' shows that the other
    // characters are copied as they are, and "1" that missing places are filled before the
    // purchase is marked.
    const Case cases[] = {
        {"exactly the price", 1, 300, "100000000000000", true, "110000000000000", 0},
        {"more than the price", 3, 2000, "100000000000000", true, "100100000000000", 800},
        {"one coin short", 2, 699, "100000000000000", false, "100000000000000", 699},
        {"owned already", 2, 5000, "101000000000000", false, "101000000000000", 5000},
        {"other places kept as found", 3, 1200, "1x1000000000001", true, "1x1100000000001", 0},
        {"a short string is filled with '0'", 3, 1200, "1", true, "100100000000000", 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        engine.unloadScene();
        // Coins, unlock string and truck index are all set before the page opens, since it reads
        // them as it starts; fresh progress first keeps the last case's purchase out of this one.
        freshProgress();
        GameEnums::setTotalCoins(k.coins);
        GameEnums::setVehiclesUnlocked(k.unlockBefore);
        GameEnums::setLatestLevelUnlocked(0);
        CarSelectionHandler::carIndex = k.truck;
        open(pageJson());
        // Cleared after opening, so the counts below hold only what the purchase itself logged.
        log.clear();
        page().BuyBtnClick(99);  // the argument is not used
        EXPECT_EQ(GameEnums::VehiclesUnlocked(), k.unlockAfter);
        EXPECT_EQ(GameEnums::TotalCoins(), k.coinsAfter);
        EXPECT_EQ(text("/Canvas/Coins"), std::to_string(k.coinsAfter));
        // A purchase stores the truck's index here; a refused one leaves the 0 set above.
        EXPECT_EQ(GameEnums::LatestLevelUnlocked(), k.bought ? k.truck : 0);
        EXPECT_EQ(log.count("temop char::"), k.bought ? 1 : 0);
        EXPECT_EQ(log.count("vehicle unlockd:::::"), k.bought ? 1 : 0);
        if (k.bought) {
            EXPECT_TRUE(selectShown()) << "Buy swapped for Select";
            EXPECT_TRUE(log.containsLine(std::string("vehicle unlockd:::::") + k.unlockAfter));
            EXPECT_TRUE(log.containsLine("Interstitial ad is not ready yet.")) << "an interstitial asked for";
        } else {
            EXPECT_FALSE(log.contains("Interstitial ad"));
        }
    }
}

TEST_F(CarSelectionHandlerTest, ABuyFromAPageWithoutAnAdControllerStillBuys) {
    GameEnums::setTotalCoins(300);
    CarSelectionHandler::carIndex = 1;
    // The last argument leaves the ad controller out of the scene. The purchase must go through
    // all the same, with only a log line in place of the interstitial.
    open(pageJson(), true, false);
    page().BuyBtnClick(0);
    EXPECT_EQ(GameEnums::VehiclesUnlocked(), "110000000000000");
    EXPECT_EQ(GameEnums::TotalCoins(), 0);
    EXPECT_TRUE(log.contains("no ad controller in this run; no interstitial"));
}

TEST_F(CarSelectionHandlerTest, WatchingAVideoGrantsTheCoinsAtThePress) {
    for (bool ads : {true, false}) {
        SCOPED_TRACE(ads ? "with the ad controller" : "without one");
        engine.unloadScene();
        freshProgress();
        GameEnums::setTotalCoins(50);
        open(pageJson(), true, ads);
        page().watchVideo();
        EXPECT_TRUE(active("/Canvas/Video"));
        // Cleared so that the ad line looked for below can only come from accepting the offer.
        log.clear();
        page().YesWatchVideo();
        // The 50 coins from before plus the page's RewardedCoins of 100.
        EXPECT_EQ(GameEnums::TotalCoins(), 150);
        EXPECT_EQ(text("/Canvas/Coins"), "150");
        EXPECT_FALSE(active("/Canvas/Video"));
        EXPECT_EQ(log.containsLine("Rewarded ad is not ready yet."), ads) << "no video loaded, the coins granted anyway";
        page().watchVideo();
        page().CancelWatchVideo();
        EXPECT_FALSE(active("/Canvas/Video"));
        EXPECT_EQ(GameEnums::TotalCoins(), 150) << "cancel grants nothing";
    }
}

TEST_F(CarSelectionHandlerTest, AVideoNearTheLargestBalanceHoldsItThereInsteadOfWrapping) {
    // Adding 100 would pass INT_MAX, 2147483647, by 53, so the balance has to stop at the limit.
    GameEnums::setTotalCoins(2147483600);
    open(pageJson(), true, false);
    page().YesWatchVideo();
    EXPECT_EQ(GameEnums::TotalCoins(), INT_MAX) << "it wrapped to -2147483596 before";
    EXPECT_EQ(text("/Canvas/Coins"), std::to_string(INT_MAX));
}

TEST_F(CarSelectionHandlerTest, SelectHandsTheTruckToThePlaySceneAndTheNextVisitOpensOnIt) {
    // Trucks 0 and 2 are owned, so the two presses of Next pass over truck 1, which is for sale,
    // and stop on one that Select accepts.
    GameEnums::setVehiclesUnlocked("101000000000000");
    open(pageJson());
    page().NextBtnClicked();
    page().NextBtnClicked();
    page().SelectBtnClicked();
    EXPECT_EQ(GameEnums::currentVehicleNum, 2);
    EXPECT_TRUE(active("/Canvas/Loading"));
    // The scene change can only be seen at a frame's end, so the time may be off by one frame.
    EXPECT_NEAR(secondsUntilScene("1_PlayArea"), 1.5, kFrame + 1e-4);

    // carIndex is static and not reset here, so it alone carries the choice over to the newly
    // loaded page.
    engine.unloadScene();
    open(pageJson());
    EXPECT_EQ(models(), "..#.") << "the page opens on the truck last selected";
    EXPECT_TRUE(active("/Canvas/Prev")) << "with the way back to the first trucks";
    EXPECT_TRUE(selectShown());
    EXPECT_EQ(text("/Canvas/Price"), "700");
}

TEST_F(CarSelectionHandlerTest, SelectRefusesATruckThatIsNotOwned) {
    open(pageJson());
    page().NextBtnClicked();
    page().SelectBtnClicked();
    EXPECT_EQ(GameEnums::currentVehicleNum, 1) << "unchanged";
    EXPECT_FALSE(active("/Canvas/Loading"));
    EXPECT_TRUE(log.contains("vehicle 1 is not owned; buy it first"));
    // A negative result means the scene was not asked for within the 2 s watched, which is longer
    // than the 1.5 s Select takes.
    EXPECT_LT(secondsUntilScene("1_PlayArea", 2), 0);
}

TEST_F(CarSelectionHandlerTest, BackResetsTheIndexAndLoadsTheLevelMapOneSecondLater) {
    // Truck 2 is not owned here; Back does not depend on that, and the index returns to 0 at once,
    // before the map loads.
    CarSelectionHandler::carIndex = 2;
    open(pageJson());
    page().BackBtnClicked();
    EXPECT_EQ(CarSelectionHandler::carIndex, 0);
    EXPECT_TRUE(active("/Canvas/Loading"));
    EXPECT_NEAR(secondsUntilScene("0_LevelSelection"), 1.0, kFrame + 1e-4);
}

TEST_F(CarSelectionHandlerTest, WithEveryTruckOwnedStartUpShowsNoModelAndNoPrice) {
    GameEnums::setVehiclesUnlocked(GameEnums::VehicleUnlockedRef);
    open(pageJson());
    EXPECT_EQ(models(), "....");
    // Still the "-" from the page's own text: start-up wrote no price at all, not even 0.
    EXPECT_EQ(text("/Canvas/Price"), "-");
    EXPECT_TRUE(selectShown());
    // The index was 0 although no model was shown, so Next goes to truck 1.
    page().NextBtnClicked();
    EXPECT_EQ(models(), ".#..") << "browsing still works";
    EXPECT_TRUE(selectShown());
}

TEST_F(CarSelectionHandlerTest, AnIndexPastTheListOpensOnTheFirstTruck) {
    // The page has indices 0 to 3. A static index can come from anywhere, so it is put back to 0
    // before it is used to pick a model.
    CarSelectionHandler::carIndex = 9;
    open(pageJson());
    EXPECT_EQ(CarSelectionHandler::carIndex, 0);
    EXPECT_EQ(models(), "#...");
    EXPECT_TRUE(log.contains("vehicle 9 is not on this page (4 vehicles); showing vehicle 0"));
}

TEST_F(CarSelectionHandlerTest, APriceListShorterThanTheTrucksIsALoadFault) {
    std::string json = pageJson();
    // 19 is the length of the list's text being replaced; the new list has two prices while the
    // page keeps four trucks.
    json.replace(json.find("[0, 300, 700, 1200]"), 19, "[0, 300]");
    const auto faults = loadFaults(json);
    // Exactly one fault, so the short list is reported once and not again for each truck without a
    // price.
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("CarSelectionHandler.carCostAry: has 2 prices for 4 vehicles"), std::string::npos) << faults[0];
}

}  // namespace
}  // namespace menutest
