#pragma once
// Position, rotation and scale of a GameObject, local to its parent. World
// values are derived through the parent chain on request (and kept until
// the next change). Every change bumps a version counter, so systems that
// mirror poses (physics, rendering) can tell that game code moved an object;
// a system that mirrors thousands of mostly still objects watches them
// instead (Transform::Watch) and hears only about the ones that changed.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class GameObject;

class Transform {
public:
    class ChangeList;

    // One component's interest in its object's pose. While started, any
    // change of the world pose (the transform's own or a parent's, a new
    // parent) or a touch puts it on its change list, once until the list
    // is next taken. Stops by itself when it, its transform or its list goes,
    // so lists never hold a dangling entry.
    class Watch {
    public:
        Watch() = default;
        Watch(const Watch&) {}  // a copied component watches nothing until it starts
        Watch& operator=(const Watch&) { return *this; }
        ~Watch() { stop(); }

        // Watches `t` for `list`, handing `owner` back; queued at once, so
        // the first take sees it. Restarts when already watching.
        void start(Transform& t, ChangeList& list, void* owner);
        void stop();
        // Queues it now without a change of pose (a field the watcher mirrors changed).
        void touch();
        bool started() const { return list_ != nullptr; }
        bool queued() const { return slot_ >= 0; }

    private:
        friend class Transform;
        friend class ChangeList;
        Transform* transform_ = nullptr;
        ChangeList* list_ = nullptr;
        void* owner_ = nullptr;
        Watch* prev_ = nullptr;  // the list's started watches, for when the list goes first
        Watch* next_ = nullptr;
        int32_t slot_ = -1;  // index in the list's queue, -1 when not queued
    };

    // The watches of one system whose transforms changed since it last took them.
    class ChangeList {
    public:
        ChangeList() = default;
        ChangeList(const ChangeList&) = delete;
        ChangeList& operator=(const ChangeList&) = delete;
        ~ChangeList();

        // Hands fn the owner of every queued watch, once each, in the order
        // they changed, and empties the queue. Watches queued while fn runs
        // (touched again, or newly started) wait for the next take.
        template <class F>
        void take(F&& fn) {
            const size_t n = queue_.size();
            for (size_t i = 0; i < n; ++i) {
                Watch* w = queue_[i];
                if (!w) continue;  // stopped while queued
                w->slot_ = -1;
                ++w->transform_->idle_;
                queue_[i] = nullptr;
                --pending_;
                fn(w->owner_);
            }
            dropTaken(n);
        }
        // Watches queued now.
        size_t pending() const { return pending_; }

    private:
        friend class Watch;
        friend class Transform;
        void push(Watch& w) {
            w.slot_ = int32_t(queue_.size());
            --w.transform_->idle_;
            queue_.push_back(&w);
            ++pending_;
        }
        void dropTaken(size_t n);
        std::vector<Watch*> queue_;  // nullptr: a watch that stopped while queued
        Watch* members_ = nullptr;
        size_t pending_ = 0;
    };

    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;
    ~Transform();

    GameObject& gameObject() const { return *owner_; }
    Transform* parent() const;

    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    void setLocalPosition(const Vec3& p);
    void setLocalRotation(const Quat& q);
    void setLocalScale(const Vec3& s);
    Vec3 localEulerAngles() const { return toEulerDegrees(localRotation_); }
    void setLocalEulerAngles(const Vec3& e) { setLocalRotation(eulerDegrees(e)); }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void setPosition(const Vec3& world);
    void setRotation(const Quat& world);
    void setPositionAndRotation(const Vec3& world, const Quat& rot);
    Vec3 eulerAngles() const { return toEulerDegrees(rotation()); }
    void setEulerAngles(const Vec3& e) { setRotation(eulerDegrees(e)); }

    Vec3 forward() const { return rotation() * kForward; }
    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }

    Mat4 localMatrix() const;
    Mat4 localToWorld() const;
    Mat4 worldToLocal() const;
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }
    Vec3 InverseTransformDirection(const Vec3& world) const { return glm::inverse(rotation()) * world; }

    void Rotate(const Vec3& eulerDeg);  // in local space
    void Translate(const Vec3& delta);  // in world space

    // Changes whenever this transform or one of its parents changes (or it
    // moves to another parent). O(1): a change stamps the whole subtree, so
    // systems that mirror thousands of still objects pay nothing for them.
    uint64_t worldVersion() const { return worldVersion_; }
    uint32_t version() const { return version_; }
    // Stamps this transform and everything below it as changed.
    void markChanged();
    // Queues this transform's own watches (not its children's): something
    // they mirror besides the pose changed, such as the object's layer.
    void touchWatches();

private:
    void markChangedWith(uint64_t epoch);
    const Mat4& world() const;
    const Quat& worldRotation() const;

    GameObject* owner_;
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    uint32_t version_ = 0;
    uint64_t worldVersion_ = 0;
    std::vector<Watch*> watches_;
    // How many of watches_ are not queued now. A change with none idle (a
    // headless run's renderers stay queued until drawn; a step's second
    // pose write finds everything queued by its first) need not look at
    // each watch: they live in their components, a cache miss each.
    uint32_t idle_ = 0;
    // World values as last derived, good while worldVersion_ equals the
    // stamp they were derived at (never 0 nor ~0 right after construction).
    mutable uint64_t worldAt_ = ~0ull;
    mutable uint64_t rotationAt_ = ~0ull;
    mutable Mat4 world_{1.0f};
    mutable Quat worldRotation_{1, 0, 0, 0};
};

}  // namespace platform
