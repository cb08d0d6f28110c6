#pragma once
// The truck showroom: every truck stands at its own place and one camera
// travels from truck to truck (position linear, orientation easeOutExpo,
// 1 s each) while the page's widgets are hidden. Next and Previous step
// through the trucks, Buy spends coins on the truck shown (with too few
// it says so on the message strip and buys nothing), Select stores
// the choice and loads sceneToLoad 1.5 s later, the store page opens over
// the showroom, and Back leaves for "0_MenuScene" after 2 s. Every handler
// plays the button sound.
//
// Select also hands the truck to the play scene (GameEnums::currentVehicleNum)
// besides storing it in selectedTruck, so the truck a player picks here is
// the truck that is driven. Like the vehicle page, Select refuses a truck
// that is not owned and Buy one already owned.
#include <string>
#include <vector>

#include "menus/SlideIn.h"
#include "platform/core/Engine.h"
#include "platform/core/RunLocal.h"
#include "platform/time/Routine.h"
#include "platform/ui/Text.h"

namespace game {

class UpgradeHandler : public platform::Component {
    TRUCK_COMPONENT(UpgradeHandler)
public:
    static constexpr float kCameraSeconds = 1;
    static constexpr float kPriceDelay = 0.5f;
    static constexpr float kHideAfter = 0.1f;
    static constexpr float kShowAfter = 1.05f;
    static constexpr float kPlayDelay = 1.5f;
    static constexpr float kMenuDelay = 2;

    // The live showroom; set when its object is created.
    static inline platform::RunHandle<UpgradeHandler> instance;
    // Truck index (0-based) shown in the showroom; the showroom sets it back
    // to 0 every time it starts.
    static inline platform::RunLocal<int> truckIndex{0};

    std::vector<platform::Handle<platform::GameObject>> ObjToTween;
    std::vector<platform::Handle<platform::GameObject>> myTrucksAry;
    platform::Handle<platform::GameObject> myCamera;
    std::vector<platform::Handle<platform::GameObject>> cameraPos;
    platform::Handle<platform::GameObject> nextBtn, PrevBtn;  // layout only
    platform::Handle<platform::GameObject> selectBtn;
    platform::Handle<platform::GameObject> buyBtn;
    std::vector<int> truckPrice;
    platform::Handle<platform::Text> truckPriceText;
    int totalTrucks = 0;
    platform::Handle<platform::Text> totalCoinstext;
    platform::Handle<platform::GameObject> loadingPage;
    platform::Handle<platform::GameObject> storePage;
    std::string sceneToLoad;

    void Awake() override;
    void OnEnable() override;
    void Start() override;

    void nextBtnClicked();
    void PrevbtnClicked();
    void BuyBtnClick(int index);
    void SelectBtnClicked();
    void Upgrade_BackBtnClicked();
    void StoreBtnClicked();
    void Store_BackBtnClicked();

    void MovecameraToTruckPos();
    void UpdateTotalCoins();
    void AssignTruckPrice();
    void TruckUnlockCheck(int _index);
    void CheckTruckPurchased(int _index);
    void LoadPlayarea();
    void OpenMenu();
    platform::Routine DisableAndEnableAllUI();

    const std::string& boughtStringAtLastCheck() const { return truckBoughtString; }

private:
    void showOwned(bool owned);
    void restartUiRoutine();
    platform::RoutineHandle uiRoutine_;
    std::string truckBoughtString;
    SlideIn slide_;
};

}  // namespace game
