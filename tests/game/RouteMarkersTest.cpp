// Route markers: Disableit hides a group's meshes and switches the group off
// a set time after each activation; GenerateWayPoints drops numbered
// markers into a container on each press of Space.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/render/MeshRenderer.h"
#include "play/Disableit.h"
#include "play/GenerateWayPoints.h"

using namespace platform;
using namespace game;

namespace {

// Runs two small gameplay components in a bare engine that advances only when a test steps it, at
// a fixed 1/60 s, so each delay becomes a whole number of frames. The base fixture builds a group
// of markers and reads mesh visibility back. The derived one wires the marker tool to a container,
// a template and a driver object, then fakes key presses through the static input state. In both,
// objects are fully configured before the first frame or activation that should act on them.
class RouteMarkers : public ::testing::Test {
protected:
    Engine engine;
    LogCapture log;

    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine.frame(1.0f / 60.0f);
    }
    // Rounds to the nearest frame instead of truncating, since a product such as 2.9f * 60 may
    // land just under 174 and would lose a frame.
    void seconds(float s) { frames(int(std::lround(s * 60))); }

    GameObject* marker(const char* name, GameObject* parent, bool active = true) {
        GameObject* g = engine.createObject(name, parent);
        g->AddComponent<MeshRenderer>();
        g->SetActive(active);
        return g;
    }
    // Dereferences the renderer unchecked, so pass only objects that carry a MeshRenderer.
    static bool meshShown(const GameObject* g) { return g->GetComponent<MeshRenderer>()->enabled(); }

    // A group with its own mesh, two markers, one of them switched off, and
    // a marker below the first.
    GameObject* group(float timer) {
        GameObject* g = engine.createObject("Route");
        // Kept off while the markers and the component go in, so the activation at the end finds
        // the markers in place and Timervalue already set.
        g->SetActive(false);
        g->AddComponent<MeshRenderer>();
        GameObject* m0 = marker("M00", g);
        marker("M01", g, false);
        marker("Below", m0);
        g->AddComponent<Disableit>()->Timervalue = timer;
        g->SetActive(true);
        return g;
    }
};

TEST_F(RouteMarkers, MeshesOfTheActiveMarkersAreHiddenBeforeTheGroupsFirstFrame) {
    GameObject* g = group(3);
    frames();
    EXPECT_FALSE(meshShown(g));
    EXPECT_FALSE(meshShown(g->findChild("M00")));
    EXPECT_FALSE(meshShown(g->findChild("M00/Below")));
    // Three are the group's own mesh, M00 and Below; M01 was off and is left out.
    EXPECT_EQ(g->GetComponent<Disableit>()->waypoints.size(), 3u);

    GameObject* late = g->findChild("M01");
    late->SetActive(true);
    frames();
    EXPECT_TRUE(meshShown(late)) << "inactive when the group started, so never collected";
}

TEST_F(RouteMarkers, TheGroupSwitchesOffItsTimeAfterEachActivation) {
    struct Case {
        float timer;
        // The sign picks the branch below: a positive value is a moment shortly before the
        // switch-off.
        float stillOnAt;  // seconds after activation; negative: off after the first frame
    };
    // For a timer of 3, 2.9 s is 174 frames with the group still on, and 0.1 s adds 6, reaching
    // frame 180, by which it must be off. For 0.5 the checks fall at frames 27 and 33.
    for (const Case c : {Case{3, 2.9f}, Case{0, -1}, Case{0.5f, 0.45f}}) {
        SCOPED_TRACE("Timervalue " + std::to_string(c.timer));
        GameObject* g = group(c.timer);
        if (c.stillOnAt < 0) {
            frames();
            EXPECT_FALSE(g->activeSelf()) << "a call with no delay runs in the first frame";
            EXPECT_FALSE(g->findChild("M00")->activeInHierarchy());
        } else {
            seconds(c.stillOnAt);
            EXPECT_TRUE(g->activeSelf());
            seconds(0.1f);
            EXPECT_FALSE(g->activeSelf());
        }
        // The next case builds another object named Route in the same engine.
        engine.Destroy(g);
    }
}

TEST_F(RouteMarkers, AGroupActivatedAgainGetsItsFullTimeAndStaysHidden) {
    GameObject* g = group(3);
    seconds(3.1f);
    ASSERT_FALSE(g->activeSelf());
    g->SetActive(true);
    // Counted from the second activation: frame 174 of 180, so time left over from the first run
    // would show here as an early switch-off.
    seconds(2.9f);
    EXPECT_TRUE(g->activeSelf());
    EXPECT_FALSE(meshShown(g->findChild("M00"))) << "the collection ran once; the meshes stay hidden";
    seconds(0.2f);
    EXPECT_FALSE(g->activeSelf());

    // Switched off by something else early and on again: the first
    // activation's timer does not cut the second one short.
    g->SetActive(true);
    // On at 0 s, off at 1 s, on again at 2 s. The first timer would run out at 3 s, the second at
    // 5 s, so the check at 4 s tells them apart.
    seconds(1);
    g->SetActive(false);
    seconds(1);
    g->SetActive(true);
    seconds(2);  // 4 s after the first activation
    EXPECT_TRUE(g->activeSelf());
    // Now 5.1 s from the first activation and 3.1 s from the second, just past the second timer.
    seconds(1.1f);
    EXPECT_FALSE(g->activeSelf());
}

class WayPointTool : public RouteMarkers {
protected:
    void SetUp() override {
        engine.system<InputSystem>();
        // Input state is reached statically, not through this engine, so it is cleared here and
        // again in TearDown to keep a key from carrying over between tests.
        Input::state().reset();
        container = engine.createObject("Recorded");
        cube = engine.createObject("Cube");
        cube->setTag("Waypoint");
        cube->AddComponent<MeshRenderer>();
        driver = engine.createObject("Driver");
        tool = driver->AddComponent<GenerateWayPoints>();
        tool->parentObj = container;
        tool->emptyCube = cube;
    }
    void TearDown() override { Input::state().reset(); }
    // Takes two frames: one with the key down, one with it up, so that the next tap counts as a
    // new press.
    void tapSpace() {
        Input::state().pressKey("space");
        frames();
        Input::state().releaseKey("space");
        frames();
    }
    GameObject* container = nullptr;
    GameObject* cube = nullptr;
    GameObject* driver = nullptr;
    GenerateWayPoints* tool = nullptr;
};

TEST_F(WayPointTool, EachPressDropsTheNextNumberedMarkerWhereTheDriverStands) {
    const Vec3 spots[] = {{0, 0, 0}, {5, 0, 40}, {-3, 1, 90}};
    for (const Vec3& at : spots) {
        // The driver moves before the tap because the marker takes its pose at the press. The yaws
        // are 0, 50 and -30 degrees.
        driver->transform().setPositionAndRotation(at, eulerDegrees(0, at.x * 10, 0));
        tapSpace();
    }
    ASSERT_EQ(container->childCount(), 3u);
    EXPECT_EQ(tool->count, 3);
    EXPECT_EQ(log.count("space clicked "), 3);
    // Children are expected in press order, so child i pairs with spots[i] and carries the number
    // i + 1.
    for (size_t i = 0; i < 3; ++i) {
        const GameObject* m = container->child(i);
        SCOPED_TRACE(m->name());
        EXPECT_EQ(m->name(), "waypoint" + std::to_string(i + 1));
        EXPECT_EQ(m->tag(), "Waypoint") << "the copy is the template's";
        EXPECT_NE(m->GetComponent<MeshRenderer>(), nullptr);
        EXPECT_NEAR(glm::distance(m->transform().position(), spots[i]), 0.0f, 1e-4f);
        // Angles are compared in the 0 to 360 range: the yaw of -30 is expected back as 330.
        EXPECT_NEAR(m->transform().eulerAngles().y, spots[i].x < 0 ? 360 + spots[i].x * 10 : spots[i].x * 10, 1e-3f);
    }
}

TEST_F(WayPointTool, NothingHappensWithoutAContainerOrATemplate) {
    tool->parentObj = nullptr;
    tapSpace();
    // The container returns before the template is taken away, so each tap lacks exactly one of
    // the two.
    tool->parentObj = container;
    tool->emptyCube = nullptr;
    tapSpace();
    EXPECT_EQ(container->childCount(), 0u);
    EXPECT_EQ(tool->count, 0);
    EXPECT_FALSE(log.contains("space clicked"));

    tool->emptyCube = cube;
    frames(5);  // held keys and frames without a press drop nothing
    EXPECT_EQ(container->childCount(), 0u);
    tapSpace();
    // The refused presses used up no number, so the first marker dropped is still number 1.
    EXPECT_EQ(container->child(0)->name(), "waypoint1");
}

}  // namespace
