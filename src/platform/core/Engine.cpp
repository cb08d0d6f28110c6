/*
 * Owns the object trees, systems and services of one running game and drives them frame by frame.
 * Live objects sit in scene or persistent roots; activating a component puts it on the update,
 * late, fixed and start lists its type calls for, and `frame` walks those lists in a fixed order.
 * Destruction asked for while deferring is queued by id and carried out in `flushEndOfFrame`,
 * after rendering. List slots are nulled on removal and closed up only when no walk is running, so
 * callbacks may add and remove components freely.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/core/TreeWalk.h"

namespace platform {
namespace {
// Atomic because the ad service's thread may ask for the current engine's
// services while the frame loop switches engines (tests with two).
std::atomic<Engine*> g_current{nullptr};
// Limits the catching up of one frame: at a fixed step of 0.02 s, 12 steps cover 0.24 s.
constexpr int kMaxFixedStepsPerFrame = 12;

// The engines alive (main thread), so one that ends can pass its own
// predecessor on to the engines made after it: engines side by side may
// end in any order, and none may fall back to an engine already gone.
std::vector<Engine*>& liveEngines() {
    static std::vector<Engine*> engines;
    return engines;
}
}  // namespace

// Remembers the engine that was current before, so that it can become current again when this one
// ends.
Engine::Engine() : previous_(g_current) {
    liveEngines().push_back(this);
    g_current = this;
}

Engine::~Engine() {
    // End every object while this engine is still current, so their
    // OnDisable/OnDestroy and destructors find their schedulers.
    Engine* saved = g_current;
    g_current = this;
    unloadScene();
    // Runs backwards because destroyNow erases each root from this same list.
    for (size_t i = persistent_.roots.size(); i-- > 0;) destroyNow(persistent_.roots[i].get());
    persistent_.roots.clear();
    sceneTemplates_.clear();
    systems_.clear();
    systemIndex_.clear();
    runLocals_.clear();
    // Services go after the objects and systems, in the reverse of serviceOrder_, so they are
    // still there while those shut down.
    for (size_t i = serviceOrder_.size(); i-- > 0;) services_[serviceOrder_[i]].reset();
    std::erase(liveEngines(), this);
    // With A, B and C made in turn, ending B makes A the predecessor of C.
    for (Engine* e : liveEngines()) {
        if (e->previous_ == this) e->previous_ = previous_;
    }
    // If another engine was current when this one ended, it stays current.
    g_current = saved == this ? previous_ : saved;
}

Engine* Engine::current() { return g_current.load(std::memory_order_relaxed); }
void Engine::setCurrent(Engine* engine) {
    if (g_current.load(std::memory_order_relaxed) != engine) g_current.store(engine, std::memory_order_relaxed);
}

// Keys name types and values (code), not state: one numbering per process.
size_t Engine::newServiceKey() {
    static std::atomic<size_t> next{0};
    const size_t key = next++;
    // Keys have a fixed upper bound, and going past it ends the process instead of returning a key
    // that cannot be used.
    if (key >= kMaxServiceTypes) {
        std::fprintf(stderr, "Engine: more than %zu service types; raise kMaxServiceTypes\n", kMaxServiceTypes);
        std::abort();
    }
    return key;
}

size_t Engine::newRunLocalKey() {
    static std::atomic<size_t> next{0};
    return next++;
}

// Throws the same exception as a dead reference, so inside a guarded callback a missing engine
// becomes an error line.
Engine& Engine::get() {
    if (!g_current) throw MissingReference("engine (none is running)");
    return *g_current.load();
}

void Engine::addSystem(std::type_index t, std::unique_ptr<EngineSystem> s) {
    systemIndex_[t] = s.get();
    systems_.push_back(std::move(s));
    // The sort is stable: systems of equal order() keep the order they were added in. It moves
    // only the owning pointers, so the raw ones in systemIndex_ stay valid.
    std::stable_sort(systems_.begin(), systems_.end(),
                     [](const auto& a, const auto& b) { return a->order() < b->order(); });
}

void Engine::notifySceneLoaded() {
    // Goes by index and reads the size afresh, so a system added during a callback breaks no
    // iterator.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->onSceneLoaded();
}

// ---------------------------------------------------------------- objects

GameObject* Engine::createObject(std::string name, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(std::move(name));
    GameObject* raw = obj.get();
    if (parent) {
        raw->parent_ = parent;
        // Persistence is taken from the root of the tree the object joins.
        raw->persistent_ = parent->root()->persistent_;
        parent->children_.push_back(std::move(obj));
        raw->live_ = parent->live_;
    } else {
        scene_.roots.push_back(std::move(obj));
        raw->live_ = true;
    }
    // Comes last, when the object is linked into its tree and marked live.
    raw->refreshActive();
    return raw;
}

// Puts the object on no list and does not mark it live; the caller owns it.
std::unique_ptr<GameObject> Engine::createTemplateObject(std::string name) {
    return std::make_unique<GameObject>(std::move(name));
}

// Marks a whole subtree without running any callback. Destroy refuses objects that lack this mark.
void Engine::setLive(GameObject& g, bool live) {
    g.live_ = live;
    for (auto& c : g.children_) setLive(*c, live);
}

// First pass of a copy: duplicates the tree and notes in `table` which new id stands for each old
// one. References inside the copied components still point at the originals until the caller
// remaps them.
std::unique_ptr<GameObject> Engine::cloneTree(const GameObject& src, RemapTable& table,
                                              std::vector<Component*>& copies) {
    auto dst = std::make_unique<GameObject>(src.name());
    table.ids[src.id()] = dst->id();
    dst->deferred_ = src.deferred_;
    dst->setTag(src.tag());
    dst->setLayer(src.layer());
    dst->transform().setLocalPosition(src.transform().localPosition());
    dst->transform().setLocalRotation(src.transform().localRotation());
    dst->transform().setLocalScale(src.transform().localScale());
    for (auto& c : src.components()) {
        const ComponentType& t = c->type();
        // The rest of the tree is still copied, and the table gets no entry for the component left
        // out.
        if (!t.clone) {
            Debug::LogError("Instantiate: component " + t.name + " on " + src.path() + " cannot be copied; left out");
            continue;
        }
        Component* copy = dst->addComponent(std::unique_ptr<Component>(t.clone(*c)));
        table.ids[c->id()] = copy->id();
        copies.push_back(copy);
    }
    for (auto& ch : src.children()) {
        auto child = cloneTree(*ch, table, copies);
        child->parent_ = dst.get();
        // Set directly on the field, so that no activation starts while the tree is half built.
        child->activeSelf_ = ch->activeSelf();
        dst->children_.push_back(std::move(child));
    }
    return dst;
}

// Copies a tree in two passes. Remapping waits for the whole tree because a component may refer to
// an object copied after it: if object 5 was copied as 9, the table turns a field holding 5 into
// 9. The result belongs to the caller and is not yet live.
std::unique_ptr<GameObject> Engine::cloneTemplate(const GameObject& original) {
    RemapTable table;
    std::vector<Component*> copies;
    auto root = cloneTree(original, table, copies);
    root->activeSelf_ = original.activeSelf();
    for (Component* c : copies) {
        for (auto& f : c->type().fields) f->remap(*c, table);
    }
    return root;
}

// Copies the components and children of `original` into an object that already exists. That object
// keeps its own name, tag, layer and pose.
void Engine::cloneInto(const GameObject& original, GameObject& into) {
    RemapTable table;
    std::vector<Component*> copies;
    // References to the original's root must lead to the existing object, so this pair is entered
    // by hand.
    table.ids[original.id()] = into.id();
    for (auto& c : original.components()) {
        const ComponentType& t = c->type();
        if (!t.clone) {
            Debug::LogError("Instantiate: component " + t.name + " on " + original.path() + " cannot be copied; left out");
            continue;
        }
        Component* copy = into.addComponent(std::unique_ptr<Component>(t.clone(*c)));
        table.ids[c->id()] = copy->id();
        copies.push_back(copy);
    }
    std::vector<GameObject*> kids;
    for (auto& ch : original.children()) {
        auto child = cloneTree(*ch, table, copies);
        child->activeSelf_ = ch->activeSelf();
        kids.push_back(child.get());
        child->parent_ = &into;
        child->persistent_ = into.root()->persistent_;
        child->transform_.markChanged();
        into.children_.push_back(std::move(child));
    }
    for (Component* c : copies) {
        for (auto& f : c->type().fields) f->remap(*c, table);
    }
    // Activation waits until every reference is remapped, so callbacks never see fields that still
    // point into the original.
    for (GameObject* k : kids) {
        setLive(*k, into.live_);
        k->refreshActive();
    }
}

GameObject* Engine::Instantiate(const GameObject& original, GameObject* parent) {
    auto copy = cloneTemplate(original);
    GameObject* raw = copy.get();
    if (parent) {
        raw->parent_ = parent;
        raw->persistent_ = parent->root()->persistent_;
        parent->children_.push_back(std::move(copy));
        // The copy takes its liveness from the parent, so one made under a template stays part of
        // that template.
        setLive(*raw, parent->live_);
    } else {
        scene_.roots.push_back(std::move(copy));
        setLive(*raw, true);
    }
    raw->refreshActive();
    return raw;
}

GameObject* Engine::Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                                GameObject* parent) {
    auto copy = cloneTemplate(original);
    GameObject* raw = copy.get();
    if (parent) {
        raw->parent_ = parent;
        raw->persistent_ = parent->root()->persistent_;
        parent->children_.push_back(std::move(copy));
    } else {
        scene_.roots.push_back(std::move(copy));
    }
    // The pose is set after the parent is linked and before refreshActive, so the first callbacks
    // find the object already in place.
    raw->transform().setPosition(position);
    raw->transform().setRotation(rotation);
    setLive(*raw, parent ? parent->live_ : true);
    raw->refreshActive();
    return raw;
}

void Engine::adoptLive(std::vector<std::unique_ptr<GameObject>> roots) {
    std::vector<GameObject*> raws;
    // All roots join the scene and are marked live before any is activated, so an Awake in the
    // first can already find the last.
    for (auto& r : roots) {
        raws.push_back(r.get());
        setLive(*r, true);
        scene_.roots.push_back(std::move(r));
    }
    for (GameObject* r : raws) {
        if (ObjectTable::get(r->id()) == r) r->refreshActive();
    }
}

void Engine::adoptSceneTemplates(std::vector<std::unique_ptr<GameObject>> templates) {
    for (auto& t : templates) sceneTemplates_.push_back(std::move(t));
}

void Engine::Destroy(GameObject* object) {
    // A second request for an object already on its way out does nothing.
    if (!object || object->destroyQueued_) return;
    if (!object->live_) {
        Debug::LogError("Destroy: " + object->path() + " is a template; not destroyed");
        return;
    }
    // Outside a deferring stretch the object is gone when this returns; otherwise it lives on
    // until the flush.
    if (!deferring()) {
        destroyNow(object);
        return;
    }
    object->destroyQueued_ = true;
    destroyQueue_.push_back(object->id());
}

void Engine::Destroy(Component* component) {
    if (!component || !component->owner_) return;
    if (!deferring()) {
        component->owner_->removeComponent(component);
        return;
    }
    // Queued by id, since the component may be freed with its object before the flush gets to it.
    componentDestroyQueue_.push_back(component->id());
}

void Engine::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // Persistence belongs to whole trees: asking for a child moves its root and everything under
    // it.
    GameObject* root = object->root();
    if (root->persistent_) return;
    auto it = std::find_if(scene_.roots.begin(), scene_.roots.end(), [&](auto& p) { return p.get() == root; });
    // A root missing from the scene list, such as a template's, is left as it is.
    if (it == scene_.roots.end()) return;
    forEachInTree(*root, [](GameObject& g) { g.persistent_ = true; });
    // Ownership moves first, and the erase then removes only an empty slot, so the object itself
    // stays alive throughout.
    persistent_.roots.push_back(std::move(*it));
    scene_.roots.erase(it);
}

// Visits children before their parent and both from last to first. Components whose Awake never
// ran are passed over.
static void callOnDestroy(GameObject& g) {
    for (size_t i = g.children().size(); i-- > 0;) callOnDestroy(*g.children()[i]);
    for (size_t i = g.components().size(); i-- > 0;) {
        Component* c = g.components()[i].get();
        if (c->awoken()) Engine::guarded(c, "OnDestroy", [&] { c->OnDestroy(); });
    }
}

// Clears the subtree's components from the schedulers and the live lists, which hold plain
// pointers that would dangle once the components are freed.
void Engine::releaseIds(GameObject& g) {
    for (auto& c : g.children_) releaseIds(*c);
    for (auto& c : g.components_) {
        routines_.stopAllOf(*c);
        calls_.cancelAll(*c);
        componentRemoved(*c);
    }
}

void Engine::destroyNow(GameObject* object) {
    if (!object) return;
    // Set first, so a Destroy of this object from its own callbacks is ignored.
    object->destroyQueued_ = true;
    // Switched off whole before it is freed, even if its own callbacks
    // switch parts of it back on while it goes.
    object->switchOff();
    callOnDestroy(*object);
    object->switchOff();
    releaseIds(*object);
    // Detach and free: handles to the tree read as null from here on.
    std::unique_ptr<GameObject> owned;
    // Moves ownership out of the list and erases the slot before anything is freed, so destructors
    // run by the reset below find the list already consistent.
    auto take = [&](std::vector<std::unique_ptr<GameObject>>& list) {
        auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == object; });
        if (it == list.end()) return false;
        owned = std::move(*it);
        list.erase(it);
        return true;
    };
    if (object->parent_) take(object->parent_->children_);
    else if (!take(scene_.roots)) take(persistent_.roots);
    owned.reset();
}

// Takes the last root until none is left, so a root created by a callback during the unloading is
// ended as well. Persistent roots stay.
void Engine::unloadScene() {
    while (!scene_.roots.empty()) destroyNow(scene_.roots.back().get());
    sceneTemplates_.clear();
}

// Ends persistent objects too and puts time scale and run locals back to their starting state. The
// hooks come last and so find that clean state.
void Engine::endRun() {
    unloadScene();
    for (size_t i = persistent_.roots.size(); i-- > 0;) destroyNow(persistent_.roots[i].get());
    persistent_.roots.clear();
    destroyQueue_.clear();
    componentDestroyQueue_.clear();
    time_.timeScale = 1;
    runLocals_.clear();
    for (auto& hook : newRunHooks_) hook();
}

// Resolves "/Root/A/B" as root "Root" and then "A/B" below it. A path without the leading slash
// finds nothing. Scene roots are tried before persistent ones, and when several roots share a
// name, a miss in one goes on to the next.
GameObject* Engine::findByPath(std::string_view path, bool includeInactive) const {
    if (path.empty() || path.front() != '/') return nullptr;
    path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    for (const SceneRoots* s : {&scene_, &persistent_}) {
        for (auto& r : s->roots) {
            if (r->name() != rootName) continue;
            GameObject* g = rest.empty() ? r.get() : r->findChild(rest);
            if (g && (includeInactive || g->activeInHierarchy())) return g;
        }
    }
    return nullptr;
}

// Searches depth first, testing an object before its children. An inactive object ends its branch,
// as nothing below it can be active in the hierarchy.
static GameObject* findNameIn(GameObject& g, std::string_view name, bool includeInactive) {
    if (!includeInactive && !g.activeInHierarchy()) return nullptr;
    if (g.name() == name) return &g;
    for (auto& c : g.children()) if (GameObject* f = findNameIn(*c, name, includeInactive)) return f;
    return nullptr;
}

GameObject* Engine::findByName(std::string_view name, bool includeInactive) const {
    for (const SceneRoots* s : {&scene_, &persistent_}) {
        for (auto& r : s->roots) if (GameObject* f = findNameIn(*r, name, includeInactive)) return f;
    }
    return nullptr;
}

void Engine::forEachRoot(const std::function<void(GameObject&)>& fn) const {
    for (const SceneRoots* s : {&scene_, &persistent_}) {
        // The size is read on each turn, so roots that `fn` appends to a list are visited too.
        for (size_t i = 0; i < s->roots.size(); ++i) fn(*s->roots[i]);
    }
}

// --------------------------------------------------------- live lists

static void addTo(std::vector<Component*>& list, Component& c, int32_t Component::*index) {
    // The index stored in the component is both its place in the list and the mark of membership,
    // with -1 for absent; adding twice is therefore harmless.
    if (c.*index >= 0) return;
    c.*index = static_cast<int32_t>(list.size());
    list.push_back(&c);
}

// Empties the slot in constant time instead of erasing it, because a walk may be in progress and
// erasing would shift the entries after it. `compact` closes the gaps later.
static void removeFrom(std::vector<Component*>& list, Component& c, int32_t Component::*index, bool& dirty) {
    if (c.*index < 0) return;
    list[static_cast<size_t>(c.*index)] = nullptr;
    c.*index = -1;
    dirty = true;
}

// Joins the lists before OnEnable runs, so an OnEnable that switches the component off again finds
// entries to remove. The flag makes repeated activation harmless and pairs each OnEnable with one
// OnDisable.
void Engine::componentActivated(Component& c) {
    if (c.onEnableCalled_) return;
    c.onEnableCalled_ = true;
    const ComponentType& t = c.type();
    if (t.hasUpdate) addTo(updateList_, c, &Component::updateIndex_);
    if (t.hasLateUpdate) addTo(lateList_, c, &Component::lateIndex_);
    if (t.hasFixedUpdate) addTo(fixedList_, c, &Component::fixedIndex_);
    // A component that has started before does not get a second Start.
    if (!c.started_) addTo(startList_, c, &Component::startIndex_);
    guarded(&c, "OnEnable", [&] { c.OnEnable(); });
}

void Engine::componentDeactivated(Component& c) {
    if (!c.onEnableCalled_) return;
    // Cleared before OnDisable runs, so a nested deactivation from inside that callback stops at
    // the check above.
    c.onEnableCalled_ = false;
    removeFrom(updateList_, c, &Component::updateIndex_, updateDirty_);
    removeFrom(lateList_, c, &Component::lateIndex_, lateDirty_);
    removeFrom(fixedList_, c, &Component::fixedIndex_, fixedDirty_);
    removeFrom(startList_, c, &Component::startIndex_, startDirty_);
    guarded(&c, "OnDisable", [&] { c.OnDisable(); });
}

// Leaves the lists without running any callback. For a component already deactivated this changes
// nothing.
void Engine::componentRemoved(Component& c) {
    removeFrom(updateList_, c, &Component::updateIndex_, updateDirty_);
    removeFrom(lateList_, c, &Component::lateIndex_, lateDirty_);
    removeFrom(fixedList_, c, &Component::fixedIndex_, fixedDirty_);
    removeFrom(startList_, c, &Component::startIndex_, startDirty_);
}

// Closes the gaps and renumbers: [A, null, C] becomes [A, C], and C's index goes from 2 to 1. It
// waits while any walk is running, since shifted entries would be skipped or visited twice.
void Engine::compact(std::vector<Component*>& list, int32_t Component::*index, bool& dirty) {
    if (!dirty || walking_ > 0) return;
    size_t w = 0;
    for (size_t r = 0; r < list.size(); ++r) {
        if (!list[r]) continue;
        list[w] = list[r];
        list[w]->*index = static_cast<int32_t>(w);
        ++w;
    }
    list.resize(w);
    dirty = false;
}

void Engine::walk(std::vector<Component*>& list, int32_t Component::*index, bool& dirty, void (Component::*fn)(),
                  const char* what) {
    compact(list, index, dirty);  // removals since the last walk, before this one
    ++walking_;
    // The length is fixed here, so components added by a callback wait for the next walk. Each
    // entry is read through the list again, as such an addition may reallocate it.
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        // A null is a component removed since the walk began. One that has not started is passed
        // over, which keeps Update from running before Start.
        if (!c || !c->started_) continue;
        guarded(c, what, [&] { (c->*fn)(); });
    }
    --walking_;
}

void Engine::runStarts() {
    compact(startList_, &Component::startIndex_, startDirty_);
    ++walking_;
    // Components that join during these calls, for instance objects made in a Start, get their own
    // Start in a later run.
    const size_t n = startList_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = startList_[i];
        if (!c) continue;
        // The entry is cleared before Start is called, so the component has left the list whatever
        // its Start does, even if it disables itself.
        startList_[i] = nullptr;
        c->startIndex_ = -1;
        startDirty_ = true;
        if (c->started_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        guarded(c, "Start", [&] { c->Start(); });
    }
    --walking_;
    compact(startList_, &Component::startIndex_, startDirty_);
}

void Engine::fixedSteps() {
    // A fixed step of zero or less would keep the loop below from using up any time, so 0.01 s
    // stands in for it.
    const float fixedDt = time_.fixedDeltaTime > 0 ? time_.fixedDeltaTime : 0.01f;
    fixedAccumulator_ += time_.deltaTime;
    const float frameDelta = time_.deltaTime;
    int steps = 0;
    // With a 0.02 s step, a frame of 0.05 s runs two steps and carries 0.01 s over. The small
    // tolerance stops rounding from pushing a step that is due into the next frame.
    while (fixedAccumulator_ + 1e-7 >= fixedDt && steps < kMaxFixedStepsPerFrame) {
        fixedAccumulator_ -= fixedDt;
        ++steps;
        time_.deltaTime = fixedDt;  // FixedUpdate reads the fixed step as its frame time
        walk(fixedList_, &Component::fixedIndex_, fixedDirty_, &Component::FixedUpdate, "FixedUpdate");
        // Systems take their step after every FixedUpdate, so they see what the components set in
        // this same step.
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->onFixedStep(fixedDt);
        // Put back after each step, so the rest of the frame reads its own delta again.
        time_.deltaTime = frameDelta;
    }
    // A frame too long to catch up with drops the excess instead of spiralling.
    if (steps == kMaxFixedStepsPerFrame && fixedAccumulator_ > fixedDt) fixedAccumulator_ = 0;
}

void Engine::atEndOfFrame(std::function<void()> fn) {
    // With nothing to wait for, the function runs at once.
    if (!deferring()) { fn(); return; }
    endOfFrame_.push_back(std::move(fn));
}

// Runs `fn` with destruction held back, then flushes. Inside a frame the frame's own flush does
// that work. Calls may nest, and only the outermost one flushes.
void Engine::deferringEndOfFrame(const std::function<void()>& fn) {
    if (inFrame_) {
        fn();
        return;
    }
    // The destructor lowers the count even when `fn` throws. The flush is then skipped, and what
    // was queued waits for a later one.
    struct Depth {
        int& d;
        explicit Depth(int& x) : d(x) { ++d; }
        ~Depth() { --d; }
    };
    {
        Depth depth(deferDepth_);
        fn();
    }
    if (deferDepth_ == 0) flushEndOfFrame();
}

void Engine::flushEndOfFrame() {
    // Callbacks run by one round may queue more work, which the next round takes up. After 8
    // rounds the remainder is left for a later flush, so work that keeps requeuing itself cannot
    // hang the frame.
    for (int round = 0; round < 8; ++round) {
        if (destroyQueue_.empty() && componentDestroyQueue_.empty() && endOfFrame_.empty()) break;
        // Resolve through ids: destroying a parent may already have freed a child.
        std::vector<ObjectId> ids;
        // The queue is emptied before the loop, so new requests go to a fresh list and not into
        // the one being walked.
        ids.swap(destroyQueue_);
        for (ObjectId id : ids) {
            if (auto* g = static_cast<GameObject*>(ObjectTable::get(id))) destroyNow(g);
        }
        // The objects went first: a component whose owner went with them
        // reads as null here and is skipped.
        std::vector<ObjectId> cids;
        cids.swap(componentDestroyQueue_);
        for (ObjectId id : cids) {
            if (auto* c = static_cast<Component*>(ObjectTable::get(id))) c->owner_->removeComponent(c);
        }
        // These run after the round's destructions, so they see the trees without the destroyed
        // objects.
        auto fns = std::move(endOfFrame_);
        endOfFrame_.clear();
        for (auto& fn : fns) fn();
    }
}

void Engine::frame(float unscaledDt) {
    CurrentScope current(*this);
    // Written as a negation because every comparison with NaN is false.
    if (!(unscaledDt >= 0)) unscaledDt = 0;  // NaN and negatives
    inFrame_ = true;
    time_.frameCount++;
    // The limit applies before the time scale: 1 s with a maximum of 0.1 and a scale of 0.5 gives
    // 0.1 unscaled and 0.05 scaled.
    const float udt = std::min(unscaledDt, time_.maximumDeltaTime);
    time_.unscaledDeltaTime = udt;
    time_.deltaTime = udt * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += udt;

    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->onInput();
    // Comes before the starts, and unstarted components are skipped, so a new component's first
    // FixedUpdate falls in a later frame than its creation.
    fixedSteps();
    runStarts();
    walk(updateList_, &Component::updateIndex_, updateDirty_, &Component::Update, "Update");
    // Routines and delayed calls run between Update and the tweens, so LateUpdate sees the results
    // of all of them.
    routines_.resumeDue();
    calls_.runDue();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->onTweens(time_.deltaTime, udt);
    walk(lateList_, &Component::lateIndex_, lateDirty_, &Component::LateUpdate, "LateUpdate");
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->onLateUpdate();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->onRender();
    routines_.resumeEndOfFrame();
    // Follows rendering, so an object whose destruction was queued earlier in the frame is still
    // there for LateUpdate and drawing.
    flushEndOfFrame();
    inFrame_ = false;
}

// Names the place as the object's path followed by (Type.Callback), with "?" for a component
// without an owner. With no component, `what` stands alone.
void Engine::reportFault(const Component* c, const char* what, const std::exception& e) {
    std::string where = c ? (c->owner_ ? c->gameObject().path() : std::string("?")) + " (" + c->type().name + "." + what + ")"
                          : std::string(what);
    if (dynamic_cast<const MissingReference*>(&e)) {
        Debug::LogError("MissingReference in " + where + ": " + e.what());
    } else {
        Debug::LogError("Exception in " + where + ": " + e.what());
    }
}

}  // namespace platform
