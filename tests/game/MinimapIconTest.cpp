// MinimapIcon: an object shows itself on the minimap while it is in play,
// and its entry never outlives it.
#include "MinimapFixture.h"

#include "play/MinimapIcon.h"

using namespace platform;
using namespace game;

namespace gametest {
namespace {

class MinimapIconTest : public MinimapTest {
protected:
    GameObject* shownObject(const char* name, Vec3 at, bool active = true, GameObject* parent = nullptr) {
        GameObject* g = engine.createObject(name, parent);
        g->transform().setPosition(at);
        g->SetActive(false);
        g->AddComponent<MinimapIcon>()->icon = iconTemplate->GetComponent<Image>();
        g->SetActive(active);
        return g;
    }
};

TEST_F(MinimapIconTest, RegistersWhileActiveAndTakesItsIconAlongWhenItGoes) {
    GameObject* pump = shownObject("Pump", {2, 0, 2});
    GameObject* hotel = shownObject("Hotel", {-2, 0, 2}, false);
    ASSERT_EQ(MiniMapController::mapObjects->size(), 1u) << "an inactive object is not on the map";
    frames();
    const Handle<GameObject> first = &icon(0);
    EXPECT_TRUE(first->activeInHierarchy());

    pump->SetActive(false);
    frames();
    EXPECT_TRUE(MiniMapController::mapObjects->empty());
    EXPECT_FALSE(first) << "the icon goes with the entry";

    pump->SetActive(true);
    hotel->SetActive(true);
    frames();
    ASSERT_EQ(MiniMapController::mapObjects->size(), 2u);
    EXPECT_EQ(MiniMapController::mapObjects.value()[0].owner.get(), pump);
    EXPECT_EQ(MiniMapController::mapObjects.value()[1].owner.get(), hotel);

    const Handle<GameObject> hotelIcon = &icon(1);
    engine.Destroy(hotel);
    frames();
    ASSERT_EQ(MiniMapController::mapObjects->size(), 1u);
    EXPECT_FALSE(hotelIcon);
    EXPECT_FALSE(log.contains("dropped a map icon")) << "removed before it was destroyed, not found gone";
}

TEST_F(MinimapIconTest, AnIconOnTheSameTreeAsItsObjectEndsWithItWithoutFault) {
    // A scene unload ends the panel and the objects in one go: here the
    // object sits beside the panel, under the same canvas, and one beside it
    // on a tree of its own.
    shownObject("Pump", {2, 0, 2}, true, panel->parent());
    shownObject("Hotel", {-2, 0, 2});
    frames();
    ASSERT_EQ(MiniMapController::mapObjects->size(), 2u);
    ASSERT_EQ(icon(0).parent(), panel);
    engine.unloadScene();
    EXPECT_TRUE(MiniMapController::mapObjects->empty());
    EXPECT_EQ(log.errorCount(), 0);
}

}  // namespace
}  // namespace gametest
