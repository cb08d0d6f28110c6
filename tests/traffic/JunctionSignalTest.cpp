// The junction's light cycle, its stop volumes and the glue between them.
#include "JunctionScene.h"

#include "platform/scene/SceneLoader.h"
#include "platform/time/Time.h"

namespace traffic_test {

// Tests a junction loaded from generated scene data, driving it by game time and comparing lamp
// materials with the enabled state of the stop volumes. The first hand-over comes at 1 s and the
// next ones a full delay apart, so most checks sit just before or just after such a moment. Lamps
// and volumes are checked separately because a clearance delays the opening of a volume but not
// the change of lights. The JunctionData tests instead feed faulty scene text to the loader and
// expect a named field in the error and no objects.
TEST_F(JunctionScene, LightsKeepTheSceneLookForTheFirstSecondThenHandTheGreenOnEveryDelay) {
    load(5);
    until(0.95f);
    for (int a = 1; a <= 4; ++a)
        for (int i = 0; i < 4; ++i) EXPECT_EQ(lamp(a, i), kOffLamp) << "approach " << a << " lamp " << i;
    // Just after each hand-over: which approach shows green (the rest red).
    const struct { float t; int green; } timeline[] = {
        {1.05f, 1}, {5.9f, 1}, {6.05f, 2}, {10.9f, 2}, {11.05f, 3}, {16.05f, 4}, {20.9f, 4}, {21.05f, 1}, {26.05f, 2}};
    // Times must ascend, since until() can only run forward. With a delay of 5 the hand-overs fall
    // at 1, 6, 11, 16, 21 and 26 s, and approach 1 has its second turn at 21.
    for (auto& step : timeline) {
        until(step.t);
        EXPECT_EQ(greenApproach(), step.green) << "at " << step.t << " s";
    }
    for (int a = 1; a <= 4; ++a) EXPECT_EQ(lamp(a, 3), kOffLamp) << "a fourth lamp is not the cycle's";
}

TEST_F(JunctionScene, TheCycleHoldsWhileTheGameIsPausedAndGoesOnAfter) {
    load(5);
    until(2);
    Time::setTimeScale(0);
    // Frames are counted here because until() would never return while game time stands still. At
    // 60 frames a second, 600 frames are ten seconds, long enough for two hand-overs if the pause
    // did not hold the cycle.
    frames(600);
    EXPECT_EQ(greenApproach(), 1);
    Time::setTimeScale(1);
    // The pause began at about 2 s, so this runs to about 6.1 s, just past the hand-over due at 6.
    until(Time::time() + 4.1f);
    EXPECT_EQ(greenApproach(), 2);
}

TEST_F(JunctionScene, StopVolumesFollowTheLightsOnlyTheGreenApproachIsOpen) {
    load(5);
    until(0.9f);
    for (const char* v : {"One", "Two", "Three", "Four"}) EXPECT_TRUE(volumeClosed(v)) << "as the scene sets them";
    const char* names[4] = {"One", "Two", "Three", "Four"};
    for (float t : {1.05f, 6.05f, 11.05f, 16.05f, 21.05f}) {
        until(t);
        const int green = greenApproach();
        // With no clear green the result is 0, and the loop below would then expect all four
        // volumes closed, so the test stops here instead.
        ASSERT_NE(green, 0);
        for (int a = 1; a <= 4; ++a)
            EXPECT_EQ(volumeClosed(names[a - 1]), a != green) << "approach " << a << " at " << t << " s";
    }
}

// With a clearance the approach losing the green is held at once, and the one
// gaining it only when the clearance is over: for those seconds nobody moves,
// so a truck that went in on the last of its green is clear of the crossing
// traffic.
TEST_F(JunctionScene, WithAClearanceEveryVolumeIsClosedForItsSecondsAfterEachHandOver) {
    load(5, 2);
    const char* names[4] = {"One", "Two", "Three", "Four"};
    const struct { float t; int lit; int open; } timeline[] = {
        {1.05f, 1, 0}, {2.9f, 1, 0}, {3.1f, 1, 1}, {5.9f, 1, 1}, {6.05f, 2, 0},
        {7.9f, 2, 0}, {8.1f, 2, 2}, {16.05f, 4, 0}, {18.1f, 4, 4}, {21.05f, 1, 0}, {23.1f, 1, 1}};
    // An open value of 0 means no approach may move, as a != 0 holds for all four. The hand-over
    // at 6 s lights approach 2 at once, but its volume opens only at 6 + 2 = 8 s, hence the checks
    // at 7.9 and 8.1.
    for (auto& step : timeline) {
        until(step.t);
        ASSERT_EQ(greenApproach(), step.lit) << "the lights keep their own timing, at " << step.t << " s";
        for (int a = 1; a <= 4; ++a)
            EXPECT_EQ(volumeClosed(names[a - 1]), a != step.open) << "approach " << a << " at " << step.t << " s";
    }
}

TEST_F(JunctionScene, AClearanceAsLongAsTheGreenKeepsEveryApproachHeld) {
    // Hand-overs fall at 1, 4, 7 and 10 s. Approach 1 would open at 1 + 3 = 4 s, the very moment
    // the green passes to approach 2, so the times checked lie on both sides of such moments.
    load(3, 3);
    const char* names[4] = {"One", "Two", "Three", "Four"};
    for (float t : {1.05f, 3.9f, 4.05f, 6.9f, 7.05f, 12.5f}) {
        until(t);
        for (int a = 1; a <= 4; ++a)
            EXPECT_TRUE(volumeClosed(names[a - 1])) << "approach " << a << " at " << t << " s: its green was over first";
    }
}

TEST(JunctionData, AClearanceOutOfRangeOrWithoutItsAllRedCallsIsALoadFault) {
    // Each case replaces the text from `from` up to `until` (inclusive) with `to`.
    const struct { const char* edit; const char* from; char until; const char* to; const char* field; } cases[] = {
        {"negative", "\"clearanceSeconds\"", ',', "\"clearanceSeconds\": -1,", "clearanceSeconds"},
        {"too long", "\"clearanceSeconds\"", ',', "\"clearanceSeconds\": 600,", "clearanceSeconds"},
        {"no all-red calls", "\"allRed\"", ']', "\"allRed\": []", "allRed"},
    };
    for (auto& c : cases) {
        Engine engine;
        // A clearance above 0 is needed here: without one junctionJson writes neither of the two
        // keys that the cases edit.
        std::string json = junctionJson(5, "", 2);
        const size_t at = json.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.edit;
        // The end character is replaced as well, so each replacement text brings its own comma or
        // bracket to keep the JSON well formed and leave the value as the only fault.
        json.replace(at, json.find(c.until, at) + 1 - at, c.to);
        LoadedTrees t = SceneLoader::loadText(json, "junction.json");
        ASSERT_FALSE(t.ok()) << c.edit;
        EXPECT_NE(t.errors.front().find(std::string("SignalPhaseEvents.") + c.field), std::string::npos)
            << c.edit << ": " << t.errors.front();
        EXPECT_TRUE(t.roots.empty()) << c.edit;
    }
}

TEST_F(JunctionScene, HandlersSetTheirOwnVolumeAndRepeatingOneChangesNothing) {
    load(5);
    auto& h = *junction->GetComponent<game::SignalBtnsHandler>();
    using H = void (game::SignalBtnsHandler::*)();
    const struct { H handler; const char* volume; bool closed; } cases[] = {
        {&game::SignalBtnsHandler::signalonegreenbtn, "One", false},
        {&game::SignalBtnsHandler::signaloneredbtn, "One", true},
        {&game::SignalBtnsHandler::signaltwogreenbtn, "Two", false},
        {&game::SignalBtnsHandler::signaltworedbtn, "Two", true},
        {&game::SignalBtnsHandler::signalthreegreenbtn, "Three", false},
        {&game::SignalBtnsHandler::signalthreeredbtn, "Three", true},
        {&game::SignalBtnsHandler::signalfourgreenbtn, "Four", false},
        {&game::SignalBtnsHandler::signalfourrednbtn, "Four", true},
    };
    // No frame runs in this test, so the light cycle cannot move a volume between the calls. Each
    // pair in the table opens a volume before closing it, which leaves all four closed for the
    // check after the loop.
    for (auto& c : cases) {
        for (int twice = 0; twice < 2; ++twice) {
            (h.*c.handler)();
            EXPECT_EQ(volumeClosed(c.volume), c.closed) << c.volume;
        }
    }
    h.signalonegreenbtn();
    EXPECT_FALSE(volumeClosed("One"));
    EXPECT_TRUE(volumeClosed("Two")) << "a handler touches only its own volume";
}

TEST(JunctionData, AnApproachWithFewerThanThreeLampsIsALoadFault) {
    Engine engine;
    // The four lamp objects of approach 1 are still in the scene; only its list is cut to two, one
    // short of the three lamps the cycle drives.
    LoadedTrees t = SceneLoader::loadText(junctionJson(5, "\"./A1/L0\", \"./A1/L1\""), "junction.json");
    ASSERT_FALSE(t.ok());
    EXPECT_NE(t.errors.front().find("TrafficSignalJunction.signal1_PoleLights"), std::string::npos) << t.errors.front();
    EXPECT_TRUE(t.roots.empty());
}

}  // namespace traffic_test
