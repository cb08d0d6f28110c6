/*
 * Drives the vehicle page around one shared index, carIndex, which picks the model, the price and
 * the ownership character together. Start brings the index into range and fills the page; Next and
 * Previous move the index, then refresh model, price and buttons. CarUnlockCheck rereads the saved
 * unlock string into vehicleBoughtString and BuyBtnClick works from that copy, so the check has to
 * run before a purchase. Select and Back put up the loading page and leave through a delayed call.
 */
#include "menus/CarSelectionHandler.h"

#include "ui/Toast.h"

#include "ads/GoogleAdMobController.h"
#include "menus/PageStep.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"
#include "progress/GameEnums.h"

namespace game {

using namespace platform;

// The quoted names are what scene data and delayed calls use to reach these members, so a renamed
// string has to be changed there too.
TRUCK_REGISTER(CarSelectionHandler) {
    r.field("carArray", &CarSelectionHandler::carArray);
    r.field("totalCoinsText", &CarSelectionHandler::totalCoinsText);
    r.field("nextBtn", &CarSelectionHandler::nextBtn);
    r.field("prevBtn", &CarSelectionHandler::prevBtn);
    r.field("carCostAry", &CarSelectionHandler::carCostAry);
    r.field("carCostText", &CarSelectionHandler::carCostText);
    r.field("selectBtn", &CarSelectionHandler::selectBtn);
    r.field("buyBtn", &CarSelectionHandler::buyBtn);
    r.field("loadingPage", &CarSelectionHandler::loadingPage);
    r.field("sceneToLoad", &CarSelectionHandler::sceneToLoad);
    r.field("RewardedCoins", &CarSelectionHandler::RewardedCoins);
    r.field("VideoPopUp", &CarSelectionHandler::VideoPopUp);
    r.method("NextBtnClicked", &CarSelectionHandler::NextBtnClicked);
    r.method("PrevBtnClicked", &CarSelectionHandler::PrevBtnClicked);
    r.method("BuyBtnClick", &CarSelectionHandler::BuyBtnClick);
    r.method("SelectBtnClicked", &CarSelectionHandler::SelectBtnClicked);
    r.method("BackBtnClicked", &CarSelectionHandler::BackBtnClicked);
    r.method("watchVideo", &CarSelectionHandler::watchVideo);
    r.method("YesWatchVideo", &CarSelectionHandler::YesWatchVideo);
    r.method("CancelWatchVideo", &CarSelectionHandler::CancelWatchVideo);
    r.method("UpdateCoinsText", &CarSelectionHandler::UpdateCoinsText);
    r.method("CarUnlockCheck", &CarSelectionHandler::CarUnlockCheck);
    r.method("CheckCarPurchased", &CarSelectionHandler::CheckCarPurchased);
    r.method("LoadLevelSelection", &CarSelectionHandler::LoadLevelSelection);
    r.method("LoadPlayarea", &CarSelectionHandler::LoadPlayarea);
    // Extra prices are allowed but missing ones are not, because ShowCarPrice looks up carCostAry
    // with an index that was only checked against carArray. Five vehicles with four prices is an
    // error; four vehicles with five prices is not.
    r.validate([](const CarSelectionHandler& c, ReadContext& ctx) {
        if (c.carCostAry.size() < c.carArray.size()) {
            ctx.errorAt("carCostAry", "has " + std::to_string(c.carCostAry.size()) + " prices for " +
                                          std::to_string(c.carArray.size()) + " vehicles");
        }
        if (c.carArray.size() > size_t(GameEnums::kVehicleSlots)) {
            ctx.errorAt("carArray", "has " + std::to_string(c.carArray.size()) + " vehicles; the unlock string has " +
                                        std::to_string(GameEnums::kVehicleSlots) + " places");
        }
    });
}

namespace {
// Gives null after one warning line when the run has no controller, so callers test the result and
// the page carries on without the ad. The argument only completes the warning text.
GoogleAdMobController* adController(const char* what) {
    GoogleAdMobController* ads = GoogleAdMobController::instance.get();
    if (!ads) Debug::LogWarning(std::string("CarSelectionHandler: no ad controller in this run; no ") + what);
    return ads;
}
}  // namespace

void CarSelectionHandler::Awake() { Instance = this; }

void CarSelectionHandler::Start() {
    // An index left over from a longer list (another build's scene data)
    // would show no vehicle at all.
    if (carIndex < 0 || size_t(carIndex) >= carArray.size()) {
        Debug::LogError("CarSelectionHandler: vehicle " + std::to_string(carIndex) + " is not on this page (" +
                        std::to_string(carArray.size()) + " vehicles); showing vehicle 0");
        carIndex = 0;
    }
    if (GoogleAdMobController* ads = adController("banner")) ads->RequestBannerAd();
    // Opened on a later truck (the one last selected), the way back to the
    // first ones must show too; Next shows it otherwise.
    if (carIndex > 0) runPageStep("CarSelectionHandler", "previous button", [&] { prevBtn->SetActive(true); });
    vehicleBoughtString = GameEnums::VehiclesUnlocked();
    runPageStep("CarSelectionHandler", "coin text", [&] { UpdateCoinsText(); });
    runPageStep("CarSelectionHandler", "ownership check", [&] { CarUnlockCheck(carIndex); });
    if (GameEnums::VehiclesUnlocked() == GameEnums::VehicleUnlockedRef) return;
    at(carArray, carIndex)->SetActive(true);
    ShowCarPrice();
}

// The argument is ignored: ownership is judged for carIndex, so a caller has to move carIndex
// first. Exactly one of the two buttons ends up active. With carIndex 2 and a string starting
// "101" the vehicle is owned and Select shows; with carIndex 1 Buy shows.
void CarSelectionHandler::CarUnlockCheck(int) {
    vehicleBoughtString = GameEnums::VehiclesUnlocked();
    const bool owned = GameEnums::isOwned(vehicleBoughtString, carIndex);
    Debug::Log(std::string(owned ? "array in carunlockcheck111111111111::" : "array in carunlockcheck2222222222222::") +
               vehicleBoughtString);
    selectBtn->SetActive(owned);
    buyBtn->SetActive(!owned);
}

void CarSelectionHandler::CheckCarPurchased(int _index) { CarUnlockCheck(_index); }

void CarSelectionHandler::UpdateCoinsText() { totalCoinsText->text = std::to_string(GameEnums::TotalCoins()); }

void CarSelectionHandler::ShowCarPrice() { carCostText->text = std::to_string(at(carCostAry, carIndex)); }

// Both indices are passed in because the callers have already moved carIndex by the time the old
// model has to be switched off.
void CarSelectionHandler::showModel(int from, int to) {
    at(carArray, from)->SetActive(false);
    at(carArray, to)->SetActive(true);
}

void CarSelectionHandler::NextBtnClicked() {
    // The size becomes an int before 1 is taken off, so an empty list gives -1 and the press
    // returns; an unsigned 0 - 1 would wrap to a huge number and let the index run on. With five
    // vehicles the press stops at index 4.
    if (carIndex >= int(carArray.size()) - 1) return;
    prevBtn->SetActive(true);
    ++carIndex;
    // carIndex is already the new value here: a step from 2 to 3 hides model 2 and shows model 3.
    showModel(carIndex - 1, carIndex);
    ShowCarPrice();
    CarUnlockCheck(carIndex);
}

void CarSelectionHandler::PrevBtnClicked() {
    // Stops at the first vehicle, which keeps the index from going negative before it is used on
    // the lists.
    if (carIndex <= 0) return;
    --carIndex;
    showModel(carIndex + 1, carIndex);
    ShowCarPrice();
    CarUnlockCheck(carIndex);
}

// Buys the vehicle on show, whatever argument the button passes. Every refusal returns before the
// first write, so a refused press leaves coins and ownership as they were.
void CarSelectionHandler::BuyBtnClick(int) {
    const int i = carIndex;
    // This has to come before the ownership test and the price lookup, since both use i as a
    // position.
    if (i < 0 || i >= GameEnums::kVehicleSlots || size_t(i) >= carCostAry.size()) {
        Debug::LogError("CarSelectionHandler: vehicle " + std::to_string(i) + " has no price or no place in the unlock string; nothing bought");
        return;
    }
    std::string chars = vehicleBoughtString;
    if (GameEnums::isOwned(chars, i)) {
        Debug::Log("CarSelectionHandler: vehicle " + std::to_string(i) + " is owned already; nothing bought");
        return;
    }
    const int price = carCostAry[size_t(i)];
    const int coins = GameEnums::TotalCoins();
    // An exact match is enough: 500 coins buy a truck that costs 500 and leave 0.
    if (price > coins) {
        // A press that does nothing leaves a player pressing again: say why.
        Toast::show("Not enough coins: this truck costs " + std::to_string(price) + ", you have " +
                    std::to_string(coins) + ". FREE COINS earns more.");
        return;
    }
    Debug::Log("temop char::" + std::to_string(i));
    chars = GameEnums::withOwned(chars, i);
    GameEnums::setLatestLevelUnlocked(i);
    GameEnums::setTotalCoins(coins - price);
    // Reads the total back from GameEnums, so it has to follow setTotalCoins or the page would go
    // on showing the sum from before the purchase.
    UpdateCoinsText();
    // Has to come before CarUnlockCheck below, which reloads the string from GameEnums; in the
    // other order the page would still offer Buy for the truck just bought.
    GameEnums::setVehiclesUnlocked(chars);
    Debug::Log("vehicle unlockd:::::" + chars);
    CarUnlockCheck(i);
    // The ad comes last, when the purchase is stored and the buttons already match it.
    if (GoogleAdMobController* ads = adController("interstitial")) ads->ShowInterstitialAd();
}

void CarSelectionHandler::watchVideo() { VideoPopUp->SetActive(true); }

void CarSelectionHandler::YesWatchVideo() {
    GameEnums::addTotalCoins(RewardedCoins);
    UpdateCoinsText();
    if (GoogleAdMobController* ads = adController("rewarded video")) ads->ShowRewardedAd();
    VideoPopUp->SetActive(false);
}

void CarSelectionHandler::CancelWatchVideo() { VideoPopUp->SetActive(false); }

void CarSelectionHandler::SelectBtnClicked() {
    if (!GameEnums::isOwned(carIndex)) {
        Debug::Log("CarSelectionHandler: vehicle " + std::to_string(carIndex) + " is not owned; buy it first");
        return;
    }
    GameEnums::currentVehicleNum = carIndex;
    loadingPage->SetActive(true);
    // The method is named by a string, so renaming LoadPlayarea means changing this text and its
    // r.method entry as well; the compiler does not connect them.
    Invoke("LoadPlayarea", kPlayDelay);
}

void CarSelectionHandler::BackBtnClicked() {
    carIndex = 0;
    loadingPage->SetActive(true);
    Invoke("LoadLevelSelection", kBackDelay);
}

void CarSelectionHandler::LoadLevelSelection() { SceneManager::LoadScene("0_LevelSelection"); }

void CarSelectionHandler::LoadPlayarea() { SceneManager::LoadScene(sceneToLoad); }

}  // namespace game
