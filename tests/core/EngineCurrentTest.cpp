// Which engine is current while engines live side by side and end in any
// order: always one that is still alive (the latest made of them unless a
// frame or a scope says otherwise), and none once all have ended.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"

using namespace platform;

namespace coretest {
// Notes which engine is current when its Update runs.
class CurrentProbe : public Component {
    TRUCK_COMPONENT(CurrentProbe)
public:
    Engine* seen = nullptr;
    void Update() override { seen = Engine::current(); }
};
TRUCK_REGISTER(CurrentProbe) {}
}  // namespace coretest

TEST(EngineCurrent, EnginesEndingInAnyOrderNeverLeaveAnEndedOneCurrent) {
    std::array<int, 3> order = {0, 1, 2};
    do {
        SCOPED_TRACE(::testing::Message() << "ended in the order " << order[0] << order[1] << order[2]);
        std::array<std::unique_ptr<Engine>, 3> engines;
        for (auto& e : engines) e = std::make_unique<Engine>();
        for (int i : order) {
            engines[i].reset();
            Engine* newestAlive = nullptr;
            for (auto& e : engines) if (e) newestAlive = e.get();
            EXPECT_EQ(Engine::current(), newestAlive);
        }
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST(EngineCurrent, AFrameOrAScopeMakesItsEngineCurrentAndGivesItBack) {
    Engine a;
    auto* probe = a.createObject("Probe")->AddComponent<coretest::CurrentProbe>();
    Engine b;
    ASSERT_EQ(Engine::current(), &b);
    {
        Engine::CurrentScope scope(a);
        EXPECT_EQ(Engine::current(), &a);
    }
    EXPECT_EQ(Engine::current(), &b);
    a.frame(1 / 60.f);
    EXPECT_EQ(probe->seen, &a) << "a frame of the first engine runs with it current";
    EXPECT_EQ(Engine::current(), &b);
}
