// Every stop a truck drives into (the petrol pump, the restaurant, the
// hotel) has a bay painted round its volume on every shipped level: a box
// that encloses the volume, arrows on the ground before it on the side the
// traffic comes from, and nothing solid on the bay or on the way in from
// those arrows (a newcomer drove into the pump island twice from the field
// side, the volume beyond it, with no cue where to drive in).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Colliders.h"
#include "platform/scene/Resources.h"

namespace {

using namespace platform;

struct Solid {
    const GameObject* owner;
    const BoxCollider* box;
};

void solidsUnder(const GameObject& g, std::vector<Solid>& out) {
    if (!g.activeSelf()) return;
    for (const BoxCollider* b : g.GetComponents<BoxCollider>())
        if (!b->isTrigger) out.push_back({&g, b});
    for (const auto& c : g.children()) solidsUnder(*c, out);
}

bool inside(const Solid& s, const Vec3& world) {
    const Vec3 p = s.owner->transform().InverseTransformPoint(world) - s.box->center;
    return std::abs(p.x) <= s.box->size.x / 2 && std::abs(p.y) <= s.box->size.y / 2 && std::abs(p.z) <= s.box->size.z / 2;
}

Vec3 flat(Vec3 v) { return {v.x, 0, v.z}; }

// The level templates are kept by Resources; they go before the engine's
// object table does (left to the process's exit, they would outlive it).
class StopBays : public ::testing::Test {
protected:
    Engine engine;
    void TearDown() override { Resources::clear(); }
};

TEST_F(StopBays, EachStopHasAPaintedBayRoundItsVolumeWithAClearWayIn) {
    struct Kind {
        const char* volume;
        const char* marks;
        // Where the driver comes from: the pump lane is entered along the
        // road (the bot's turn-in point upstream on the lane), a car park from
        // the road (its edge, where the building's place stands).
        const char* from;
    };
    const Kind kinds[] = {{"PetrolPumpTrigger", "PumpMarks", "Stops/PumpBay"},
                          {"RestaurantTrigger", "RestaurantMarks", "Places/Restaurant"},
                          {"HotelTrigger", "HotelMarks", "Places/Hotel"}};
    int bays = 0;
    for (int n = 1; n <= 15; ++n) {
        const GameObject* level = Resources::prefab("Prefabs/Level" + std::to_string(n));
        ASSERT_NE(level, nullptr) << n;
        std::vector<Solid> solids;
        solidsUnder(*level, solids);
        for (const Kind& k : kinds) {
            const GameObject* volume = level->findChild(k.volume);
            if (!volume) continue;  // the level has no such stop
            SCOPED_TRACE(testing::Message() << "level " << n << " " << k.volume);
            ++bays;
            const GameObject* marks = level->findChild(k.marks);
            ASSERT_NE(marks, nullptr) << "no bay painted";
            const GameObject* from = level->findChild(k.from);
            ASSERT_NE(from, nullptr) << k.from;
            const Transform& v = volume->transform();
            const Vec3 size = volume->GetComponent<BoxCollider>()->size;

            // The box's edges, in the volume's own axes, run round the volume
            // (within half a metre on every side).
            float lo[2] = {1e9f, 1e9f}, hi[2] = {-1e9f, -1e9f};
            for (const char* edge : {"EdgeL", "EdgeR", "EdgeNear", "EdgeFar"}) {
                const GameObject* e = marks->findChild(edge);
                ASSERT_NE(e, nullptr) << edge;
                const Vec3 p = v.InverseTransformPoint(e->transform().position());
                lo[0] = std::min(lo[0], p.x), hi[0] = std::max(hi[0], p.x);
                lo[1] = std::min(lo[1], p.z), hi[1] = std::max(hi[1], p.z);
            }
            const float half[2] = {size.x / 2, size.z / 2};
            for (int a = 0; a < 2; ++a) {
                EXPECT_LE(lo[a], -half[a] + 0.3f) << "axis " << a;
                EXPECT_GE(lo[a], -half[a] - 0.5f) << "axis " << a;
                EXPECT_GE(hi[a], half[a] - 0.3f) << "axis " << a;
                EXPECT_LE(hi[a], half[a] + 0.5f) << "axis " << a;
            }

            // Arrows before the bay, on the side the driver comes from.
            const Vec3 centre = flat(v.position());
            const Vec3 upstream = flat(from->transform().position()) - centre;
            Vec3 farLead = centre;
            for (const auto& c : marks->children()) {
                if (c->name().rfind("LeadShaft", 0) != 0) continue;
                const Vec3 at = flat(c->transform().position());
                EXPECT_GT(glm::dot(at - centre, upstream), 0) << c->name() << " points the wrong way in";
                if (glm::length(at - centre) > glm::length(farLead - centre)) farLead = at;
            }
            ASSERT_GT(glm::length(farLead - centre), 3.0f) << "no arrows before the bay";

            // Nothing solid a metre up on the bay or on a truck-wide lane from
            // the farthest arrow to it (kerbs and paint are lower).
            const Vec3 along = glm::normalize(farLead - centre);
            const Vec3 across{along.z, 0, -along.x};
            const float y = v.position().y - 2 + 1.0f;  // the volume stands 2 m above the ground
            std::vector<const Solid*> near;
            for (const Solid& s : solids)
                if (glm::length(flat(s.owner->transform().position()) - centre) < 80) near.push_back(&s);
            std::vector<Vec3> samples;
            for (float x = lo[0]; x <= hi[0]; x += 0.5f)
                for (float z = lo[1]; z <= hi[1]; z += 0.5f) {
                    const Vec3 p = v.TransformPoint(Vec3(x, 0, z));
                    samples.push_back({p.x, y, p.z});
                }
            for (float t = 0; t <= glm::length(farLead - centre); t += 0.5f)
                for (float s = -1.3f; s <= 1.3f; s += 0.65f) samples.push_back(centre + along * t + across * s + Vec3(0, y, 0));
            int blocked = 0;
            for (const Vec3& p : samples)
                for (const Solid* s : near)
                    if (inside(*s, p) && blocked++ < 3)
                        ADD_FAILURE() << s->owner->path() << " stands on the bay or its way in at (" << p.x << ", " << p.z << ")";
            EXPECT_EQ(blocked, 0);
        }
    }
    EXPECT_GE(bays, 15) << "every level has at least one such stop";
}

}  // namespace
