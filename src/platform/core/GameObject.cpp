/*
 * Keeps the scene tree: who owns whom, which objects are active, and when components hear of it. A
 * parent owns its children and components through unique_ptr, while parent_ is a plain pointer
 * back. Changes to the active flag, the parent or liveness end in refreshActive, which compares
 * the wanted state with activeInHierarchy_ and wakes the tree or switches it off. Component
 * callbacks run in the middle of these walks and may change the same lists, so loops go by index
 * or by id and check again after each call.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace platform {

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {
    id_ = ObjectTable::add(this);
}

GameObject::~GameObject() {
    // Children and components go first, while this object's id still resolves.
    // Each leaves its list before it is freed, so a destructor that looks
    // along the list (a body's, for the colliders it carried) never meets
    // one already gone.
    while (!children_.empty()) {
        std::unique_ptr<GameObject> child = std::move(children_.back());
        children_.pop_back();
    }
    // Components go in the order they were added, children from the last. No OnDisable or
    // OnDestroy is sent from here, so an active tree has to be switched off before it is freed.
    while (!components_.empty()) {
        std::unique_ptr<Component> c = std::move(components_.front());
        components_.erase(components_.begin());
    }
    ObjectTable::remove(id_);
}

GameObject* GameObject::root() {
    GameObject* g = this;
    while (g->parent_) g = g->parent_;
    return g;
}

void GameObject::SetActive(bool active) {
    // A placeholder must have activeSelf_ false for its build to be reached, since an unchanged
    // flag returns here.
    if (activeSelf_ == active) return;
    if (active && deferred_) {
        // Built before it counts as active, so it wakes whole, as if it
        // had been loaded with the scene.
        std::shared_ptr<const DeferredBuild> data = deferred_;
        std::vector<std::string> faults;
        // On failure deferred_ stays set and activeSelf_ stays false, so a later SetActive(true)
        // tries the build again.
        if (!data->build(*this, faults)) {
            Debug::LogError(path() + " (" + data->describe() + ") cannot be built, so it stays inactive: " +
                            std::to_string(faults.size()) + " fault(s) in its data");
            for (const std::string& f : faults) Debug::LogError("  " + f);
            return;
        }
        deferred_.reset();
    }
    activeSelf_ = active;
    refreshActive();
}

// Acts only on a change, so repeated calls do nothing. An object with activeSelf_ true under an
// inactive parent stays off until the parent wakes and calls this on its children.
void GameObject::refreshActive() {
    const bool should = live_ && activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    if (should == activeInHierarchy_) return;
    if (should) becameActive();
    else switchOff();
}

void GameObject::switchOff() {
    if (activeInHierarchy_) becameInactive();
    // Each pass can run handlers that switch something on again, so passes repeat while they find
    // anything. The limit is five in all, this one and four in the loop, which stops components
    // that keep re-enabling each other from hanging the program.
    bool again = switchOffStragglers();
    for (int round = 0; again && round < 4; ++round) again = switchOffStragglers();
    if (again) {
        Debug::LogError(path() + ": its components keep switching parts of it back on as it is switched off");
    }
}

void GameObject::becameActive() {
    // Set before any Awake, so a component added by one is woken at once by attach, and the loop
    // then skips its Awake because awoken_ is set.
    activeInHierarchy_ = true;
    Engine& e = Engine::get();
    for (size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
        Component* c = components_[i].get();
        if (!c->awoken_) {
            // Set before the call, so Awake runs once even if it leads back into this walk.
            c->awoken_ = true;
            Engine::guarded(c, "Awake", [&] { c->Awake(); });
        }
        if (c->enabled_ && activeInHierarchy_ && !c->onEnableCalled_ && i < components_.size() &&
            components_[i].get() == c) {
            e.componentActivated(*c);
        }
    }
    // Children follow this object's components, and a child whose own flag is off stays off. The
    // loop ends early if a callback switched this object off.
    for (size_t i = 0; i < children_.size() && activeInHierarchy_; ++i) children_[i]->refreshActive();
}

// Undoes becameActive in reverse: children before components, each from last to first. It calls
// becameInactive on the children directly, because refreshActive would still see this object as
// active and leave them on.
void GameObject::becameInactive() {
    Engine& e = Engine::get();
    for (size_t i = children_.size(); i-- > 0;) {
        if (i < children_.size() && children_[i]->activeInHierarchy_) children_[i]->becameInactive();
    }
    for (size_t i = components_.size(); i-- > 0;) {
        // The bound is tested again because an earlier handler may have shortened the list.
        if (i < components_.size()) e.componentDeactivated(*components_[i]);
    }
    // Cleared only after the handlers have run, so they still see their object as active. Routines
    // are stopped last, which also catches those started by the handlers.
    activeInHierarchy_ = false;
    for (auto& c : components_) {
        if (!c->routines_.empty()) e.routines().stopAllOf(*c);
    }
}

// Switches off what is still on in this tree after it was switched off: a
// child made or switched on, or a component switched on, by an OnDisable or
// OnDestroy of the tree while it was going (its parent still counted as
// active then). Whatever got OnEnable gets OnDisable before it is freed;
// otherwise its system would keep listing it (a collider in the physics
// system's list, read after the free). True when it found any.
bool GameObject::switchOffStragglers() {
    bool found = false;
    if (activeInHierarchy_) {
        found = true;
        becameInactive();
    }
    // Goes into inactive children too, since an enabled component can sit below an object that is
    // already off.
    for (size_t i = children_.size(); i-- > 0;) {
        if (i < children_.size() && children_[i]->switchOffStragglers()) found = true;
    }
    Engine& e = Engine::get();
    for (size_t i = components_.size(); i-- > 0;) {
        if (i < components_.size() && components_[i]->onEnableCalled_) {
            found = true;
            e.componentDeactivated(*components_[i]);
        }
    }
    return found;
}

void GameObject::attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // Owner, id and list entry are set before Awake, so Awake can already reach its object and be
    // found by GetComponent.
    raw->owner_ = this;
    raw->id_ = ObjectTable::add(raw);
    components_.push_back(std::move(c));
    // On an inactive object or a template, Awake is left to becameActive.
    if (activeInHierarchy_) {
        raw->awoken_ = true;
        Engine::guarded(raw, "Awake", [&] { raw->Awake(); });
        if (raw->enabled_ && activeInHierarchy_) Engine::get().componentActivated(*raw);
    }
}

// A component of another object is ignored. OnDestroy goes only to components that had Awake, and
// the erase that frees `c` comes last because each step before it still uses it.
void GameObject::removeComponent(Component* c) {
    auto it = std::find_if(components_.begin(), components_.end(), [&](auto& p) { return p.get() == c; });
    if (it == components_.end()) return;
    Engine& e = Engine::get();
    e.componentDeactivated(*c);
    if (c->awoken_) Engine::guarded(c, "OnDestroy", [&] { c->OnDestroy(); });
    e.componentRemoved(*c);
    components_.erase(it);
}

void GameObject::setParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // Such a move would make the tree own itself in a ring cut off from the scene, and walks up
    // parent_ would never end.
    if (newParent && (newParent == this || newParent->isChildOf(this))) {
        Debug::LogError("setParent: cannot make " + path() + " a child of its own descendant");
        return;
    }
    // Read before the move, as the world pose depends on the parent.
    const Vec3 worldPos = transform_.position();
    const Quat worldRot = transform_.rotation();
    const Vec3 worldScale = transform_.lossyScale();

    // Holds ownership between leaving the old list and joining the new one.
    std::unique_ptr<GameObject> self;
    auto take = [&](std::vector<std::unique_ptr<GameObject>>& list) {
        auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == this; });
        if (it == list.end()) return false;
        self = std::move(*it);
        list.erase(it);
        return true;
    };
    Engine* e = Engine::current();
    if (parent_) {
        take(parent_->children_);
    } else if (e) {
        // A root may be in either list, so the scene's is tried first and then the persistent one.
        if (!take(e->scene_.roots)) take(e->persistent_.roots);
    }
    // Reached for a root in neither list, such as a template; parent_ has not been touched yet.
    if (!self) {
        Debug::LogError("setParent: " + name_ + " is not owned by a scene; not moved");
        return;
    }
    parent_ = newParent;
    if (newParent) {
        newParent->children_.push_back(std::move(self));
        // Taken from the new root so that a later move to the roots picks the right list: a child
        // of a persistent object lands among the persistent roots.
        persistent_ = newParent->root()->persistent_;
    } else if (e) {
        (persistent_ ? e->persistent_.roots : e->scene_.roots).push_back(std::move(self));
    }
    if (worldPositionStays) {
        transform_.setPosition(worldPos);
        transform_.setRotation(worldRot);
        if (Transform* p = transform_.parent()) {
            const Vec3 ps = p->lossyScale();
            // World scale 2 under a parent of scale 4 gives local 0.5. An axis where the parent's
            // scale is 0 takes the world scale as it is, avoiding a division by zero.
            transform_.setLocalScale({ps.x ? worldScale.x / ps.x : worldScale.x, ps.y ? worldScale.y / ps.y : worldScale.y,
                                      ps.z ? worldScale.z / ps.z : worldScale.z});
        } else {
            transform_.setLocalScale(worldScale);
        }
    } else {
        transform_.markChanged();  // same local pose, new parent: a new world pose
    }
    // The new parent may be active where the old one was not, or the reverse.
    refreshActive();
    if (activeInHierarchy_) parentChanged();
}

void GameObject::parentChanged() {
    // By id: a handler may add, move or (outside a frame) destroy components and children.
    std::vector<ObjectId> mine;
    for (auto& c : components_) mine.push_back(c->id());
    for (ObjectId id : mine) {
        auto* c = static_cast<Component*>(ObjectTable::get(id));
        // Skips components that an earlier handler destroyed, moved to another object or disabled.
        if (c && c->owner_ == this && c->onEnableCalled_) {
            Engine::guarded(c, "OnTransformParentChanged", [&] { c->OnTransformParentChanged(); });
        }
    }
    // Listed after the component handlers have run, so children they added or moved away are
    // counted correctly.
    std::vector<ObjectId> kids;
    for (auto& ch : children_) kids.push_back(ch->id());
    for (ObjectId id : kids) {
        auto* g = static_cast<GameObject*>(ObjectTable::get(id));
        if (g && g->parent_ == this && g->activeInHierarchy_) g->parentChanged();
    }
}

GameObject* GameObject::addChild(std::unique_ptr<GameObject> child) {
    GameObject* raw = child.get();
    raw->parent_ = this;
    raw->transform_.markChanged();
    // Asks the root, since only the root's flag is sure to match the list that holds the tree.
    raw->persistent_ = root()->persistent_;
    children_.push_back(std::move(child));
    if (live_) {
        // Must come before refreshActive, which keeps an object off while live_ is false.
        Engine::setLive(*raw, true);
        raw->refreshActive();
    }
    return raw;
}

// Walks the path part by part, and ".." climbs to the parent. Empty parts and "." are skipped, so
// "/A", "A/" and "./A" all find child A, and an empty path gives this object. Among siblings of
// one name the first wins; climbing above the root gives nullptr.
GameObject* GameObject::findChild(std::string_view path) const {
    const GameObject* g = this;
    while (!path.empty() && g) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") { g = g->parent_; continue; }
        const GameObject* next = nullptr;
        for (auto& c : g->children_) {
            if (c->name_ == part) { next = c.get(); break; }
        }
        g = next;
    }
    return const_cast<GameObject*>(g);
}

// An object is not its own child, which is why setParent tests for itself separately.
bool GameObject::isChildOf(const GameObject* ancestor) const {
    for (const GameObject* p = parent_; p; p = p->parent_) if (p == ancestor) return true;
    return false;
}

std::string GameObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : "/" + name_;
}

// Matches the exact type name, unlike GetComponent<T>, which also accepts derived types.
Component* GameObject::componentOfType(std::string_view typeName) const {
    for (auto& c : components_) if (c->type().name == typeName) return c.get();
    return nullptr;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    Engine* e = Engine::current();
    if (!e) return nullptr;
    if (!nameOrPath.empty() && nameOrPath.front() == '/') {
        GameObject* g = e->findByPath(nameOrPath, false);
        // An inactive object at the path gives nullptr; no search by name follows.
        return g && g->activeInHierarchy() ? g : nullptr;
    }
    return e->findByName(nameOrPath, false);
}

}  // namespace platform
