#pragma once
// GameObject: a named node of the scene tree with a tag, a physics layer,
// an active flag, a Transform and components.
//
// activeInHierarchy is true when the object and all its parents are active
// and the object belongs to a live scene. Templates (prefabs and scene
// templates) are never live: their components never wake and register
// nothing; copies made from them are.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/DeferredBuild.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"

namespace platform {

class Engine;

class GameObject {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    ObjectId id() const { return id_; }
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    // Systems that mirror the layer watch the transform; they hear of a new one.
    void setLayer(int l) {
        const int n = (l >= 0 && l < 32) ? l : 0;
        if (n == layer_) return;
        layer_ = n;
        transform_.touchWatches();
    }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Setting a placeholder (deferBuild) active builds its subtree first; if
    // its data is faulty the fault is logged and it stays inactive.
    void SetActive(bool active);
    // Makes this object a placeholder whose subtree `data` builds when it is
    // first set active. Copies of a placeholder are placeholders too.
    void deferBuild(std::shared_ptr<const DeferredBuild> data) { deferred_ = std::move(data); }
    bool isPlaceholder() const { return deferred_ != nullptr; }
    const DeferredBuild* deferredBuild() const { return deferred_.get(); }
    bool isLive() const { return live_; }
    bool isTemplate() const { return !live_; }
    bool destroyed() const { return destroyQueued_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    GameObject* parent() const { return parent_; }
    GameObject* root();
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    GameObject* child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    // Moves this object under `newParent` (nullptr: to the scene's roots),
    // appended after its existing children. Keeps the world pose unless
    // worldPositionStays is false.
    void setParent(GameObject* newParent, bool worldPositionStays = true);
    // Appends a dormant object (a template or a tree being built by a
    // loader) as the last child; it goes live with this object.
    GameObject* addChild(std::unique_ptr<GameObject> child);
    // Child by relative path "A/B/C", or nullptr.
    GameObject* findChild(std::string_view path) const;
    bool isChildOf(const GameObject* ancestor) const;
    // "/Root/Child/Grandchild"
    std::string path() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        attach(std::move(c));
        return raw;
    }
    Component* addComponent(std::unique_ptr<Component> c) { Component* raw = c.get(); attach(std::move(c)); return raw; }
    template <class T> T* GetComponent() const {
        for (auto& c : components_) if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_) if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first, this object first; inactive objects only when asked.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && live_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (auto& ch : children_) if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T> T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parent_) if (T* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    Component* componentOfType(std::string_view typeName) const;

    // Finds an active object of the current scenes: by path ("/A/B") or by
    // name (first match, depth first). nullptr when there is none.
    static GameObject* Find(std::string_view nameOrPath);

private:
    friend class Engine;
    friend class Component;

    template <class T> void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_ && live_) return;
        for (auto& c : components_) if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& ch : children_) ch->template collectInChildren<T>(out, includeInactive);
    }
    void attach(std::unique_ptr<Component> c);
    void removeComponent(Component* c);
    void refreshActive();  // recompute activeInHierarchy down the tree
    void becameActive();
    void becameInactive();
    bool switchOffStragglers();
    void switchOff();
    void parentChanged();

    ObjectId id_{};
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool live_ = false;
    bool destroyQueued_ = false;
    bool persistent_ = false;  // survives scene loads
    std::shared_ptr<const DeferredBuild> deferred_;  // set while a placeholder
    Transform transform_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const { return owner_ ? owner_->GetComponent<T>() : nullptr; }

}  // namespace platform
