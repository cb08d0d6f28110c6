// The chase camera and the dashboard buttons.
#include "TruckScene.h"

#include "platform/physics/Physics.h"
#include "platform/vehicle/DashboardButton.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleCameraConfig.h"

using namespace vehicle_test;
using Mode = VehicleCamera::CameraMode;
using Type = DashboardButton::ButtonType;

// One rig is carried through the whole test, so each part starts from the mode the part before it
// left. The mode step hook records what the camera does on each frame, while the mode changes
// themselves are checked straight after the call, with no frame in between.
TEST_F(TruckScene, CameraCyclesModesFollowsAndStaysAboveGround) {
    spawnTruck();
    GameObject* rig = engine.createObject("VehicleCamera");
    engine.createObject("Camera", rig);
    auto* cam = rig->AddComponent<VehicleCamera>();
    std::vector<std::pair<int, bool>> steps;
    VehicleHooks::get().cameraModeStep = [&](VehicleCamera&, int mode, bool after) { steps.push_back({mode, after}); };
    frames(30);
    EXPECT_EQ(steps.size(), 30u) << "one mode step a frame";
    EXPECT_EQ(steps.back(), std::make_pair(0, false));
    // The difference is truck minus rig, so a positive z means the rig stands at a smaller z than
    // the truck.
    Vec3 behind = truck->transform().position() - rig->transform().position();
    EXPECT_GT(behind.z, 5.0f) << "third person sits behind the truck";

    // Without a hood or wheel camera: third person, fixed, cinematic, top, third person.
    const Mode cycle[] = {Mode::FIXED, Mode::CINEMATIC, Mode::TOP, Mode::TPS};
    for (Mode m : cycle) {
        cam->ChangeCamera();
        EXPECT_EQ(cam->cameraMode, m);
    }
    // With a hood camera set, the same press from third person now leads to first person instead
    // of the fixed view.
    cam->hoodCamera = truck->findChild("HoodCamera");
    cam->ChangeCamera();
    EXPECT_EQ(cam->cameraMode, Mode::FPS);
    // A frame has to run first: ChangeCamera sets the mode, but the last recorded step still dates
    // from third person.
    frames(1);
    EXPECT_EQ(steps.back(), std::make_pair(1, true)) << "first person: after its own work";
    EXPECT_NEAR(glm::distance(rig->transform().position(), truck->findChild("HoodCamera")->transform().position()), 0, 1e-3f);

    int presses = 0;
    // The count is raised before the comparison, so the hook returns true and claims the press. It
    // stays installed, which is why the mode is assigned directly further down.
    VehicleHooks::get().changeCamera = [&](VehicleCamera&) { return ++presses > 0; };
    cam->ChangeCamera();
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(cam->cameraMode, Mode::FPS) << "a handling hook replaces the platform's cycle";

    // The vehicle's own settings, held within the camera's limits; a height
    // that would put it underground is lifted.
    cam->cameraMode = Mode::TPS;
    auto* cfg = truck->GetComponent<VehicleCameraConfig>();
    // With automatic on, the distance and height set by hand here would not be what is tested.
    cfg->automatic = false;
    cfg->distance = 100;
    cfg->height = -30;
    seconds(3);
    EXPECT_EQ(cam->currentDistance(), cam->maxTPSDistance);
    EXPECT_GE(rig->transform().position().y, 0.49f);
    // The setting of 100 was held back, not overwritten: raising the limit to 200 lets it through
    // in full.
    cam->maxTPSDistance = 200;
    seconds(1);
    EXPECT_EQ(cam->currentDistance(), 100.0f);
}

TEST_F(TruckScene, DashboardButtonsDoWhatTheirTypeSays) {
    // These checks pin the numbering as well as the names: a type added in the middle would shift
    // AutoAcceleration from 19 and GearDown from 13.
    EXPECT_EQ(DashboardButton::kButtonTypeCount, 20);
    EXPECT_EQ(int(Type::AutoAcceleration), 19);
    EXPECT_STREQ(DashboardButton::typeName(Type::SlowMo), "SlowMo");
    EXPECT_STREQ(DashboardButton::typeName(Type(13)), "GearDown");

    spawnTruck();
    GameObject* dash = engine.createObject("Dashboard");
    auto* btn = dash->AddComponent<DashboardButton>();
    // One button plays every type in turn, so state kept in the button or the truck carries over
    // from click to click.
    auto click = [&](Type t) {
        btn->_buttonType = t;
        btn->OnClicked();
    };

    click(Type::Start);
    // Starting takes engineStartDelay, so the flag is read a tenth of a second after it; stopping
    // is checked at once.
    seconds(vc->engineStartDelay + 0.1f);
    EXPECT_TRUE(vc->engineRunning);
    click(Type::Start);
    EXPECT_FALSE(vc->engineRunning);

    struct Toggle {
        Type type;
        bool VehicleController::*flag;
    } toggles[] = {{Type::ABS, &VehicleController::ABS}, {Type::ESP, &VehicleController::ESP},
                   {Type::TCS, &VehicleController::TCS}, {Type::Headlights, &VehicleController::lowBeamHeadLightsOn},
                   {Type::Neutral, &VehicleController::NGear}};
    // Each flag is compared with its own value before the click, so the row holds whether the
    // truck spawns with it on or off.
    for (const Toggle& t : toggles) {
        bool before = vc->*t.flag;
        click(t.type);
        EXPECT_NE(vc->*t.flag, before) << DashboardButton::typeName(t.type);
    }
    click(Type::HazardLights);
    EXPECT_EQ(vc->indicatorsOn, VehicleController::IndicatorsOn::All);
    click(Type::LeftIndicator);
    EXPECT_EQ(vc->indicatorsOn, VehicleController::IndicatorsOn::Left);

    click(Type::SlowMo);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
    // The time scale is shared by everything, so the second click also puts normal time back for
    // the gear shift wait below.
    click(Type::SlowMo);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);

    LogCapture log;
    click(Type::Record);
    EXPECT_TRUE(log.containsLine("Record is not available in this build"));

    int autoPresses = 0;
    VehicleHooks::get().dashboardClick = [&](DashboardButton& b) {
        // Returning false leaves other types to the platform's handling; true claims the click.
        if (b._buttonType != Type::AutoAcceleration) return false;
        ++autoPresses;
        return true;
    };
    click(Type::AutoAcceleration);
    EXPECT_EQ(autoPresses, 1);

    // Gear slider: rounded up; the same position twice does nothing.
    std::vector<int> moves;
    VehicleHooks::get().gearSliderChanged = [&](DashboardButton&, int p) { moves.push_back(p); };
    // Neutral is cleared first so that the check after the move proves the slider set it. 0.4 and
    // 0.9 both give position 1 and 1.6 gives 2, hence two recorded moves from three calls.
    vc->NGear = false;
    btn->OnGearSliderMoved(0.4f);
    EXPECT_TRUE(vc->NGear);
    EXPECT_TRUE(vc->semiAutomaticGear);
    btn->OnGearSliderMoved(0.9f);
    btn->OnGearSliderMoved(1.6f);
    EXPECT_FALSE(vc->NGear);
    // Leaving neutral shows at once, but the direction turns to reverse only after the shifting
    // delay.
    seconds(vc->gearShiftingDelay + 0.1f);
    EXPECT_EQ(vc->direction, -1);
    EXPECT_EQ(btn->gearDirection, 2);
    EXPECT_EQ(moves, (std::vector<int>{1, 2}));
}
