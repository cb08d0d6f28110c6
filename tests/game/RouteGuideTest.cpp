// The HUD's route guide: after the hitch it names the next place of the
// level and turns its arrow towards it; a used stop or one driven past is
// not pointed at again, and the finish comes last.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "menus/LevelSelection.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Colliders.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/RoadPath.h"
#include "platform/vehicle/RouteFollower.h"
#include "platform/core/Math.h"
#include "play/GameManager.h"
#include "play/LevelManager.h"
#include "play/RouteGuide.h"
#include "progress/GameEnums.h"
#include "truck/TrailerTrigger.h"

using namespace platform;
using namespace game;

TEST(RouteGuide, ArrowTurnsTowardsThePlaceAsSeenFromTheHeading) {
    struct Case { Vec2 heading, toPlace; float degrees; };
    const Case cases[] = {
        {{0, 1}, {0, 50}, 0},      // straight ahead
        {{0, 1}, {30, 0}, -90},    // to the right: clockwise on screen
        {{0, 1}, {-30, 0}, 90},    // to the left
        {{0, 1}, {30, 30}, -45},
        {{1, 0}, {0, -10}, -90},   // heading +x, the place at -z lies to its right
        {{1, 0}, {0, 10}, 90},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(RouteGuide::arrowDegrees(c.heading, c.toPlace), c.degrees, 1e-3f)
            << "heading (" << c.heading.x << ", " << c.heading.y << "), place (" << c.toPlace.x << ", " << c.toPlace.y << ")";
    }
    EXPECT_NEAR(std::fabs(RouteGuide::arrowDegrees({0, 1}, {0, -5})), 180, 1e-3f) << "behind";
}

TEST(RouteGuide, DistanceReadsInMetresCloseByThenTensOfMetresThenKilometres) {
    const std::pair<float, const char*> cases[] = {
        {0, "0 m"},      {-3, "0 m"},     {0.4f, "0 m"},   {0.6f, "1 m"},   {3.4f, "3 m"},    {19.4f, "19 m"},
        {19.6f, "20 m"}, {144, "140 m"},  {146, "150 m"},  {994, "990 m"},  {996, "1.0 km"},  {2340, "2.3 km"}};
    for (auto [metres, text] : cases) EXPECT_EQ(RouteGuide::distanceText(metres), text) << metres;
}

// The guide's figure is the gap from the truck's body to the stop's volume
// as it lies, and its arrow points at the volume's nearest part. The
// fixture is level 1's pump lane (a 24 x 9 m volume turned a quarter, so
// its length runs along the road) and a tractor-sized body (2.4 x 8.5 m);
// measured between middles, the truck alongside the lane read "10 m" and
// the truck 14 m short of the lane "30 m".
TEST(RouteGuide, ReadsTheGapToTheVolumeAsItLiesAndPointsAtItsNearestPart) {
    Engine engine;
    LoadedTrees t = SceneLoader::loadText(R"({"objects": [
        {"name": "Pump", "position": [10.5, 0.4, 220], "rotation": [0, 90, 0],
         "components": [{"type": "BoxCollider", "size": [24, 4, 9], "isTrigger": true}]},
        {"name": "Truck", "components": [{"type": "BoxCollider", "center": [0, 1, 0], "size": [2.4, 0.7, 8.52]},
                                         {"type": "BoxCollider", "size": [1, 1, 1], "isTrigger": true}]}]})",
                                          "guide.json");
    ASSERT_TRUE(t.ok()) << t.errors.front();
    engine.adoptLive(std::move(t.roots));
    GameObject& truck = *engine.findByPath("/Truck");
    const GroundBox volume = GroundBox::of(*engine.findByPath("/Pump")->GetComponent<BoxCollider>());
    struct Case {
        const char* where;
        Vec2 at;
        float heading;  // degrees about the vertical; 0 faces +z, along the lane
        const char* text;
        float arrow;
    };
    const Case cases[] = {
        {"in the lane, 14 m short of it", {10.5f, 190}, 0, "14 m", 0},
        {"beside the lane, 3 m off its side", {2, 220}, 0, "3 m", -90},
        {"the nose over the lane's start", {10.5f, 205}, 0, "0 m", 0},
        {"ahead-right of the lane's near corner", {0, 200}, 0, "6 m", -36.87f},
        {"square to the lane, nosing at its side", {-5, 220}, 90, "7 m", 0},
        {"past the lane, facing on", {10.5f, 250}, 0, "14 m", 180},
        {"far down the road", {10.5f, 0}, 0, "200 m", 0},
    };
    for (const Case& c : cases) {
        truck.transform().setPosition({c.at.x, 0, c.at.y});
        truck.transform().setRotation(eulerDegrees(0, c.heading, 0));
        const RouteGuide::Reading r = RouteGuide::read(truck.transform(), GroundBox::bodiesOf(truck), volume);
        EXPECT_EQ(RouteGuide::distanceText(r.metres), c.text) << c.where << ": " << r.metres << " m";
        const float turn = std::remainder(r.arrowDegrees - c.arrow, 360.0f);
        EXPECT_NEAR(turn, 0, 0.1f) << c.where << ": arrow at " << r.arrowDegrees;
    }
    // Only the solid body counts: the trigger box it carries is not the truck.
    EXPECT_EQ(GroundBox::bodiesOf(truck).size(), 1u);
}

namespace {

std::vector<GameObject*> tagged(GameObject& root, const std::string& tag) {
    std::vector<GameObject*> out;
    std::function<void(GameObject&)> walk = [&](GameObject& g) {
        if (g.tag() == tag && g.activeInHierarchy()) out.push_back(&g);
        for (auto& c : g.children()) walk(*c);
    };
    walk(root);
    return out;
}

}  // namespace

TEST(RouteGuide, LeadsFromStopToStopInTheRoadsOrderAndEndsAtTheFinish) {
    Engine engine;
    LevelSelection::levelToLoad = 1;
    GameEnums::currentVehicleNum = 0;
    GameEnums::setHelp(1);
    ASSERT_TRUE(SceneManager::system().loadFileAsScene(dataPath("scenes/1_PlayArea.json"), "1_PlayArea"));
    auto frames = [&](int n) { for (int i = 0; i < n; ++i) engine.frame(1.0f / 60.0f); };
    frames(6);
    GameObject* panel = engine.findByPath("/Canvas/HUD/RouteGuide");
    GameObject* text = engine.findByPath("/Canvas/HUD/RouteGuide/Text");
    ASSERT_TRUE(panel && text);
    EXPECT_FALSE(panel->activeSelf()) << "before the hitch the hitch hint guides";

    TrailerTrigger* coupling = GameManager::instance->myTruck->GetComponent<TrailerTrigger>();
    ASSERT_NE(coupling, nullptr);
    coupling->trailerAttached = true;
    frames(1);
    ASSERT_TRUE(panel->activeSelf());
    auto label = [&] { return text->GetComponent<Text>()->text; };
    EXPECT_EQ(label().rfind("Petrol station  ", 0), 0u) << label();

    GameObject& level = LevelManager::instance->gameObject();
    // The game switches a stop's volume off once it has been used.
    for (GameObject* v : tagged(level, "PetrolPumptrigger")) v->SetActive(false);
    frames(1);
    EXPECT_EQ(label().rfind("Restaurant  ", 0), 0u) << label();

    // Round the back of the restaurant, out in the field: the nearest point
    // of the road lies well past the stop, but the rig has not come along
    // the road that far, so the guide still points at the restaurant.
    {
        const std::vector<GameObject*> restaurants = tagged(level, "RestaurantTrigger");
        ASSERT_FALSE(restaurants.empty());
        const DriveLine road = level.GetComponentInChildren<RoadPath>()->groundLine();
        const float restaurantS = road.project(flat(restaurants.front()->transform().position())).s;
        const float s = restaurantS + 100;
        const Vec2 field = road.at(s) - rightOf(road.direction(s)) * 45.0f;
        const DriveLine::Projection seen = road.project(field);
        ASSERT_GT(seen.s, restaurantS + 60) << "the field's nearest road point lies past the stop";
        ASSERT_GT(seen.distance, 30.0f) << "and the field is off the road";
        Transform& t = GameManager::instance->myTruck->transform();
        t.setPosition(Vec3(field.x, t.position().y, field.y));
        frames(1);
        EXPECT_EQ(label().rfind("Restaurant  ", 0), 0u) << "off the road beyond the restaurant: " << label();
    }

    // Driven past the restaurant without stopping: the guide goes on to the
    // next place rather than back.
    const std::vector<GameObject*> hotels = tagged(level, "HotelTrigger");
    ASSERT_FALSE(hotels.empty());
    GameManager::instance->myTruck->transform().setPosition(hotels.front()->transform().position());
    frames(1);
    EXPECT_EQ(label().rfind("Hotel  ", 0), 0u) << "at the hotel, past the restaurant: " << label();

    for (const char* tag : {"HotelTrigger", "PoliceCheckingTrigger", "RestaurantTrigger"})
        for (GameObject* v : tagged(level, tag)) v->SetActive(false);
    frames(1);
    EXPECT_EQ(label().rfind("Finish  ", 0), 0u) << label();
}
