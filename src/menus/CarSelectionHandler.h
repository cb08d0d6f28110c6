#pragma once
// The vehicle selection page of "0_Upgrade", between the level map and the
// play scene. One vehicle is shown at a time with its price and the coin
// total; Next and Previous swap the shown model, Buy spends coins on the
// vehicle shown when the total covers its price, the watch-video offer
// grants RewardedCoins at the press, and Select hands the vehicle to the
// play scene through GameEnums::currentVehicleNum and loads sceneToLoad
// 1.5 s later. Back returns to the level map after 1 s.
//
// Ownership is the saved vehicle-unlock string ('1' at index i = owned).
// No handler here plays the button sound.
//
// Select and Buy stand on what the player sees: Select refuses a vehicle
// that is not owned, and Buy refuses one that is already owned or has no
// price or no place in the unlock string (a line each, nothing changed), so
// a press that slips past a hidden button can neither start the level in a
// truck the player never bought nor charge twice. A page that opens on a
// later truck shows Previous at once, so the first trucks stay reachable.
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/RunLocal.h"
#include "platform/ui/Text.h"

namespace game {

class CarSelectionHandler : public platform::Component {
    TRUCK_COMPONENT(CarSelectionHandler)
public:
    static constexpr float kPlayDelay = 1.5f;
    static constexpr float kBackDelay = 1;

    // The live page; set when its object is created.
    static inline platform::RunHandle<CarSelectionHandler> Instance;
    // Truck index (0-based) shown on the page. Not reset when the page
    // starts, so a second visit in one run opens at the truck last shown;
    // Back sets it to 0.
    static inline platform::RunLocal<int> carIndex{0};

    std::vector<platform::Handle<platform::GameObject>> carArray;  // the models, by truck index
    platform::Handle<platform::Text> totalCoinsText;
    platform::Handle<platform::GameObject> nextBtn;  // layout only
    platform::Handle<platform::GameObject> prevBtn;
    std::vector<int> carCostAry;
    platform::Handle<platform::Text> carCostText;
    platform::Handle<platform::GameObject> selectBtn;
    platform::Handle<platform::GameObject> buyBtn;
    platform::Handle<platform::GameObject> loadingPage;
    std::string sceneToLoad;
    int RewardedCoins = 0;
    platform::Handle<platform::GameObject> VideoPopUp;

    void Awake() override;
    void Start() override;

    void NextBtnClicked();
    void PrevBtnClicked();
    void BuyBtnClick(int index);
    void SelectBtnClicked();
    void BackBtnClicked();
    void watchVideo();
    void YesWatchVideo();
    void CancelWatchVideo();

    void UpdateCoinsText();
    void CarUnlockCheck(int _index);
    void CheckCarPurchased(int _index);
    void LoadLevelSelection();
    void LoadPlayarea();

    const std::string& boughtStringAtLastCheck() const { return vehicleBoughtString; }

private:
    void ShowCarPrice();
    void showModel(int from, int to);
    std::string vehicleBoughtString;
};

}  // namespace game
