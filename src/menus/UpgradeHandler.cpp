/*
 * Runs the showroom around one shared number, truckIndex, which the button handlers change and the
 * other methods read. A step to another truck goes through MovecameraToTruckPos, which starts the
 * camera tweens, refreshes the ownership buttons and writes the price, while a coroutine hides the
 * widgets for the journey. Buying writes the new coin total and unlock string, then reruns the
 * ownership check so the buttons follow the saved state. Leaving raises the loading page first and
 * loads the scene from a delayed call.
 */
#include "menus/UpgradeHandler.h"

#include "menus/CarSelectionHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/Tween.h"
#include "progress/GameEnums.h"
#include "ui/Sound_Manager.h"
#include "ui/Toast.h"

namespace game {

using namespace platform;

TRUCK_REGISTER(UpgradeHandler) {
    r.field("ObjToTween", &UpgradeHandler::ObjToTween);
    r.field("myTrucksAry", &UpgradeHandler::myTrucksAry);
    r.field("myCamera", &UpgradeHandler::myCamera);
    r.field("cameraPos", &UpgradeHandler::cameraPos);
    r.field("nextBtn", &UpgradeHandler::nextBtn);
    r.field("PrevBtn", &UpgradeHandler::PrevBtn);
    r.field("selectBtn", &UpgradeHandler::selectBtn);
    r.field("buyBtn", &UpgradeHandler::buyBtn);
    r.field("truckPrice", &UpgradeHandler::truckPrice);
    r.field("truckPriceText", &UpgradeHandler::truckPriceText);
    r.field("totalTrucks", &UpgradeHandler::totalTrucks);
    r.field("totalCoinstext", &UpgradeHandler::totalCoinstext);
    r.field("loadingPage", &UpgradeHandler::loadingPage);
    r.field("storePage", &UpgradeHandler::storePage);
    r.field("sceneToLoad", &UpgradeHandler::sceneToLoad);
    r.method("nextBtnClicked", &UpgradeHandler::nextBtnClicked);
    r.method("PrevbtnClicked", &UpgradeHandler::PrevbtnClicked);
    r.method("BuyBtnClick", &UpgradeHandler::BuyBtnClick);
    r.method("SelectBtnClicked", &UpgradeHandler::SelectBtnClicked);
    r.method("Upgrade_BackBtnClicked", &UpgradeHandler::Upgrade_BackBtnClicked);
    r.method("StoreBtnClicked", &UpgradeHandler::StoreBtnClicked);
    r.method("Store_BackBtnClicked", &UpgradeHandler::Store_BackBtnClicked);
    r.method("MovecameraToTruckPos", &UpgradeHandler::MovecameraToTruckPos);
    r.method("UpdateTotalCoins", &UpgradeHandler::UpdateTotalCoins);
    r.method("AssignTruckPrice", &UpgradeHandler::AssignTruckPrice);
    r.method("TruckUnlockCheck", &UpgradeHandler::TruckUnlockCheck);
    r.method("CheckTruckPurchased", &UpgradeHandler::CheckTruckPurchased);
    r.method("LoadPlayarea", &UpgradeHandler::LoadPlayarea);
    r.method("OpenMenu", &UpgradeHandler::OpenMenu);
    // Browsing past the end of a list would stop every later press at the
    // missing entry; caught when the scene is read instead.
    r.validate([](const UpgradeHandler& c, ReadContext& ctx) {
        // A negative total becomes a huge size_t in this comparison, so it is reported against
        // each of the lists as well as by its own check.
        const auto check = [&](const char* field, size_t size) {
            if (size_t(c.totalTrucks) > size) {
                ctx.errorAt(field, "has " + std::to_string(size) + " entries for totalTrucks " +
                                       std::to_string(c.totalTrucks));
            }
        };
        if (c.totalTrucks < 0) ctx.errorAt("totalTrucks", "must not be negative");
        check("myTrucksAry", c.myTrucksAry.size());
        check("cameraPos", c.cameraPos.size());
        check("truckPrice", c.truckPrice.size());
        if (c.totalTrucks > GameEnums::kVehicleSlots) {
            ctx.errorAt("totalTrucks", "is more than the unlock string's " + std::to_string(GameEnums::kVehicleSlots) +
                                           " places");
        }
    });
}

void UpgradeHandler::Awake() { instance = this; }

void UpgradeHandler::OnEnable() { slide_.play(ObjToTween, Ease::easeInOutBack); }

void UpgradeHandler::Start() {
    // The index must be reset before the camera call, which takes its truck, camera point and
    // price from it.
    truckIndex = 0;
    MovecameraToTruckPos();
    UpdateTotalCoins();
}

void UpgradeHandler::MovecameraToTruckPos() {
    const int i = truckIndex;
    Debug::Log("truck index::" + std::to_string(i));
    // Only switches the truck on; trucks passed earlier are not switched off here, so they stay in
    // view as the camera leaves them.
    at(myTrucksAry, i)->SetActive(true);
    GameObject& camera = *myCamera;
    const Transform& point = at(cameraPos, i)->transform();
    // A move asked for while the last one runs takes over from where the
    // camera is, so the camera always ends at the newest point.
    Tween::cancel(&camera);
    Tween::move(camera, point.position(), kCameraSeconds).setEase(Ease::linear);
    Tween::rotate(camera, point.rotation(), kCameraSeconds).setEase(Ease::easeOutExpo);
    TruckUnlockCheck(i);
    // Written at once as well as by the delayed call: the buy button stays
    // in view during the move, and until the delayed write it would name
    // the price of the truck just left (an owned truck's 0).
    AssignTruckPrice();
    // Dropping the pending call first means quick presses leave a single delayed write, timed from
    // the newest one.
    CancelInvoke("AssignTruckPrice");
    Invoke("AssignTruckPrice", kPriceDelay);
}

// Reads truckIndex when it runs, not when it was scheduled, so a delayed call writes the price of
// the truck current at that moment.
void UpgradeHandler::AssignTruckPrice() { truckPriceText->text = std::to_string(at(truckPrice, truckIndex)); }

void UpgradeHandler::UpdateTotalCoins() {
    const int coins = GameEnums::TotalCoins();
    totalCoinstext->text = std::to_string(coins);
    Debug::Log("total coins::" + std::to_string(coins));
}

// Keeps exactly one of the two buttons active: Select for an owned truck, Buy for one that is not.
void UpgradeHandler::showOwned(bool owned) {
    selectBtn->SetActive(owned);
    buyBtn->SetActive(!owned);
}

// The argument is ignored and truckIndex decides. Besides setting the buttons, this refreshes
// truckBoughtString, the copy of the unlock string that BuyBtnClick starts from, so it has to run
// after each change of truck or of ownership.
void UpgradeHandler::TruckUnlockCheck(int) {
    const int i = truckIndex;
    Debug::Log("Inddexis::" + std::to_string(i));
    truckBoughtString = GameEnums::VehiclesUnlocked();
    const bool owned = GameEnums::isOwned(truckBoughtString, i);
    // substr throws when the start lies beyond the end of the string, so an unlock string too
    // short for this index gives an empty rest for the log.
    const std::string rest = size_t(i) < truckBoughtString.size() ? truckBoughtString.substr(size_t(i)) : "";
    Debug::Log(std::string(owned ? "array in carunlockcheck111111111111::" : "array in carunlockcheck2222222222222::") +
               truckBoughtString + "truck brought index::" + rest + "_index:" + std::to_string(i));
    showOwned(owned);
}

void UpgradeHandler::CheckTruckPurchased(int _index) { TruckUnlockCheck(_index); }

Routine UpgradeHandler::DisableAndEnableAllUI() {
    // The widgets go at 0.1 s and return 1.05 s later, at about 1.15 s, just after the camera's 1
    // s move has ended.
    co_await WaitForSeconds(kHideAfter);
    for (auto& widget : ObjToTween) widget->SetActive(false);
    co_await WaitForSeconds(kShowAfter);
    for (auto& widget : ObjToTween) widget->SetActive(true);
}

// A press during a move starts the hiding over, so the widgets come back
// only when the newest move is done, not halfway through it.
void UpgradeHandler::restartUiRoutine() {
    // A run stopped during its second wait leaves the widgets hidden; the last step of the new run
    // is what brings them back.
    if (uiRoutine_) StopCoroutine(uiRoutine_);
    uiRoutine_ = StartCoroutine(DisableAndEnableAllUI());
}

void UpgradeHandler::nextBtnClicked() {
    Sound_Manager::playButton();
    // With totalTrucks 3 the last index is 2, so a press there plays the sound and changes
    // nothing. A total of 0 makes the limit -1, which also stops the step at index 0.
    if (truckIndex >= totalTrucks - 1) return;
    ++truckIndex;
    MovecameraToTruckPos();
    restartUiRoutine();
}

void UpgradeHandler::PrevbtnClicked() {
    Sound_Manager::playButton();
    if (truckIndex <= 0) return;
    --truckIndex;
    Debug::Log("truckindexonprev clicked::" + std::to_string(truckIndex));
    MovecameraToTruckPos();
    restartUiRoutine();
    // The first truck is every player's own.
    if (truckIndex == 0) showOwned(true);
}

void UpgradeHandler::BuyBtnClick(int) {
    Sound_Manager::playButton();
    const int i = truckIndex;
    // The argument is ignored here too. This check has to come before the price is read, because
    // truckPrice is indexed below without a bounds check.
    if (i < 0 || i >= GameEnums::kVehicleSlots || size_t(i) >= truckPrice.size()) {
        Debug::LogError("UpgradeHandler: truck " + std::to_string(i) + " has no price or no place in the unlock string; nothing bought");
        return;
    }
    std::string chars = truckBoughtString;
    if (GameEnums::isOwned(chars, i)) {
        Debug::Log("UpgradeHandler: truck " + std::to_string(i) + " is owned already; nothing bought");
        return;
    }
    const int price = truckPrice[size_t(i)];
    const int coins = GameEnums::TotalCoins();
    // A price equal to the total is affordable: 500 coins buy a truck costing 500 and leave 0.
    if (price > coins) {
        Debug::Log("show store here");
        // A press that does nothing visible leaves a player pressing again: say why.
        Toast::show("Not enough coins: " + std::to_string(price) + " needed, you have " + std::to_string(coins) +
                    ". Deliver loads to earn more.");
        return;
    }
    Debug::Log("temop char::" + std::to_string(i));
    chars = GameEnums::withOwned(chars, i);
    GameEnums::setLatestLevelUnlocked(i);
    Debug::LogError("Latest car unlocked at buying::" + std::to_string(GameEnums::LatestLevelUnlocked()));
    GameEnums::setTotalCoins(coins - price);
    UpdateTotalCoins();
    // The string has to be stored before the ownership check below, which reads it back and swaps
    // Buy for Select.
    GameEnums::setVehiclesUnlocked(chars);
    Debug::Log("vehicle unlockd:::::" + chars);
    TruckUnlockCheck(i);
}

void UpgradeHandler::SelectBtnClicked() {
    Sound_Manager::playButton();
    // Truck 0 is every player's own, as Previous shows it.
    if (truckIndex != 0 && !GameEnums::isOwned(truckIndex)) {
        Debug::Log("UpgradeHandler: truck " + std::to_string(truckIndex) + " is not owned; buy it first");
        return;
    }
    // The choice is stored before the delayed load is scheduled, so it is already in place when
    // the next scene starts.
    GameEnums::setselectedTruck(truckIndex);
    // The choice reaches the play scene, and the vehicle page opens on it.
    GameEnums::currentVehicleNum = truckIndex;
    CarSelectionHandler::carIndex = truckIndex;
    loadingPage->SetActive(true);
    Invoke("LoadPlayarea", kPlayDelay);
}

// Writes no truck choice, so leaving this way keeps whatever the last Select stored, even after
// browsing to another truck.
void UpgradeHandler::Upgrade_BackBtnClicked() {
    Sound_Manager::playButton();
    loadingPage->SetActive(true);
    Invoke("OpenMenu", kMenuDelay);
}

void UpgradeHandler::StoreBtnClicked() {
    Sound_Manager::playButton();
    // The showroom itself stays active underneath, so closing the store only has to hide that
    // page.
    storePage->SetActive(true);
}

void UpgradeHandler::Store_BackBtnClicked() {
    Sound_Manager::playButton();
    storePage->SetActive(false);
}

void UpgradeHandler::LoadPlayarea() { SceneManager::LoadScene(sceneToLoad); }

void UpgradeHandler::OpenMenu() { SceneManager::LoadScene("0_MenuScene"); }

}  // namespace game
