// The minimap's icons: where each registered object's icon stands on the
// panel, which icons are hidden, and what registering, removing and
// destroying objects do to the registry.
#include "MinimapFixture.h"

#include <cmath>
#include <string>

using namespace platform;
using namespace game;

namespace gametest {
namespace {

// Checks how MiniMapController places, hides and drops the icons of registered objects. The tests
// share its static registry, mapObjects, where an entry pairs an owner with its own copy of an
// icon. Entries keep the order of registration, so icon(i) belongs to the i-th entry, and the
// indices shift down when an earlier one goes. A test registers, moves or destroys objects, steps
// a frame so that the controller draws, and then reads the icons, the registry and the log.
struct Placement {
    const char* what;
    Vec3 at;      // the object; the truck stands at the origin
    bool shown;
    Vec2 onPanel;  // fraction of the panel's width and height, when shown
};

// The range is 20 m but the view reaches only 10 m from its centre, so an object between the two
// is clamped to the border. For {12, 0, 16} the distance is sqrt(144 + 256) = 20, which still
// counts as in range, and the viewport point (1.1, 1.3) becomes (1, 1). For {-15, 0, -3} it is
// (-0.25, 0.35), which becomes (0, 0.35).
const Placement kPlacements[] = {
    {"in view, up and right of the truck", {5, 0, 5}, true, {0.75f, 0.75f}},
    {"in view, down and left", {-2, 0, -4}, true, {0.4f, 0.3f}},
    {"exactly 20 m over the ground, pinned to the top-right corner", {12, 0, 16}, true, {1, 1}},
    {"within range, out of view to the left: pinned to the left edge", {-15, 0, -3}, true, {0, 0.35f}},
    {"within range, out of view below: pinned to the bottom edge", {1, 0, -19}, true, {0.55f, 0}},
    {"100 m under the truck: height does not count", {4, -100, 0}, true, {0.7f, 0.5f}},
    {"20.01 m to the side: hidden", {20.01f, 0, 0}, false, {}},
    {"100 m ahead along the road: hidden", {0, 0, 100}, false, {}},
};

TEST_F(MinimapTest, IconsStandWhereTheMapCameraSeesTheirObjectsWithinRange) {
    // Upright, then turned and mirrored: the icons keep to the panel's own
    // rectangle whatever the canvas scale and the panel's pose.
    struct Pose {
        const char* what;
        Vec3 euler, scale;
    };
    const Pose poses[] = {{"upright", {0, 0, 0}, {1, 1, 1}},
                          {"turned 30 degrees", {0, 0, 30}, {1, 1, 1}},
                          {"mirrored and doubled", {0, 0, 0}, {-2, 2, 1}}};
    // Registered once, in table order, so row i matches icon(i) under every pose.
    for (const Placement& c : kPlacements) registered(c.what, c.at);
    for (const Pose& pose : poses) {
        SCOPED_TRACE(pose.what);
        panel->transform().setLocalRotation(eulerDegrees(pose.euler.x, pose.euler.y, pose.euler.z));
        panel->transform().setLocalScale(pose.scale);
        frames();
        for (size_t i = 0; i < std::size(kPlacements); ++i) {
            const Placement& c = kPlacements[i];
            SCOPED_TRACE(c.what);
            GameObject& g = icon(i);
            ASSERT_EQ(g.activeInHierarchy(), c.shown);
            // A hidden icon has no expected place, so its row ends here.
            if (!c.shown) continue;
            EXPECT_EQ(g.parent(), panel);
            EXPECT_EQ(g.transform().position().z, 0.0f);
            // onPanel() measures in the panel's local rectangle, which undoes the pose; the same
            // fractions therefore hold for all three.
            const Vec2 p = onPanel(g);
            EXPECT_NEAR(p.x, c.onPanel.x, 1e-3f);
            EXPECT_NEAR(p.y, c.onPanel.y, 1e-3f);
        }
    }
}

TEST_F(MinimapTest, IconsFollowTheTruckAndComeAndGoWithTheRange) {
    registered("Pump", {0, 0, 30});
    frames();
    EXPECT_FALSE(icon(0).activeInHierarchy()) << "30 m away";
    // Only the truck moves, so the distance to the pump goes 30, 15 and then 30 m again, the last
    // time with the pump behind.
    truck->transform().setPosition({0, 0, 15});
    frames();
    ASSERT_TRUE(icon(0).activeInHierarchy()) << "15 m away";
    truck->transform().setPosition({0, 0, 60});
    frames();
    EXPECT_FALSE(icon(0).activeInHierarchy()) << "left behind";
}

TEST_F(MinimapTest, RegisteringCopiesTheIconAndRemovingDestroysEveryCopyOfThatObject) {
    GameObject* pump = registered("Pump", {1, 0, 1});
    GameObject* hotel = registered("Hotel", {2, 0, 2});
    // A second entry for the same owner: the order is now pump, hotel, pump, police.
    MiniMapController::RegisterMapObject(pump, iconTemplate->GetComponent<Image>());
    GameObject* police = registered("Police", {3, 0, 3});
    ASSERT_EQ(MiniMapController::mapObjects->size(), 4u);
    EXPECT_NE(&icon(0), iconTemplate) << "each entry gets a copy";
    EXPECT_NE(&icon(0), &icon(2));
    frames();
    EXPECT_TRUE(icon(0).activeInHierarchy());
    EXPECT_TRUE(icon(2).activeInHierarchy());

    // Handles are taken before the removal, because afterwards icon(0) is the hotel's.
    const Handle<GameObject> pumpIcons[] = {&icon(0), &icon(2)};
    MiniMapController::RemoveMapObject(pump);
    frames();
    EXPECT_FALSE(pumpIcons[0]) << "destroyed with its entry";
    EXPECT_FALSE(pumpIcons[1]);
    ASSERT_EQ(MiniMapController::mapObjects->size(), 2u);
    EXPECT_EQ(MiniMapController::mapObjects.value()[0].owner.get(), hotel) << "the others keep their order";
    EXPECT_EQ(MiniMapController::mapObjects.value()[1].owner.get(), police);
    EXPECT_TRUE(iconTemplate->activeInHierarchy()) << "the image copied from stays";

    GameObject* stranger = object("Stranger", {0, 0, 0});
    // Removing an object that was not registered, or null, changes nothing and logs no error.
    MiniMapController::RemoveMapObject(stranger);
    MiniMapController::RemoveMapObject(nullptr);
    EXPECT_EQ(MiniMapController::mapObjects->size(), 2u);
    EXPECT_EQ(log.errorCount(), 0);
}

TEST_F(MinimapTest, AnObjectDestroyedWithoutRemovalLosesItsIconAtTheNextDraw) {
    GameObject* pump = registered("Pump", {1, 0, 1});
    registered("Hotel", {2, 0, 2});
    frames();
    const Handle<GameObject> pumpIcon = &icon(0);
    engine.Destroy(pump);
    frames();
    EXPECT_FALSE(pumpIcon);
    ASSERT_EQ(MiniMapController::mapObjects->size(), 1u);
    // The hotel's entry has moved down to index 0.
    EXPECT_TRUE(icon(0).activeInHierarchy());
    EXPECT_TRUE(log.contains("dropped a map icon whose object or icon is gone"));
    EXPECT_EQ(log.errorCount(), 0);

    // An icon destroyed under its entry (it went with its scene) goes the same way.
    engine.Destroy(&icon(0));
    frames();
    EXPECT_TRUE(MiniMapController::mapObjects->empty());
}

TEST_F(MinimapTest, NothingIsDrawnBeforeTheTruckIsKnownOrWithAnEmptyRegistry) {
    frames(3);  // empty registry
    EXPECT_TRUE(log.lines().empty());

    // The controller's own search for the truck was already spent in SetUp, so this null stays
    // until the test sets it again.
    map->playerPos = nullptr;
    registered("Pump", {1, 0, 1});
    frames(3);
    EXPECT_FALSE(icon(0).activeInHierarchy()) << "a fresh copy stays hidden until a draw places it";
    // The copy joins the panel only when a draw places it.
    EXPECT_NE(icon(0).parent(), panel);
    map->playerPos = truck;
    frames();
    EXPECT_TRUE(icon(0).activeInHierarchy());
}

TEST_F(MinimapTest, RegisteringWithoutAnObjectOrAnImageIsAnErrorLineAndNoEntry) {
    GameObject* pump = object("Pump", {1, 0, 1});
    MiniMapController::RegisterMapObject(nullptr, iconTemplate->GetComponent<Image>());
    MiniMapController::RegisterMapObject(pump, nullptr);
    EXPECT_TRUE(MiniMapController::mapObjects->empty());
    // One error line for each refused call.
    EXPECT_EQ(log.errorCount(), 2);
    EXPECT_TRUE(log.contains("no icon image for /Pump"));
    // Drawing must also get through a frame after the refused calls.
    frames();
}

TEST_F(MinimapTest, AMissingMapCameraIsReportedOnceAndTheGameGoesOn) {
    registered("Pump", {1, 0, 1});
    // Destroys the camera's object and leaves the controller's reference in place, so the loss is
    // first met while drawing.
    engine.Destroy(&map->mapCamera->gameObject());
    frames(5);
    // Five frames but a single line: the report is not repeated with each draw.
    EXPECT_EQ(log.count("the map camera is missing"), 1);
    // Without a camera no draw places the fresh copy, so it stays hidden although the pump is in
    // range.
    EXPECT_FALSE(icon(0).activeInHierarchy());
}

}  // namespace
}  // namespace gametest
