/*
 * Derives world poses lazily and reports changes to watches. The setters write the local pose,
 * then stamp the whole subtree with a new number from one counter; world() and worldRotation()
 * recompute when the stamp on their cached value differs. The same walk queues idle watches on
 * their change lists. A watch is linked into both its transform and its list, and whichever of
 * those is destroyed first stops it.
 */
#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"

namespace platform {

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

namespace {
// Shared by all transforms and only incremented, so a new stamp differs from those cached earlier.
uint64_t g_transformEpoch = 0;
}

// stop() takes the watch out of watches_, which is what ends the loop.
Transform::~Transform() {
    while (!watches_.empty()) watches_.back()->stop();
}

void Transform::markChanged() { markChangedWith(++g_transformEpoch); }

void Transform::markChangedWith(uint64_t epoch) {
    worldVersion_ = epoch;
    if (idle_ != 0) touchWatches();
    for (auto& c : owner_->children()) c->transform().markChangedWith(epoch);
}

void Transform::touchWatches() {
    if (idle_ == 0) return;
    // A slot_ of zero or more means already queued, so repeated changes leave a single entry.
    for (Watch* w : watches_)
        if (w->slot_ < 0) w->list_->push(*w);
}

// ---- watches ----

void Transform::Watch::start(Transform& t, ChangeList& list, void* owner) {
    // Unlinks a running watch first, so it can be restarted on another transform or list.
    stop();
    transform_ = &t;
    list_ = &list;
    owner_ = owner;
    next_ = list.members_;
    if (next_) next_->prev_ = this;
    list.members_ = this;
    t.watches_.push_back(this);
    ++t.idle_;
    list.push(*this);
}

void Transform::Watch::stop() {
    if (!list_) return;
    if (slot_ >= 0) {
        // The entry is nulled rather than erased, since erasing would shift later entries away
        // from the slot_ each one holds.
        list_->queue_[size_t(slot_)] = nullptr;
        --list_->pending_;
    } else {
        --transform_->idle_;
    }
    slot_ = -1;
    if (prev_) prev_->next_ = next_;
    else list_->members_ = next_;
    if (next_) next_->prev_ = prev_;
    prev_ = next_ = nullptr;
    list_ = nullptr;
    std::vector<Watch*>& mine = transform_->watches_;
    for (size_t i = 0; i < mine.size(); ++i) {
        if (mine[i] == this) {
            mine[i] = mine.back();
            mine.pop_back();
            break;
        }
    }
    transform_ = nullptr;
    owner_ = nullptr;
}

void Transform::Watch::touch() {
    if (list_ && slot_ < 0) list_->push(*this);
}

Transform::ChangeList::~ChangeList() {
    while (members_) members_->stop();
}

// Survivors must be renumbered because slot_ is an index into the queue. With five entries and n =
// 2, entries 2, 3 and 4 become 0, 1 and 2; gaps left by stop() are skipped.
void Transform::ChangeList::dropTaken(size_t n) {
    if (n == queue_.size()) {
        queue_.clear();
        return;
    }
    queue_.erase(queue_.begin(), queue_.begin() + std::ptrdiff_t(n));
    for (size_t i = 0; i < queue_.size(); ++i)
        if (queue_[i]) queue_[i]->slot_ = int32_t(i);
}

void Transform::setLocalPosition(const Vec3& p) { localPosition_ = p; ++version_; markChanged(); }
void Transform::setLocalRotation(const Quat& q) { localRotation_ = glm::normalize(q); ++version_; markChanged(); }
void Transform::setLocalScale(const Vec3& s) { localScale_ = s; ++version_; markChanged(); }

Mat4 Transform::localMatrix() const {
    Mat4 m = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

// Any change of a world pose stamps a fresh world version on the subtree,
// so a value derived at the current version is still the right one.
const Mat4& Transform::world() const {
    if (worldAt_ != worldVersion_) {
        const Transform* p = parent();
        // Asking the parent for its world matrix refreshes stale ancestors first, up to the root.
        world_ = p ? p->world() * localMatrix() : localMatrix();
        worldAt_ = worldVersion_;
    }
    return world_;
}

const Quat& Transform::worldRotation() const {
    if (rotationAt_ != worldVersion_) {
        const Transform* p = parent();
        // Normalised so rounding does not build up along a deep hierarchy.
        worldRotation_ = p ? glm::normalize(p->worldRotation() * localRotation_) : localRotation_;
        rotationAt_ = worldVersion_;
    }
    return worldRotation_;
}

Mat4 Transform::localToWorld() const { return world(); }

Mat4 Transform::worldToLocal() const { return glm::inverse(world()); }

Vec3 Transform::position() const {
    const Transform* p = parent();
    // Uses the parent's matrix, so reading a position does not rebuild this transform's own.
    return p ? Vec3(p->world() * Vec4(localPosition_, 1.0f)) : localPosition_;
}

Quat Transform::rotation() const { return worldRotation(); }

Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    // A per-axis product that ignores rotation: a parent at (2, 1, 1) and a child at (3, 1, 1)
    // give (6, 1, 1) however the child is turned.
    return p ? p->lossyScale() * localScale_ : localScale_;
}

void Transform::setPosition(const Vec3& world) {
    const Transform* p = parent();
    setLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

void Transform::setRotation(const Quat& world) {
    const Transform* p = parent();
    // Solves parent * local = world for the local rotation.
    setLocalRotation(p ? glm::inverse(p->rotation()) * world : world);
}

// One stamp of the subtree for both (bodies write their poses this way every step).
void Transform::setPositionAndRotation(const Vec3& world, const Quat& rot) {
    const Transform* p = parent();
    localPosition_ = p ? p->InverseTransformPoint(world) : world;
    localRotation_ = glm::normalize(p ? glm::inverse(p->rotation()) * rot : rot);
    // Advances by two, as separate position and rotation setters would.
    version_ += 2;
    markChanged();
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    return Vec3(world() * Vec4(local, 1.0f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    return Vec3(worldToLocal() * Vec4(world, 1.0f));
}

// Multiplying on the right turns about the object's own axes, whereas Translate() moves along
// world axes.
void Transform::Rotate(const Vec3& eulerDeg) { setLocalRotation(localRotation_ * eulerDegrees(eulerDeg)); }

void Transform::Translate(const Vec3& delta) { setPosition(position() + delta); }


}  // namespace platform
