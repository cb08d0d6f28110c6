// Destroying a component on its own, or together with its object (or an
// ancestor of it) in the same frame. The queue must not read a component
// that went with its object: a stale pointer there is a use after free,
// which the sanitizer build stops at and a release build turns into a
// corrupted heap some time later.
#include <gtest/gtest.h>

#include <algorithm>

#include "TestComponents.h"

using namespace platform;
using coretest::journal;
using coretest::Recorder;

namespace {

class ComponentDestroy : public ::testing::Test {
protected:
    void SetUp() override { journal().clear(); }
    Engine engine;
};

enum class AlsoDestroy { Nothing, OwnerAfter, OwnerBefore, ParentAfter, ComponentTwice };

struct Case {
    const char* name;
    AlsoDestroy also;
    bool objectSurvives;
};

TEST_F(ComponentDestroy, QueuedComponentDestroyWithAndWithoutItsOwnerInTheSameFrame) {
    const Case cases[] = {
        {"alone", AlsoDestroy::Nothing, true},
        {"owner after", AlsoDestroy::OwnerAfter, false},
        {"owner before", AlsoDestroy::OwnerBefore, false},
        {"parent after", AlsoDestroy::ParentAfter, false},
        {"component twice", AlsoDestroy::ComponentTwice, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal().clear();
        GameObject* parent = engine.createObject("P");
        GameObject* owner = engine.createObject("O", parent);
        auto* doomed = owner->AddComponent<Recorder>();
        auto* kept = owner->AddComponent<coretest::RefHolder>();
        Handle<Recorder> hDoomed(doomed);
        Handle<coretest::RefHolder> hKept(kept);
        Handle<GameObject> hOwner(owner);
        Handle<GameObject> hParent(parent);
        engine.frame(1.0f / 60);

        engine.deferringEndOfFrame([&] {
            if (c.also == AlsoDestroy::OwnerBefore) engine.Destroy(owner);
            engine.Destroy(doomed);
            if (c.also == AlsoDestroy::OwnerAfter) engine.Destroy(owner);
            if (c.also == AlsoDestroy::ParentAfter) engine.Destroy(parent);
            if (c.also == AlsoDestroy::ComponentTwice) engine.Destroy(doomed);
            EXPECT_TRUE(hDoomed) << "queued, not yet carried out";
        });

        EXPECT_FALSE(hDoomed);
        EXPECT_EQ(bool(hOwner), c.objectSurvives);
        EXPECT_EQ(bool(hKept), c.objectSurvives) << "only the one component goes when its object stays";
        EXPECT_EQ(std::count(journal().begin(), journal().end(), "O.OnDestroy"), 1) << "OnDestroy runs once";
        if (c.objectSurvives) {
            EXPECT_EQ(owner->GetComponent<Recorder>(), nullptr);
            engine.frame(1.0f / 60);  // the object goes on without it
        }
        if (hParent) engine.Destroy(parent);
        EXPECT_EQ(engine.findByPath("/P"), nullptr);
    }
}

// A component destroyed from inside a frame (its Update) together with its
// object: the end of that frame carries both out.
class SelfAndOwnerDestroyer : public Component {
    TRUCK_COMPONENT(SelfAndOwnerDestroyer)
public:
    void Update() override {
        Engine::get().Destroy(this);
        Engine::get().Destroy(&gameObject());
    }
};
TRUCK_REGISTER(SelfAndOwnerDestroyer) {}

TEST_F(ComponentDestroy, FromAnUpdateWithItsOwner) {
    GameObject* g = engine.createObject("G");
    Handle<SelfAndOwnerDestroyer> h(g->AddComponent<SelfAndOwnerDestroyer>());
    Handle<GameObject> hg(g);
    engine.frame(1.0f / 60);  // Start
    engine.frame(1.0f / 60);  // Update asks for both
    EXPECT_FALSE(h);
    EXPECT_FALSE(hg);
    engine.createObject("Next");
    engine.frame(1.0f / 60);
    EXPECT_NE(engine.findByPath("/Next"), nullptr);
}

}  // namespace
