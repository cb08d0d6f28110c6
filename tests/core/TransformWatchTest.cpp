// Transform watches: a system hears which watched transforms changed since
// it last looked, once each, and never about a watch, transform or list
// that is gone. World poses derived once stay right after any change.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

using namespace platform;

namespace {

std::vector<void*> take(Transform::ChangeList& list) {
    std::vector<void*> out;
    list.take([&](void* owner) { out.push_back(owner); });
    return out;
}

class TransformWatch : public ::testing::Test {
protected:
    Engine engine;
    Transform::ChangeList list;
    int a = 0, b = 0, c = 0;  // owners handed back (their addresses)
};

TEST_F(TransformWatch, MovedWatchedTransformsAreHandedBackOnceEach) {
    GameObject* root = engine.createObject("Root");
    GameObject* child = engine.createObject("Child", root);
    GameObject* grandChild = engine.createObject("GrandChild", child);
    GameObject* other = engine.createObject("Other");
    Transform::Watch wa, wb, wc;
    wa.start(child->transform(), list, &a);
    wb.start(grandChild->transform(), list, &b);
    wc.start(other->transform(), list, &c);
    EXPECT_EQ(take(list), (std::vector<void*>{&a, &b, &c})) << "a started watch is seen at the first look";
    EXPECT_TRUE(take(list).empty()) << "nothing moved";

    struct Step {
        const char* what;
        std::function<void()> change;
        std::vector<void*> expected;
    } steps[] = {
        {"a parent moved twice: its watched children once each",
         [&] {
             root->transform().setPosition({1, 0, 0});
             root->transform().setRotation(eulerDegrees({0, 90, 0}));
         },
         {&a, &b}},
        {"a leaf scaled", [&] { grandChild->transform().setLocalScale({2, 2, 2}); }, {&b}},
        {"moved under another parent", [&] { grandChild->setParent(other); }, {&b}},
        {"a new layer", [&] { other->setLayer(5); }, {&c}},
        {"the same layer again", [&] { other->setLayer(5); }, {}},
        {"a layer touches only its own object's watches", [&] { root->setLayer(3); }, {}},
        {"touched by its owner", [&] { wa.touch(); }, {&a}},
        {"stopped while queued", [&] {
             other->transform().setPosition({0, 0, 4});  // queues c, and b below it
             wc.stop();
         },
         {&b}},
    };
    for (const Step& s : steps) {
        s.change();
        EXPECT_EQ(take(list), s.expected) << s.what;
    }

    // Touched again while the list is being taken: waits for the next take.
    wa.touch();
    std::vector<void*> seen;
    list.take([&](void* owner) {
        seen.push_back(owner);
        wa.touch();
    });
    EXPECT_EQ(seen, (std::vector<void*>{&a}));
    EXPECT_EQ(take(list), (std::vector<void*>{&a}));
}

// A renderer's watch stays queued until the frame is drawn (headless: until
// anything reads the drawn world), while the collider's on the same object
// is taken every step: a change must still reach the one that is not queued.
TEST_F(TransformWatch, AWatchHeldQueuedByOneListHidesNoChangeFromAnother) {
    GameObject* g = engine.createObject("Car");
    GameObject* part = engine.createObject("Part", g);
    Transform::ChangeList slow;
    Transform::Watch fast, held, partWatch;
    fast.start(g->transform(), list, &a);
    held.start(g->transform(), slow, &b);
    partWatch.start(part->transform(), list, &c);
    EXPECT_EQ(take(list), (std::vector<void*>{&a, &c}));
    for (int i = 0; i < 3; ++i) {
        g->transform().setPosition({float(i), 0, 0});
        g->transform().setPosition({float(i), 1, 0});
        EXPECT_EQ(take(list), (std::vector<void*>{&a, &c})) << "change " << i;
    }
    // Stopped and started again, queued or not.
    held.stop();
    held.start(g->transform(), slow, &b);
    fast.stop();
    g->transform().setPosition({0, 0, 5});
    EXPECT_EQ(take(list), (std::vector<void*>{&c}));
    fast.start(g->transform(), list, &a);
    EXPECT_EQ(take(list), (std::vector<void*>{&a}));
    g->transform().setPosition({0, 0, 6});
    EXPECT_EQ(take(list), (std::vector<void*>{&a, &c}));
    EXPECT_EQ(take(slow), (std::vector<void*>{&b})) << "queued once, however often it moved";
    g->transform().setPosition({0, 0, 7});
    EXPECT_EQ(take(slow), (std::vector<void*>{&b}));
    EXPECT_EQ(take(list), (std::vector<void*>{&a, &c}));
}

TEST_F(TransformWatch, AWatchOutlivedByNothingItPointsAt) {
    // Its object destroyed while the watch is queued: off the list, stopped.
    GameObject* doomed = engine.createObject("Doomed");
    auto w = std::make_unique<Transform::Watch>();
    w->start(doomed->transform(), list, &a);
    engine.Destroy(doomed);
    engine.frame(1.0f / 60.0f);
    EXPECT_FALSE(w->started());
    EXPECT_TRUE(take(list).empty());
    w.reset();

    // The list going first lets go of its watches; the transform moves on safely.
    GameObject* keeper = engine.createObject("Keeper");
    Transform::Watch kept;
    {
        Transform::ChangeList shortLived;
        kept.start(keeper->transform(), shortLived, &b);
    }
    EXPECT_FALSE(kept.started());
    keeper->transform().setPosition({1, 2, 3});

    // A copy (a copied component) watches nothing; restarting moves the watch.
    kept.start(keeper->transform(), list, &b);
    Transform::Watch copy(kept);
    EXPECT_FALSE(copy.started());
    GameObject* elsewhere = engine.createObject("Elsewhere");
    kept.start(elsewhere->transform(), list, &b);
    take(list);
    keeper->transform().setPosition({0, 0, 0});
    EXPECT_TRUE(take(list).empty()) << "the first transform is no longer watched";
    elsewhere->transform().setPosition({0, 0, 1});
    EXPECT_EQ(take(list), (std::vector<void*>{&b}));
}

// World values are kept between changes: every kind of change must show.
TEST_F(TransformWatch, DerivedWorldPosesFollowEveryChangeAfterBeingRead) {
    GameObject* root = engine.createObject("Root");
    GameObject* mid = engine.createObject("Mid", root);
    GameObject* leaf = engine.createObject("Leaf", mid);
    GameObject* other = engine.createObject("Other");
    leaf->transform().setLocalPosition({0, 0, 2});
    other->transform().setPosition({0, 10, 0});
    auto fromScratch = [](const Transform& t) {
        Mat4 m(1.0f);
        std::vector<const Transform*> chain;
        for (const Transform* p = &t; p; p = p->parent()) chain.push_back(p);
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) m = m * (*it)->localMatrix();
        return m;
    };
    struct Step {
        const char* what;
        std::function<void()> change;
    } steps[] = {
        {"root moved", [&] { root->transform().setPosition({5, 0, 0}); }},
        {"root turned", [&] { root->transform().setRotation(eulerDegrees({0, 90, 0})); }},
        {"mid scaled", [&] { mid->transform().setLocalScale({2, 1, 1}); }},
        {"root moved and turned at once",
         [&] { root->transform().setPositionAndRotation({1, 2, 3}, eulerDegrees({30, 0, 0})); }},
        {"leaf under another parent, local pose kept", [&] { leaf->setParent(other, false); }},
        {"the new parent moved", [&] { other->transform().setPosition({-4, 10, 0}); }},
    };
    for (const Step& s : steps) {
        (void)leaf->transform().position();  // derived, and kept
        s.change();
        const Mat4 expected = fromScratch(leaf->transform());
        for (int col = 0; col < 4; ++col)
            for (int row = 0; row < 4; ++row)
                EXPECT_NEAR(leaf->transform().localToWorld()[col][row], expected[col][row], 1e-5f) << s.what;
        EXPECT_NEAR(glm::length(leaf->transform().position() - Vec3(expected[3])), 0, 1e-5f) << s.what;
    }
    EXPECT_NEAR(glm::length(leaf->transform().position() - Vec3(-4, 10, 2)), 0, 1e-5f);
}

}  // namespace
