// The police check: the continue button 0.1 s plus 400 frames after the page
// opens at any frame rate, a full reset on continue so the next check starts
// from an empty bar, and no coins taken whatever the fine says.
#include "TruckSystemsScene.h"

#include "stops/PoliceCheckManager.h"

namespace trucksystems {
namespace {

class PoliceCheckManagerTest : public TruckSystemsScene {
protected:
    PoliceCheckManager& police() const { return comp<PoliceCheckManager>("/Canvas/Police"); }
    Slider& bar() const { return comp<Slider>("/Canvas/Police/Bar"); }
    bool continueShown() const { return active("/Canvas/Police/Continue"); }

    // Opens the page and counts: the frames of the 0.1 s wait (until the
    // check starts), then the frames until the continue button shows.
    std::pair<int, int> runCheck(float dt) {
        at("/Canvas/Police").SetActive(true);
        const double opened = now();
        const int waited = framesUntil([&] { return police().isPoliceChecking; }, 100, dt);
        EXPECT_GE(now() - opened, 0.1 - 1e-6) << "the check waits 0.1 s of game time";
        EXPECT_LT(now() - opened, 0.1 + dt + 1e-6);
        EXPECT_EQ(bar().value(), 0.0f) << "the wait fills nothing";
        const int filled = framesUntil([&] { return continueShown(); }, 1000, dt);
        return {waited, filled};
    }
};

TEST_F(PoliceCheckManagerTest, TheContinueButtonShowsAfterTheWaitAnd400FramesAtAnyFrameRate) {
    for (float dt : {1.0f / 60.0f, 1.0f / 25.0f}) {
        SCOPED_TRACE(dt);
        engine.unloadScene();
        open();
        EXPECT_FALSE(police().policeCheckDone);
        auto [waited, filled] = runCheck(dt);
        EXPECT_GT(waited, 0);
        EXPECT_EQ(filled, 400);
        EXPECT_EQ(bar().value(), 100.0f);
        EXPECT_FALSE(police().isPoliceChecking);
        EXPECT_TRUE(police().policeCheckDone);
    }
}

TEST_F(PoliceCheckManagerTest, ContinueResetsThePageSoTheNextCheckStartsFromEmpty) {
    GameEnums::setTotalCoins(300);
    open();
    police().policeCheckFine = 1000;  // more than the player has: still nothing is taken
    runCheck(kFrame);
    police().ContinueBtnClicked();
    EXPECT_FALSE(active("/Canvas/Police"));
    EXPECT_EQ(bar().value(), 0.0f);
    EXPECT_FALSE(at("/Canvas/Police/Continue").activeSelf());

    auto [waited, filled] = runCheck(kFrame);
    EXPECT_GT(waited, 0);
    EXPECT_EQ(filled, 400) << "a second visit fills again from 0";
    police().ContinueBtnClicked();
    EXPECT_EQ(GameEnums::TotalCoins(), 300);
}

}  // namespace
}  // namespace trucksystems
