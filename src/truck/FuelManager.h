#pragma once
// FuelManager: the fuel gauge of the driving screen, the no-fuel page and
// the refill. The vehicle drains its own tank while the engine runs; this
// reads the player truck's fuel every frame (once tracking has started, a
// second into the level), opens the no-fuel page when the gauge reads
// empty, prices a refill and plays it on the filling bar. A petrol pump
// opens the same page through the truck's trigger dispatch.
//
// Refills cost nothing: the price is shown only.
//
// Two fields keep their historical names against their meaning:
// FullTankCapacity is the truck's current fuel and FuelAmount its capacity.
#include "platform/core/Engine.h"
#include "platform/core/RunLocal.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleController.h"

namespace game {

class FuelManager : public platform::Component {
    TRUCK_COMPONENT(FuelManager)
public:
    // A refill fills to this; the trucks' tanks hold 62 and the filling bar's
    // maximum must be 62 for the bar to land on it exactly.
    static constexpr float kFullTank = 62.0f;

    static inline platform::RunHandle<FuelManager> instance;

    platform::Handle<platform::VehicleController> carController;
    float FullTankCapacity = 0;  // current fuel
    float FuelAmount = 0;        // tank capacity
    float fuelDecreaseRate = 0;
    platform::Handle<platform::Slider> fuelFillBar;
    platform::Handle<platform::GameObject> NoFuelObj;
    platform::Handle<platform::GameObject> fuelPromptObj;
    float fuelCost = 0;
    float FullTankCost = 0;
    platform::Handle<platform::GameObject> fuelFillingObj;
    platform::Handle<platform::Slider> FuelFillingImg;
    platform::Handle<platform::GameObject> closeBtn;
    platform::Handle<platform::Text> fuelCostText;
    platform::Handle<platform::Text> tankFulltext;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    void GetPlayerFuelDetails();
    void CalculatingFuelCost();
    void FillFuel_yesBtnClicked();
    void CancelBtnClicked();
    void FillFuel_CloseBtnClicked();
    // The no-fuel routine; the argument is part of the call's shape only.
    platform::Routine EnableFuelFillingPrompt(float waitTime);

    bool tracking() const { return calculateFuelNow; }
    bool filling() const { return increasefuel; }

    // The fuel price text: the cost rounded to a whole number, halves away
    // from zero ("68" for 67.74).
    static std::string costText(float cost);
    // The refill's price: the whole tank's price times the missing share
    // of the tank; the whole tank's price while the capacity is unknown (0).
    static float priceOf(float fullTankCost, float capacity, float fuel);

private:
    platform::VehicleController& playerVehicle() const;

    bool increasefuel = false;
    bool calculateFuelNow = false;
    // One no-fuel routine at a time waits to open the page, and none while
    // the page is up: the page still comes back 0.1 s after a cancel.
    bool openerPending_ = false;
    // No-fuel routines holding the truck; the last one out releases it, so
    // overlapping routines never let it go early.
    int holds_ = 0;
};

}  // namespace game
