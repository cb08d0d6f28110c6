/*
 * Turns a click or a slider move into a change on the active player vehicle, the time scale or the
 * shared helper level. A click goes to its hook first and reaches ownClick() only if the hook
 * declines; ownClick() deals with the types that need no vehicle before it tests for one. The
 * slider works the other way round: the vehicle is changed first and the hook is told afterwards,
 * so it cannot stop the change. The vehicle is looked up at each event and may be null.
 */
#include "platform/vehicle/DashboardButton.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/RunLocal.h"
#include "platform/time/Time.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleHooks.h"

namespace platform {

namespace {
using T = DashboardButton::ButtonType;
// Serves both directions: scene data is read through these names, and typeName() searches them by
// type.
const std::pair<std::string, T> kNames[] = {
    {"Start", T::Start}, {"ABS", T::ABS}, {"ESP", T::ESP}, {"TCS", T::TCS}, {"Headlights", T::Headlights},
    {"LeftIndicator", T::LeftIndicator}, {"RightIndicator", T::RightIndicator}, {"Gear", T::Gear}, {"Low", T::Low},
    {"Med", T::Med}, {"High", T::High}, {"SH", T::SH}, {"GearUp", T::GearUp}, {"GearDown", T::GearDown},
    {"HazardLights", T::HazardLights}, {"SlowMo", T::SlowMo}, {"Record", T::Record}, {"Replay", T::Replay},
    {"Neutral", T::Neutral}, {"AutoAcceleration", T::AutoAcceleration},
};
// Compares counts only: a new type needs its row above and a higher kButtonTypeCount.
static_assert(std::size(kNames) == DashboardButton::kButtonTypeCount);
// One value shared by all buttons, so steeringHelper() can answer without an instance.
T& helperLevel() {
    static RunLocal<T> level{T::Med};  // the driving helper chosen in this run
    return level.value();
}
}  // namespace

TRUCK_REGISTER(DashboardButton) {
    r.enumField("_buttonType", &DashboardButton::_buttonType, std::vector<std::pair<std::string, T>>(std::begin(kNames), std::end(kNames)));
    r.field("gearDirection", &DashboardButton::gearDirection);
    r.field("slowMotionScale", &DashboardButton::slowMotionScale);
    r.method("OnClicked", &DashboardButton::OnClicked);
    r.method("OnGearSliderMoved", &DashboardButton::OnGearSliderMoved);
}

const char* DashboardButton::typeName(ButtonType t) {
    for (const auto& [name, type] : kNames) {
        // The pointer stays valid after the return because kNames has static lifetime.
        if (type == t) return name.c_str();
    }
    return "?";
}

DashboardButton::ButtonType DashboardButton::steeringHelper() { return helperLevel(); }

VehicleController* DashboardButton::vehicle() const { return VehicleController::activePlayerVehicle(); }

void DashboardButton::OnClicked() {
    auto& hook = VehicleHooks::get().dashboardClick;
    if (hook && hook(*this)) return;
    ownClick(vehicle());
}

void DashboardButton::ownClick(VehicleController* vc) {
    using VC = VehicleController;
    switch (_buttonType) {
        case T::SlowMo:
            // Any scale below 1 counts as slowed, whoever set it: 1 goes to 0.2 with the default
            // setting, and 0.2 or 0.5 goes back to 1.
            Time::setTimeScale(Time::timeScale() < 1.0f ? 1.0f : slowMotionScale);
            return;
        case T::Record:
        case T::Replay:
            Debug::Log(std::string(typeName(_buttonType)) + " is not available in this build");
            return;
        case T::Low:
        case T::Med:
        case T::High:
        case T::SH:
            helperLevel() = _buttonType;
            return;
        case T::AutoAcceleration:
            return;
        default: break;
    }
    if (!vc) return;
    switch (_buttonType) {
        case T::Start: vc->KillOrStartEngine(); break;
        case T::ABS: vc->ABS = !vc->ABS; break;
        case T::ESP: vc->ESP = !vc->ESP; break;
        case T::TCS: vc->TCS = !vc->TCS; break;
        case T::Headlights: vc->lowBeamHeadLightsOn = !vc->lowBeamHeadLightsOn; break;
        case T::LeftIndicator:
            // A second click on the same side switches off, while a click from any other state
            // moves straight over: Left during All gives Left, not Off.
            vc->indicatorsOn = vc->indicatorsOn == VC::IndicatorsOn::Left ? VC::IndicatorsOn::Off : VC::IndicatorsOn::Left;
            break;
        case T::RightIndicator:
            vc->indicatorsOn = vc->indicatorsOn == VC::IndicatorsOn::Right ? VC::IndicatorsOn::Off : VC::IndicatorsOn::Right;
            break;
        case T::HazardLights:
            vc->indicatorsOn = vc->indicatorsOn == VC::IndicatorsOn::All ? VC::IndicatorsOn::Off : VC::IndicatorsOn::All;
            break;
        case T::Gear: vc->ChangeGear(vc->direction > 0 ? -1 : 0); break;
        case T::GearUp: vc->GearShiftUp(); break;
        case T::GearDown: vc->GearShiftDown(); break;
        case T::Neutral: vc->NGear = !vc->NGear; break;
        default: break;
    }
}

void DashboardButton::OnGearSliderMoved(float position) {
    if (!std::isfinite(position)) return;
    // Must follow the finite test, since converting NaN or infinity to int is undefined. Rounding
    // up means 0 stays 0, 0.3 gives 1 and 1.2 gives 2.
    int p = int(std::ceil(position));
    // Moves within one stop end here, so the gearbox and the hook hear only of a new stop.
    // gearDirection can come from scene data, so a first move to that same stop also does nothing.
    if (p == gearDirection) return;
    gearDirection = p;
    if (VehicleController* vc = vehicle()) {
        vc->semiAutomaticGear = true;
        if (p == 0) {
            vc->ChangeGear(0);
            vc->NGear = false;
        } else if (p == 1) {
            // Neutral only raises the flag and leaves the gear alone; the other two stops pick a
            // gear and then lower the flag.
            vc->NGear = true;
        } else if (p == 2) {
            vc->ChangeGear(-1);
            vc->NGear = false;
        }
    }
    // Runs without a vehicle too, and gets the rounded stop, not the raw position.
    if (auto& hook = VehicleHooks::get().gearSliderChanged) hook(*this, p);
}

}  // namespace platform
