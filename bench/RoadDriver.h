#pragma once
// A scripted driver for the play-scene benchmarks: it keeps the player's
// truck in the right-hand lane of a level's main road at a steady speed,
// so a frame benchmark measures a truck that really drives the road
// (wheels rolling over the ground, the camera and traffic following).
//
// Steering looks ahead along the road's own centre line (the points of the
// level's road strips, in world space, offset by half a lane to the right);
// the pedals hold the target speed with a proportional controller.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/VehicleController.h"

namespace bench {

class RoadDriver {
public:
    // The lane points of the named road strips, joined in order; false when
    // one is missing (the level changed shape: the bench must say so).
    bool load(platform::Engine& engine, const std::vector<std::string>& strips, float laneOffset = 1.75f) {
        using namespace platform;
        std::vector<Vec3> centre;
        for (const std::string& path : strips) {
            GameObject* g = engine.findByPath(path);
            MeshRenderer* mr = g ? g->GetComponent<MeshRenderer>() : nullptr;
            if (!mr || mr->mesh.road.points.size() < 2) return false;
            for (const Vec3& p : mr->mesh.road.points) {
                const Vec3 w = g->transform().TransformPoint(p);
                if (centre.empty() || glm::distance(centre.back(), w) > 0.5f) centre.push_back(w);
            }
        }
        lane_.clear();
        for (size_t i = 0; i < centre.size(); ++i) {
            const Vec3 a = centre[i == 0 ? 0 : i - 1], b = centre[std::min(i + 1, centre.size() - 1)];
            Vec3 dir = b - a;
            dir.y = 0;
            if (glm::length(dir) < 1e-4f) continue;
            dir = glm::normalize(dir);
            const Vec3 right(dir.z, 0, -dir.x);  // +z forward, +x right
            lane_.push_back(centre[i] + right * laneOffset);
        }
        segment_ = 0;
        return lane_.size() >= 2;
    }

    // Sets the truck's pedals and steering for this frame: the target
    // speed, or less to keep its distance behind a traffic car ahead in
    // its lane (it queues behind them as a driver would, instead of
    // ramming them).
    void drive(platform::VehicleController& vc, float targetKmh) {
        using namespace platform;
        const Vec3 pos = vc.transform().position();
        if (frame_++ % 6 == 0) gap_ = gapAhead(vc);
        targetKmh = std::min(targetKmh, std::max(0.0f, (gap_ - 14.0f) * 2.5f));
        advanceSegment(pos);
        const float lookAhead = std::clamp(std::fabs(vc.speed) / 3.6f * 1.1f, 8.0f, 25.0f);
        const Vec3 target = pointAhead(pos, lookAhead);
        Vec3 f = vc.transform().forward();
        Vec3 d = target - pos;
        f.y = d.y = 0;
        const float angle = std::atan2(f.z * d.x - f.x * d.z, f.x * d.x + f.z * d.z);
        vc.steerInput = std::clamp(angle * 2.5f, -1.0f, 1.0f);
        const float err = targetKmh - vc.speed;
        vc.gasInput = std::clamp(err * 0.15f, 0.0f, 1.0f);
        vc.brakeInput = std::clamp(-err * 0.1f, 0.0f, 1.0f);
        vc.handbrakeInput = 0;
    }

    // Puts the truck in the lane at the lane point nearest `near`, facing
    // along the road and rolling at `kmh`, with whatever it pulls
    // (`trailer`, may be null) moved with it as one rigid rig, so a hitch
    // stays coupled.
    void placeRig(platform::VehicleController& vc, platform::GameObject* trailer, const platform::Vec3& near,
                  float kmh = 0) {
        using namespace platform;
        size_t best = 0;
        for (size_t i = 0; i < lane_.size(); ++i)
            if (glm::distance(lane_[i], near) < glm::distance(lane_[best], near)) best = i;
        best = std::min(best, lane_.size() - 2);
        const Vec3 dir = lane_[best + 1] - lane_[best];
        const Quat rot = eulerDegrees(0, glm::degrees(std::atan2(dir.x, dir.z)), 0);
        const Vec3 pos = lane_[best] + Vec3(0, 0.35f, 0);  // resting on its wheels on the road, at its height
        const Vec3 from = vc.transform().position();
        const Quat turn = rot * glm::inverse(vc.transform().rotation());
        if (trailer) {
            trailer->transform().setPositionAndRotation(pos + turn * (trailer->transform().position() - from),
                                                        turn * trailer->transform().rotation());
        }
        vc.transform().setPositionAndRotation(pos, rot);
        for (GameObject* g : {&vc.gameObject(), trailer}) {
            if (!g) continue;
            for (Rigidbody* rb : g->GetComponentsInChildren<Rigidbody>()) {
                rb->setVelocity(rot * kForward * (kmh / 3.6f));
                rb->setAngularVelocity(Vec3(0));
            }
        }
        segment_ = best;
    }

    // The lane point `metres` along the loaded strips from their start (the
    // last point when the road is shorter).
    platform::Vec3 pointAlong(float metres) const {
        for (size_t i = 0; i + 1 < lane_.size(); ++i) {
            const float step = glm::distance(lane_[i], lane_[i + 1]);
            if (metres <= step) return lane_[i] + (lane_[i + 1] - lane_[i]) * (metres / std::max(step, 1e-6f));
            metres -= step;
        }
        return lane_.empty() ? platform::Vec3(0) : lane_.back();
    }

    // Metres of road left ahead of the truck.
    float remaining(const platform::Vec3& pos) const {
        if (lane_.size() < 2) return 0;
        float left = glm::distance(pos, lane_[segment_ + 1]);
        for (size_t i = segment_ + 1; i + 1 < lane_.size(); ++i) left += glm::distance(lane_[i], lane_[i + 1]);
        return left;
    }
    const std::vector<platform::Vec3>& lane() const { return lane_; }

private:
    // Metres to the nearest traffic car ahead within half a lane of the
    // truck's line (cars are the scene's "AI_Moving_Vehicle" roots).
    static float gapAhead(platform::VehicleController& vc) {
        using namespace platform;
        float best = 1e9f;
        const Vec3 pos = vc.transform().position(), fwd = vc.transform().forward();
        Engine::get().forEachRoot([&](GameObject& g) {
            if (!g.activeSelf() || g.name().rfind("AI_Moving_Vehicle", 0) != 0) return;
            const Vec3 d = g.transform().position() - pos;
            const float ahead = glm::dot(d, fwd);
            if (ahead > 0 && ahead < best && glm::length(d - ahead * fwd) < 2.5f) best = ahead;
        });
        return best;
    }

    // The segment the truck is beside: the first whose end is still ahead.
    void advanceSegment(const platform::Vec3& pos) {
        while (segment_ + 2 < lane_.size()) {
            const platform::Vec3 a = lane_[segment_], b = lane_[segment_ + 1];
            const platform::Vec3 ab = b - a;
            if (glm::dot(pos - a, ab) < glm::dot(ab, ab)) break;
            ++segment_;
        }
    }
    platform::Vec3 pointAhead(const platform::Vec3& pos, float distance) const {
        const platform::Vec3 a = lane_[segment_], b = lane_[segment_ + 1];
        const platform::Vec3 ab = b - a;
        const float t = std::clamp(glm::dot(pos - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
        platform::Vec3 p = a + ab * t;
        size_t i = segment_ + 1;
        while (i < lane_.size()) {
            const float step = glm::distance(p, lane_[i]);
            if (step >= distance) return p + (lane_[i] - p) * (distance / step);
            distance -= step;
            p = lane_[i++];
        }
        return lane_.back();
    }

    std::vector<platform::Vec3> lane_;
    size_t segment_ = 0;
    uint64_t frame_ = 0;
    float gap_ = 1e9f;
};

}  // namespace bench
