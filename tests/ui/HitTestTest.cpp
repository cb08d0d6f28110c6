#include "UiFixture.h"

using namespace platform;

namespace {

// Two canvases over each other: "Low" (sort order 0) holds Back, Front (a
// later sibling over Back) and Front's child Badge; "High" (sort order 5,
// created first) holds Popup, which covers part of both.
class HitTest : public uitest::UiTest {
protected:
    void SetUp() override {
        high = canvas("High", 5);
        low = canvas("Low", 0);
        back = image("Back", low, {-100, 0}, {400, 400});     // x 660..1060, y 340..740
        front = image("Front", low, {100, 0}, {400, 400});    // x 860..1260
        badge = image("Badge", front, {150, 150}, {60, 60});  // x 1180..1240, y 660..720
        popup = image("Popup", high, {600, 0}, {300, 300});   // x 1410..1710, y 390..690
        back2 = image("Right", low, {600, 0}, {200, 200});    // under Popup
    }
    std::string hitAt(Vec2 p) {
        Graphic* g = ui().raycast(p);
        return g ? g->gameObject().name() : "none";
    }
    GameObject *high = nullptr, *low = nullptr, *back = nullptr, *front = nullptr, *badge = nullptr,
               *popup = nullptr, *back2 = nullptr;
};

TEST_F(HitTest, TopMostRaycastTargetWins) {
    struct { Vec2 at; const char* expected; } cases[] = {
        {{700, 540}, "Back"},     // only Back
        {{960, 540}, "Front"},    // both: the later sibling is on top
        {{1210, 690}, "Badge"},   // a child draws over its parent
        {{1560, 540}, "Popup"},   // the higher canvas wins, though made first
        {{100, 100}, "none"},
    };
    for (auto& c : cases) EXPECT_EQ(hitAt(c.at), c.expected) << c.at.x << "," << c.at.y;
}

TEST_F(HitTest, WhatDoesNotTakeThePointerLetsItThrough) {
    struct Case {
        const char* what;
        std::function<void()> change;
        Vec2 at;
        const char* expected;
    } cases[] = {
        {"raycast target off", [&] { front->GetComponent<Image>()->raycastTarget = false; }, {960, 540}, "Back"},
        {"image disabled", [&] { front->GetComponent<Image>()->setEnabled(false); }, {960, 540}, "Back"},
        {"object inactive", [&] { front->SetActive(false); }, {960, 540}, "Back"},
        {"canvas disabled", [&] { high->GetComponent<Canvas>()->setEnabled(false); }, {1560, 540}, "Right"},
        {"orders swapped", [&] { low->GetComponent<Canvas>()->sortingOrder = 9; }, {1560, 540}, "Right"},
        {"transparent still blocks", [&] { front->GetComponent<Image>()->alpha = 0; }, {960, 540}, "Front"},
    };
    for (auto& c : cases) {
        for (GameObject* g : {high, low}) engine.Destroy(g);  // a fresh set for each case
        SetUp();
        c.change();
        EXPECT_EQ(hitAt(c.at), c.expected) << c.what;
    }
}

TEST_F(HitTest, RotatedAndScaledWidgetsAreHitWhereTheyAreDrawn) {
    // Rotated 45 degrees about its centre: the corner of its old box is now outside it.
    GameObject* diamond = image("Diamond", high, {-600, 0}, {200, 200});  // centre (360, 540)
    diamond->transform().setLocalEulerAngles({0, 0, 45});
    EXPECT_EQ(hitAt({360 + 90, 540 + 90}), "none");
    EXPECT_EQ(hitAt({360 + 130, 540}), "Diamond") << "the tip reaches 141 px out";
    // A punch-scaled button is bigger while it bumps.
    diamond->transform().setLocalEulerAngles({0, 0, 0});
    diamond->transform().setLocalScale({1, 1.5f, 1});
    EXPECT_EQ(hitAt({360, 540 + 140}), "Diamond");
    EXPECT_EQ(hitAt({360, 540 + 160}), "none");
}

}  // namespace
