// The truck showroom: the camera's travel from truck to truck (position
// linear, orientation eased, the newest point winning an overlap), the UI
// hidden while it travels, the price written at a move (and again half a second on),
// buying, Select storing the truck and loading the play scene, Back and the
// store page.
#include "MenuPageScene.h"

#include "menus/UpgradeHandler.h"
#include "platform/core/Math.h"

namespace menutest {
namespace {

// The lists hold three trucks, camera points and prices whatever the argument; it changes
// totalTrucks alone. With 2 the third truck exists but cannot be browsed to, and with 4 the lists
// are too short. The camera starts 50 units up, away from all three points, so finding it at P0
// proves that the opening travel ran.
std::string showroomJson(int totalTrucks = 3) {
    return R"({"name": "Showroom", "components": [{"type": "UpgradeHandler",
        "ObjToTween": ["/Canvas/Top", "/Canvas/Bottom"],
        "myTrucksAry": ["/Trucks/T0", "/Trucks/T1", "/Trucks/T2"],
        "myCamera": "/Camera", "cameraPos": ["/Points/P0", "/Points/P1", "/Points/P2"],
        "nextBtn": "/Canvas/Bottom/Next", "PrevBtn": "/Canvas/Bottom/Prev",
        "selectBtn": "/Canvas/Bottom/Select", "buyBtn": "/Canvas/Bottom/Buy",
        "truckPrice": [0, 400, 900], "truckPriceText": "/Canvas/Bottom/Price", "totalTrucks": )" +
           std::to_string(totalTrucks) + R"(,
        "totalCoinstext": "/Canvas/Top/Coins", "loadingPage": "/Canvas/Loading", "storePage": "/Canvas/Store",
        "sceneToLoad": "1_PlayArea"}]},
      {"name": "Camera", "position": [0, 50, 0]},
      {"name": "Points", "children": [
        {"name": "P0", "position": [0, 2, -8], "rotation": [10, 0, 0]},
        {"name": "P1", "position": [20, 2, -8], "rotation": [10, 30, 0]},
        {"name": "P2", "position": [40, 3, -8], "rotation": [20, 60, 0]}]},
      {"name": "Trucks", "children": [{"name": "T0", "active": false}, {"name": "T1", "active": false}, {"name": "T2", "active": false}]},
      {"name": "Canvas", "components": [{"type": "RectTransform"}], "children": [
        {"name": "Top", "components": [{"type": "RectTransform"}], "children": [
          {"name": "Coins", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "-"}]}]},
        {"name": "Bottom", "components": [{"type": "RectTransform"}], "children": [
          {"name": "Price", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "-"}]},
          {"name": "Next"}, {"name": "Prev"}, {"name": "Select"}, {"name": "Buy"}]},
        {"name": "Loading", "active": false}, {"name": "Store", "active": false}]})";
}

class UpgradeHandlerTest : public MenuPageScene {
protected:
    void SetUp() override {
        MenuPageScene::SetUp();
        // This is a static that outlives a test: the Select test leaves it at 2, and the refusal
        // test expects to find 1.
        GameEnums::currentVehicleNum = 1;
    }
    UpgradeHandler& room() const { return comp<UpgradeHandler>("/Showroom"); }
    Vec3 cameraAt() const { return at("/Camera").transform().position(); }
    Vec3 pointAt(int i) const { return at("/Points/P" + std::to_string(i)).transform().position(); }
    // The angle between two orientations is twice the arc cosine of their dot product: 0.9659
    // gives 30 degrees. The absolute value is needed because q and -q are the same rotation, and
    // the cap at 1 keeps rounding from turning the arc cosine into NaN.
    float angleToPoint(int i) const {
        const Quat a = at("/Camera").transform().rotation();
        const Quat b = at("/Points/P" + std::to_string(i)).transform().rotation();
        return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
    }
    bool uiShown() const { return active("/Canvas/Top") && active("/Canvas/Bottom"); }
    // Not the plain opposite of buyShown: with both buttons on, or both off, the two helpers are
    // false together. Tests therefore assert the one they expect to be true.
    bool selectShown() const { return active("/Canvas/Bottom/Select") && !active("/Canvas/Bottom/Buy"); }
    bool buyShown() const { return active("/Canvas/Bottom/Buy") && !active("/Canvas/Bottom/Select"); }
};

TEST_F(UpgradeHandlerTest, TheShowroomAlwaysOpensOnTheFirstTruck) {
    // The index is static and survives a scene change, so a leftover 2 is planted to show that
    // start-up resets it.
    UpgradeHandler::truckIndex = 2;
    GameEnums::setTotalCoins(75);
    open(showroomJson());
    EXPECT_EQ(UpgradeHandler::truckIndex, 0);
    EXPECT_EQ(UpgradeHandler::instance.get(), &room());
    EXPECT_TRUE(active("/Trucks/T0"));
    EXPECT_TRUE(selectShown());
    EXPECT_EQ(text("/Canvas/Top/Coins"), "75");
    EXPECT_TRUE(log.containsLine("truck index::0"));
    EXPECT_TRUE(log.containsLine("total coins::75"));
    // The ownership string has one digit per truck, fifteen in all; by default the first alone is
    // 1.
    EXPECT_TRUE(log.containsLine(
        "array in carunlockcheck111111111111::100000000000000truck brought index::100000000000000_index:0"));
    seconds(1.0f);
    EXPECT_NEAR(glm::length(cameraAt() - pointAt(0)), 0, 1e-3);
    EXPECT_EQ(text("/Canvas/Bottom/Price"), "0");
    EXPECT_FALSE(log.contains("Requesting")) << "the showroom makes no ad calls";
}

TEST_F(UpgradeHandlerTest, NextTravelsToTheNextTruckWithTheUiHiddenOnTheWay) {
    open(showroomJson());
    // Long enough for the opening travel to end, so the next move starts from rest at P0.
    seconds(1.2f);
    const Vec3 from = cameraAt();
    room().nextBtnClicked();
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(UpgradeHandler::truckIndex, 1);
    EXPECT_TRUE(active("/Trucks/T1"));
    EXPECT_TRUE(active("/Trucks/T0")) << "a truck visited stays where it stands";
    EXPECT_TRUE(buyShown()) << "the ownership check runs at once";
    EXPECT_EQ(text("/Canvas/Bottom/Price"), "400") << "the new truck's price from the press on, never the last one's";
    // The extra frame steps past the 0.1 s mark, so the check does not hang on which side of it a
    // frame lands.
    seconds(0.1f);
    frames(1);
    EXPECT_FALSE(uiShown()) << "hidden from 0.1 s";
    seconds(0.4f);
    EXPECT_EQ(text("/Canvas/Bottom/Price"), "400") << "and again by the delayed write";
    // Half-way along in position (linear), far more than half-way in
    // orientation (easeOutExpo).
    const Vec3 mid = (from + pointAt(1)) * 0.5f;
    // P0 and P1 are 20 units apart, so the tolerance of 0.5 is 2.5 % of the way. It absorbs the
    // extra frame stepped above.
    EXPECT_NEAR(glm::length(cameraAt() - mid), 0, 0.5f);
    // At half time easeOutExpo has 2^-5, or 1/32, of the turn left: of the 30 degrees between P0
    // and P1 that is about 0.94. A linear turn would still be 15 degrees off.
    EXPECT_LT(angleToPoint(1), 2.0f);
    seconds(0.55f);
    EXPECT_NEAR(glm::length(cameraAt() - pointAt(1)), 0, 1e-3);
    EXPECT_LT(angleToPoint(1), 0.1f);
    EXPECT_FALSE(uiShown()) << "still hidden at 1.05 s";
    seconds(0.12f);
    EXPECT_TRUE(uiShown()) << "back from 1.15 s";
}

TEST_F(UpgradeHandlerTest, AMoveAskedForDuringAMoveEndsAtTheNewestPoint) {
    GameEnums::setVehiclesUnlocked("111000000000000");
    open(showroomJson());
    // Pressed straight after opening, so this move already overlaps the opening travel. The
    // presses come at 0, 0.4 and 0.8 s and take the index to 1, 2 and back to 1.
    room().nextBtnClicked();
    seconds(0.4f);
    room().nextBtnClicked();
    seconds(0.4f);
    room().PrevbtnClicked();
    seconds(1.0f);
    // This is 1.8 s after the first press. On their own the first two moves would have brought the
    // widgets back at 1.15 and 1.55 s, so their returns must not take effect once a newer move has
    // begun.
    EXPECT_FALSE(uiShown()) << "the widgets wait for the newest move";
    seconds(0.2f);
    EXPECT_EQ(UpgradeHandler::truckIndex, 1);
    EXPECT_NEAR(glm::length(cameraAt() - pointAt(1)), 0, 1e-3);
    EXPECT_LT(angleToPoint(1), 0.1f);
    // The second move's delayed price write falls due at about 0.9 s, after the last press at 0.8
    // s; the text must still end on truck 1's price and not on 900.
    EXPECT_EQ(text("/Canvas/Bottom/Price"), "400");
    EXPECT_TRUE(uiShown());
}

TEST_F(UpgradeHandlerTest, BrowsingStopsAtBothEndsWithOnlyTheClick) {
    open(showroomJson(2));
    room().PrevbtnClicked();
    EXPECT_EQ(UpgradeHandler::truckIndex, 0);
    room().nextBtnClicked();
    seconds(1.3f);
    // Clearing the log also restarts the click count, so the 1 expected below is the refused press
    // alone.
    log.clear();
    room().nextBtnClicked();
    EXPECT_EQ(UpgradeHandler::truckIndex, 1) << "totalTrucks bounds Next, not the list";
    EXPECT_EQ(clicks(), 1);
    EXPECT_FALSE(log.contains("truck index::"));
    // A real move would have hidden the widgets from 0.1 s on, so finding them shown at 0.3 s
    // proves that no travel started.
    seconds(0.3f);
    EXPECT_TRUE(uiShown());
}

TEST_F(UpgradeHandlerTest, PreviousOntoTheFirstTruckShowsSelectWhateverTheStringSays) {
    GameEnums::setVehiclesUnlocked("000000000000000");
    open(showroomJson());
    // With an all-zero string, start-up offers Buy even on the first truck. The Select seen at the
    // end therefore comes from the Previous press and not from the ownership check.
    EXPECT_TRUE(buyShown());
    room().nextBtnClicked();
    room().PrevbtnClicked();
    EXPECT_TRUE(log.containsLine("truckindexonprev clicked::0"));
    EXPECT_TRUE(selectShown());
}

TEST_F(UpgradeHandlerTest, BuyingSpendsThePriceOrSaysTheStoreIsNeeded) {
    struct Case {
        const char* name;
        int coins;
        bool bought;
    };
    // Both cases buy truck 2, priced 900: 900 coins leave 0 and the truck is owned, while 899
    // leave the coins and the ownership string as they were.
    for (const Case& k : {Case{"exactly the price", 900, true}, Case{"one coin short", 899, false}}) {
        SCOPED_TRACE(k.name);
        // The old scene goes and progress is reset before the coins are set; otherwise the second
        // case would start with the truck bought in the first.
        engine.unloadScene();
        freshProgress();
        GameEnums::setTotalCoins(k.coins);
        open(showroomJson());
        room().nextBtnClicked();
        room().nextBtnClicked();
        // Cleared after browsing, so the lines and errors counted below belong to the purchase
        // alone.
        log.clear();
        room().BuyBtnClick(-5);  // the argument is not used
        // Buying turns the digit at the truck's index to 1: index 2 is the third digit.
        EXPECT_EQ(GameEnums::VehiclesUnlocked(), k.bought ? "101000000000000" : "100000000000000");
        EXPECT_EQ(GameEnums::TotalCoins(), k.bought ? 0 : k.coins);
        EXPECT_EQ(log.containsLine("show store here"), !k.bought);
        EXPECT_EQ(log.contains("Not enough coins: 900 needed, you have 899."), !k.bought) << "the message names the price and the coins";
        // A purchase stores the truck's index here, so 2 is the truck just bought and not a count.
        EXPECT_EQ(GameEnums::LatestLevelUnlocked(), k.bought ? 2 : 0);
        // A successful purchase writes one line at error level and a refusal none, so the count of
        // 1 belongs to the good case.
        EXPECT_EQ(log.errorCount(), k.bought ? 1 : 0);
        if (k.bought) {
            EXPECT_TRUE(log.containsLine("Latest car unlocked at buying::2"));
            EXPECT_TRUE(log.containsLine("vehicle unlockd:::::101000000000000"));
            EXPECT_TRUE(selectShown());
            EXPECT_EQ(text("/Canvas/Top/Coins"), "0");
        } else {
            EXPECT_TRUE(buyShown());
        }
        EXPECT_FALSE(active("/Canvas/Store")) << "no page opens";
    }
}

TEST_F(UpgradeHandlerTest, SelectStoresTheTruckAndLoadsThePlaySceneAfterOneAndAHalfSeconds) {
    // Truck 1 is left unowned on purpose: browsing passes over it to truck 2, as ownership matters
    // to Select and not to Next.
    GameEnums::setVehiclesUnlocked("101000000000000");
    open(showroomJson());
    room().nextBtnClicked();
    room().nextBtnClicked();
    room().SelectBtnClicked();
    EXPECT_EQ(GameEnums::selectedTruck(), 2);
    EXPECT_EQ(GameEnums::currentVehicleNum, 2) << "the truck picked here is the one driven";
    EXPECT_TRUE(active("/Canvas/Loading"));
    // The load happens on a frame, so it may be up to one frame off the nominal delay; the small
    // extra term covers rounding.
    EXPECT_NEAR(secondsUntilScene("1_PlayArea"), 1.5, kFrame + 1e-4);
}

TEST_F(UpgradeHandlerTest, SelectRefusesATruckNotOwned) {
    open(showroomJson());
    // Truck 1 is 0 in the default ownership string, so Select must leave the loading page closed.
    room().nextBtnClicked();
    room().SelectBtnClicked();
    EXPECT_EQ(GameEnums::selectedTruck(), 1) << "still the default";
    EXPECT_EQ(GameEnums::currentVehicleNum, 1);
    EXPECT_FALSE(active("/Canvas/Loading"));
}

TEST_F(UpgradeHandlerTest, BackLoadsTheMenuTwoSecondsLaterAndTheStorePageOpensAndCloses) {
    open(showroomJson());
    room().StoreBtnClicked();
    EXPECT_TRUE(active("/Canvas/Store"));
    room().Store_BackBtnClicked();
    EXPECT_FALSE(active("/Canvas/Store"));
    room().Upgrade_BackBtnClicked();
    // One click for each press: opening the store, closing it, and Back.
    EXPECT_EQ(clicks(), 3);
    EXPECT_TRUE(active("/Canvas/Loading"));
    EXPECT_NEAR(secondsUntilScene("0_MenuScene"), 2.0, kFrame + 1e-4);
}

TEST_F(UpgradeHandlerTest, MoreTrucksThanPlacesIsALoadFault) {
    // Each of the three lists is checked against totalTrucks by itself, so one wrong count gives
    // three faults.
    const auto faults = loadFaults(showroomJson(4));
    ASSERT_EQ(faults.size(), 3u);
    for (const char* field : {"myTrucksAry", "cameraPos", "truckPrice"}) {
        bool named = false;
        // The whole list is searched for each field, so the order in which the faults are reported
        // does not matter. With exactly three faults and three fields found, each field has one.
        for (const auto& f : faults) named |= f.find(std::string("UpgradeHandler.") + field + ": has 3 entries for totalTrucks 4") != std::string::npos;
        EXPECT_TRUE(named) << field;
    }
}

}  // namespace
}  // namespace menutest
