/*
 * Copies the active vehicle's fuel level to the gauge each frame and, on an empty reading, starts
 * a routine that opens the page and holds the truck still for two seconds. The gauge work waits
 * for GetPlayerFuelDetails, which sets both the flag Update tests and carController, whose body
 * the routine holds. Accepting a refill animates a second slider; the vehicle's own tank is
 * written once, when that slider lands on full.
 */
#include "truck/FuelManager.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "play/GameManager.h"

namespace game {

using namespace platform;

TRUCK_REGISTER(FuelManager) {
    r.field("carController", &FuelManager::carController);
    r.field("FullTankCapacity", &FuelManager::FullTankCapacity);
    r.field("FuelAmount", &FuelManager::FuelAmount);
    r.field("fuelDecreaseRate", &FuelManager::fuelDecreaseRate);
    r.field("fuelFillBar", &FuelManager::fuelFillBar);
    r.field("NoFuelObj", &FuelManager::NoFuelObj);
    r.field("fuelPromptObj", &FuelManager::fuelPromptObj);
    r.field("fuelCost", &FuelManager::fuelCost);
    r.field("FullTankCost", &FuelManager::FullTankCost);
    r.field("fuelFillingObj", &FuelManager::fuelFillingObj);
    r.field("FuelFillingImg", &FuelManager::FuelFillingImg);
    r.field("closeBtn", &FuelManager::closeBtn);
    r.field("fuelCostText", &FuelManager::fuelCostText);
    r.field("tankFulltext", &FuelManager::tankFulltext);
    r.method("GetPlayerFuelDetails", &FuelManager::GetPlayerFuelDetails);
    r.method("CalculatingFuelCost", &FuelManager::CalculatingFuelCost);
    r.method("FillFuel_yesBtnClicked", &FuelManager::FillFuel_yesBtnClicked);
    r.method("CancelBtnClicked", &FuelManager::CancelBtnClicked);
    r.method("FillFuel_CloseBtnClicked", &FuelManager::FillFuel_CloseBtnClicked);
}

void FuelManager::Awake() { instance = this; }

void FuelManager::Start() {
    if (Slider* bar = FuelFillingImg.get(); bar && bar->maxValue() != kFullTank) {
        Debug::LogWarning("FuelManager.FuelFillingImg: its maximum is " + toText(bar->maxValue()) +
                          "; a refill completes only on a bar whose maximum is " + toText(kFullTank));
    }
    Invoke("GetPlayerFuelDetails", 1);
}

void FuelManager::OnDisable() {
    // Routines end with the deactivation; nothing of theirs is pending now.
    openerPending_ = false;
    // A count left above zero would keep a later routine from reaching the release, and a flag
    // left true would stop Update from opening the page again.
    holds_ = 0;
}

VehicleController& FuelManager::playerVehicle() const {
    return *need(VehicleController::activePlayerVehicle(), "the active player vehicle");
}

void FuelManager::GetPlayerFuelDetails() {
    carController = GameManager::instance->myTruck->GetComponent<VehicleController>();
    const VehicleController& v = playerVehicle();
    FullTankCapacity = v.fuelTank;
    FuelAmount = v.fuelTankCapacity;
    fuelDecreaseRate = v.fuelConsumptionRate;
    calculateFuelNow = true;
    Debug::Log("Full tank capacity::" + toText(FullTankCapacity));
    Debug::Log("Fuel Amount::" + toText(FuelAmount));
}

void FuelManager::Update() {
    if (calculateFuelNow) {
        FullTankCapacity = playerVehicle().fuelTank;
        Slider& gauge = *fuelFillBar;
        gauge.setValue(FullTankCapacity);
        // An empty tank passes the first test on each frame, so without the other two a new
        // routine would start per frame.
        if (gauge.value() <= 0 && !openerPending_ && !NoFuelObj->activeSelf()) {
            StartCoroutine(EnableFuelFillingPrompt(0));
        }
    }
    if (increasefuel) {
        Slider& bar = *FuelFillingImg;
        // Per frame, not per second: the fill takes the same number of
        // frames at any frame rate.
        bar.setValue(bar.value() + 0.1f);
        // The exact comparison relies on the slider stopping at its maximum of 62. From 20 the bar
        // needs about 420 steps of 0.1, and with a larger maximum rounding could carry it past 62
        // without ever equalling it.
        if (bar.value() == kFullTank) {
            Debug::Log("tank full");
            increasefuel = false;
            tankFulltext->gameObject().SetActive(true);
            closeBtn->SetActive(true);
            playerVehicle().fuelTank = kFullTank;
        }
    }
}

Routine FuelManager::EnableFuelFillingPrompt(float) {
    openerPending_ = true;
    co_await WaitForSeconds(0.1f);
    openerPending_ = false;
    NoFuelObj->SetActive(true);
    CalculatingFuelCost();
    need(carController->rigidbody(), "Rigidbody of FuelManager.carController")->setKinematic(true);
    ++holds_;
    co_await WaitForSeconds(2.0f);
    // Page opened at 0.1 s, cancelled at 1.0 s and reopened at 1.1 s: the first routine wakes at
    // 2.1 s, drops the count from 2 to 1 and leaves; the second frees the truck at 3.1 s.
    if (--holds_ > 0) co_return;
    need(carController->rigidbody(), "Rigidbody of FuelManager.carController")->setKinematic(false);
}

// With a whole tank at 100, capacity 62 and 20 left, 100 * 42 / 62 gives about 67.74.
float FuelManager::priceOf(float fullTankCost, float capacity, float fuel) {
    return capacity > 0 ? fullTankCost * (capacity - fuel) / capacity : fullTankCost;
}

std::string FuelManager::costText(float cost) { return std::to_string(std::llround(cost)); }

void FuelManager::CalculatingFuelCost() {
    // Before the truck's details are read the capacity is unknown (0); the
    // whole-tank price is then the honest figure to show.
    fuelCost = priceOf(FullTankCost, FuelAmount, FullTankCapacity);
    const std::string text = costText(fuelCost);
    Debug::Log("fuel cost::" + text);
    fuelCostText->text = "$" + text;
}

void FuelManager::FillFuel_yesBtnClicked() {
    fuelPromptObj->SetActive(false);
    fuelFillingObj->SetActive(true);
    FuelFillingImg->setValue(playerVehicle().fuelTank);
    increasefuel = true;
}

void FuelManager::CancelBtnClicked() { NoFuelObj->SetActive(false); }

// Puts the page's parts back to the offer before hiding it, so the next opening starts at the
// prompt with an empty bar.
void FuelManager::FillFuel_CloseBtnClicked() {
    fuelFillingObj->SetActive(false);
    fuelPromptObj->SetActive(true);
    closeBtn->SetActive(false);
    tankFulltext->gameObject().SetActive(false);
    FuelFillingImg->setValue(0);
    NoFuelObj->SetActive(false);
}

}  // namespace game
