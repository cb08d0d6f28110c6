/*
 * Turns the JSON text of a scene or prefab into dormant object trees in two passes. The first
 * walks the entries, creates or copies the objects and queues their components. The second reads
 * the queued components' fields and then validates them, so a reference can reach an object that
 * stands later in the text. Faults gather in one list, placed by members that track the current
 * object, component and field, and a list that isn't empty at the end discards the trees. A lazy
 * entry becomes a placeholder that copies its prefab later, with only the prefab's outline checked
 * here.
 */
#include "platform/scene/SceneLoader.h"

#include <algorithm>
#include <map>
#include <set>

#include "platform/core/Engine.h"
#include "platform/core/Json.h"
#include "platform/scene/DataJson.h"
#include "platform/scene/DataOutline.h"
#include "platform/scene/Resources.h"

namespace platform {
namespace {

// Objects nested deeper than this are refused: building, copying and
// destroying a tree all walk it recursively. Real scenes nest under ten.
constexpr int kMaxObjectDepth = 64;
// A file with more faults than this reports the first ones and a count.
constexpr size_t kMaxFaultLines = 200;

const std::set<std::string> kObjectKeys = {"name", "id", "tag", "layer", "active", "position", "rotation",
                                          "scale", "prefab", "lazy", "components", "children", "comment"};

// A lazy object's data: the prefab its subtree is copied from when it is
// first set active, and which of the prefab root's own values the scene's
// entry replaced (the placeholder already carries those).
class LazyPrefab final : public DeferredBuild {
public:
    std::string prefab;
    bool ownTag = false, ownLayer = false, ownPosition = false, ownRotation = false, ownScale = false;

    // Fills the placeholder `into` from the prefab. On failure the prefab's own faults are already
    // in the list, so the line naming the prefab is put in front of them, and false comes back
    // with `into` unchanged.
    bool build(GameObject& into, std::vector<std::string>& faults) const override {
        GameObject* p = Resources::prefab(prefab, &faults);
        if (!p) {
            faults.insert(faults.begin(), "prefab \"" + clipText(prefab) + "\" cannot be loaded");
            return false;
        }
        // Values the entry left out come from the prefab root. With an entry that gives just a
        // position, ownPosition is true and the placeholder keeps it, while tag, layer, rotation
        // and scale are taken over.
        if (!ownTag) into.setTag(p->tag());
        if (!ownLayer) into.setLayer(p->layer());
        Transform& t = into.transform();
        if (!ownPosition) t.setLocalPosition(p->transform().localPosition());
        if (!ownRotation) t.setLocalRotation(p->transform().localRotation());
        if (!ownScale) t.setLocalScale(p->transform().localScale());
        Engine::cloneInto(*p, into);
        return true;
    }
    std::string describe() const override { return "prefab " + prefab; }
};

// A component whose fields wait for the second pass. `data` points into the parsed document and
// `component` into a tree under construction, so both must live until build is done; `objectPath`
// is kept because the current object has changed by then.
struct PendingComponent {
    Component* component;
    const Json* data;
    std::string objectPath;
};

// Builds one document and is then spent: run moves the error list out, while the queue and the ids
// stay filled. It passes itself to the field readers as their ReadContext, so they report faults
// and resolve references through it.
class Builder final : public ReadContext {
public:
    explicit Builder(std::string label) : label_(std::move(label)) {}

    // Returns either complete trees or errors, not both. With 250 faults, 200 lines are kept and
    // one last line counts the other 50.
    LoadedTrees run(const Json& doc) {
        LoadedTrees out;
        try {
            build(doc, out);
        } catch (const std::exception& e) {
            // A library fault (a value out of range, a bad conversion) is a
            // fault of the file like any other: named, and nothing is loaded.
            error(std::string("cannot be read: ") + e.what());
        }
        if (suppressed_ > 0) errors_.push_back(label_ + ": ... and " + std::to_string(suppressed_) + " more faults");
        out.errors = std::move(errors_);
        if (!out.errors.empty()) {
            out.roots.clear();
            out.templates.clear();
        }
        return out;
    }

    // The order matters: the objects exist before a component's field is read, so "/B" in the
    // first object can point to the second, and the fields are set before validation, so a check
    // may look at another component's values.
    void build(const Json& doc, LoadedTrees& out) {
        if (!doc.is_object()) {
            fail("", "the file must hold a JSON object with \"objects\" (a scene) or \"object\" (a prefab)");
            return;
        }
        for (auto& [k, v] : doc.items()) {
            if (k != "objects" && k != "object" && k != "templates" && k != "comment" && k != "scene")
                fail("", "unknown key \"" + clipText(k) + "\"");
        }
        auto buildList = [&](const char* key, std::vector<std::unique_ptr<GameObject>>& into) {
            if (!doc.contains(key)) return;
            const Json& list = doc[key];
            if (!list.is_array()) { fail("", std::string("\"") + key + "\" must be a list"); return; }
            // buildObject returns nullptr only after it has recorded a fault, so an entry skipped
            // here still fails the load.
            for (const Json& o : list) if (auto g = buildObject(o, "", 1)) into.push_back(std::move(g));
        };
        if (doc.contains("object")) {
            if (auto g = buildObject(doc["object"], "", 1)) out.roots.push_back(std::move(g));
        } else if (doc.contains("objects")) {
            buildList("objects", out.roots);
        } else {
            fail("", "the file holds neither \"objects\" nor \"object\"");
        }
        buildList("templates", out.templates);
        // From here byPath can search: the lists are complete now. The pointers refer to the `out`
        // of run and are valid only while it is active.
        roots_ = &out.roots;
        templates_ = &out.templates;
        for (auto& p : pending_) readFields(p);
        for (auto& p : pending_) validate(p);
    }

    // ReadContext
    void error(const std::string& message) override {
        std::string where = objectPath_;
        if (!component_.empty()) where += ": " + component_;
        // A component's field reads "Component.field"; an object's own key "/A: layer".
        if (!field_.empty()) where += (component_.empty() ? ": " : ".") + field_;
        fail(where, message, true);
    }

    void errorAt(const std::string& field, const std::string& message) override {
        const std::string saved = field_;
        field_ = field;
        error(message);
        field_ = saved;
    }

    GameObject* resolveObject(const Json& ref) override {
        if (ref.is_null()) return nullptr;
        if (ref.is_object() && ref.contains("prefab") && ref["prefab"].is_string()) {
            const std::string& name = ref["prefab"].get_ref<const std::string&>();
            std::vector<std::string> errs;
            GameObject* p = Resources::prefab(name, &errs);
            if (!p) {
                error("prefab \"" + clipText(name) + "\" cannot be loaded");
                reportPrefabFaults(name, errs);
            }
            return p;
        }
        if (!ref.is_string()) {
            error("expected a reference (\"/Path\", \"./Child\", \"#id\" or {\"prefab\": ...}), got " + jsonTypeName(ref));
            return nullptr;
        }
        const std::string& s = ref.get_ref<const std::string&>();
        GameObject* g = nullptr;
        // rfind with position 0 can match only at the start, so these are prefix tests. "#door"
        // looks up the id "door"; ids_ holds entries of this file, not objects inside a copied
        // prefab.
        if (s.rfind("#", 0) == 0) {
            auto it = ids_.find(s.substr(1));
            g = it == ids_.end() ? nullptr : it->second;
        } else if (s.rfind("./", 0) == 0 || s == "." || s.rfind("../", 0) == 0) {
            g = self_ ? self_->findChild(s) : nullptr;
        } else if (s.rfind("/", 0) == 0) {
            // byPath reports a lazy hit itself and raises this flag, which keeps the general fault
            // below from being added for the same reference. It is reset first because a hit from
            // an earlier reference would otherwise hide a new fault.
            lazyHit_ = false;
            g = byPath(s);
            if (!g && lazyHit_) return nullptr;
        } else {
            error("reference \"" + clipText(s) + "\" must start with /, ./, ../ or #");
            return nullptr;
        }
        if (!g) error("reference to nothing: \"" + clipText(s) + "\"");
        return g;
    }

    Component* resolveComponent(const Json& ref, const std::function<bool(Component*)>& accepts,
                                const std::string& typeName) override {
        if (ref.is_null()) return nullptr;
        GameObject* g = resolveObject(ref);
        if (!g) return nullptr;
        for (auto& c : g->components()) if (accepts(c.get())) return c.get();
        error("object " + g->path() + " has no " + typeName);
        return nullptr;
    }

    std::shared_ptr<void> loadAsset(const std::string& kind, const std::string& path,
                                    const std::function<std::shared_ptr<void>(const std::string&, std::string&)>& loader) override {
        std::string err;
        auto a = Resources::asset(kind, path, loader, err);
        if (!a) error(err);
        return a;
    }

private:
    void fail(const std::string& where, const std::string& message, bool whereIsFull = false) {
        (void)whereIsFull;
        // Past the limit faults are only counted, and run turns the count into the closing line.
        if (errors_.size() >= kMaxFaultLines) { ++suppressed_; return; }
        std::string line = label_;
        if (!where.empty()) line += ": " + where;
        errors_.push_back(clipLine(line + ": " + message));
    }

    // A faulty prefab's own faults are listed under its first reference
    // only; later references name it, so a prefab used hundreds of times
    // is reported once.
    void reportPrefabFaults(const std::string& name, const std::vector<std::string>& errs) {
        if (!reportedPrefabs_.insert(name).second) return;
        for (auto& e : errs) {
            if (errors_.size() >= kMaxFaultLines) { suppressed_ += 1; continue; }
            errors_.push_back("  " + clipLine(e));
        }
    }

    // Finds "/Car/Body/Wheel" by splitting it into the root name "Car" and the rest "Body/Wheel".
    // The leading slash is cut off without a test, as resolveObject has already made it.
    GameObject* byPath(const std::string& path) {
        std::string_view p(path);
        p.remove_prefix(1);
        size_t slash = p.find('/');
        std::string_view rootName = p.substr(0, slash);
        std::string_view rest = slash == std::string_view::npos ? std::string_view() : p.substr(slash + 1);
        // Roots come before templates, so a root wins over a template of the same name. A root
        // with the right name but without the rest doesn't end the search: of two roots called
        // "Car", the one that has "Body" is found.
        for (auto* list : {roots_, templates_}) {
            if (!list) continue;
            for (auto& r : *list) {
                if (r->name() != rootName) continue;
                if (GameObject* g = rest.empty() ? r.get() : r->findChild(rest)) return g;
                if (const GameObject* lazy = placeholderOnPath(*r, rest)) {
                    error("reference \"" + clipText(path) + "\" reaches into " + lazy->path() +
                          ", which is lazy: its objects are built only when it is first activated");
                    lazyHit_ = true;
                }
            }
        }
        return nullptr;
    }

    // The placeholder a path below `from` runs into before it ends, or nullptr.
    static const GameObject* placeholderOnPath(const GameObject& from, std::string_view rest) {
        // With "L2/Spawn" from "Levels", the first step moves to L2 and leaves "Spawn"; if L2 is a
        // placeholder it is returned. The loop ends when the rest is empty, so a path that stops
        // at the placeholder itself isn't a hit and stays a valid reference.
        const GameObject* g = &from;
        while (!rest.empty() && g) {
            if (g->isPlaceholder()) return g;
            const size_t slash = rest.find('/');
            g = g->findChild(rest.substr(0, slash));
            rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        }
        return nullptr;
    }

    // Builds one entry and its subtree: a prefab copy or new object first, then own values,
    // components and children, so that the entry overrides what the copy brought. `depth` is 1 for
    // a top-level entry, and `parentPath` serves error lines.
    std::unique_ptr<GameObject> buildObject(const Json& o, const std::string& parentPath, int depth) {
        if (!o.is_object()) { fail(parentPath.empty() ? "/" : parentPath, "an object must be a JSON object"); return nullptr; }
        // Only a missing key or a plain false stays here. A value such as 1 goes to buildLazy as
        // well, which reports that it isn't a boolean.
        if (o.contains("lazy") && !(o["lazy"].is_boolean() && !o["lazy"].get<bool>())) return buildLazy(o, parentPath);
        std::string name = o.contains("name") && o["name"].is_string() ? o["name"].get<std::string>() : "";
        std::unique_ptr<GameObject> g;
        std::string path;
        if (o.contains("prefab")) {
            const Json& pj = o["prefab"];
            path = parentPath + "/" + clipText(name.empty() ? (pj.is_string() ? pj.get<std::string>() : "?") : name);
            if (!pj.is_string()) {
                fail(path, "\"prefab\" must be a resource path");
            } else {
                const std::string& prefabName = pj.get_ref<const std::string&>();
                std::vector<std::string> errs;
                GameObject* p = Resources::prefab(prefabName, &errs);
                if (!p) {
                    fail(path, "prefab \"" + clipText(prefabName) + "\" cannot be loaded");
                    reportPrefabFaults(prefabName, errs);
                } else {
                    g = Engine::cloneTemplate(*p);
                    if (name.empty()) name = g->name();
                }
            }
        }
        if (name.empty() && !o.contains("prefab")) {
            fail(parentPath + "/?", "an object needs a \"name\"");
            name = "?";
        }
        // The path names the object in error lines only, so a huge name is
        // shortened there (and not copied into every descendant's path).
        path = parentPath + "/" + clipText(name);
        // After a failed prefab an empty object takes its place, so the remaining keys and
        // children are still checked; the recorded fault keeps the result from leaving run.
        if (!g) g = Engine::createTemplateObject(name);
        g->setName(name);

        checkObjectKeys(o, path);
        // Building children overwrites objectPath_, so the entry's own values are read before the
        // recursion; faults raised directly here use the local `path`.
        objectPath_ = path;
        component_.clear();
        auto readInto = [&](const char* key, auto& value) { return readObjectField(o, key, value); };
        std::string tag;
        if (readInto("tag", tag)) g->setTag(tag);
        int layer = 0;
        if (readInto("layer", layer)) {
            if (layer < 0 || layer > 31) fail(path, "layer must be 0 to 31");
            else g->setLayer(layer);
        }
        bool active = true;
        if (readInto("active", active)) g->SetActive(active);
        Vec3 v;
        if (readInto("position", v)) g->transform().setLocalPosition(v);
        Quat q;
        if (readInto("rotation", q)) g->transform().setLocalRotation(q);
        if (readInto("scale", v)) g->transform().setLocalScale(v);
        if (o.contains("id")) {
            // Ids are unique across the whole file, templates included. emplace doesn't replace,
            // so on a duplicate the first object keeps the id and the second is reported.
            if (!o["id"].is_string()) fail(path, "\"id\" must be a string");
            else if (!ids_.emplace(o["id"].get<std::string>(), g.get()).second)
                fail(path, "id \"" + clipText(o["id"].get_ref<const std::string&>()) + "\" is used twice");
        }

        if (o.contains("components")) {
            const Json& comps = o["components"];
            if (!comps.is_array()) fail(path, "\"components\" must be a list");
            else {
                // A prefab copy's entries set the fields of the components the
                // prefab gave it, the n-th entry of a type the n-th component of
                // that type; anything past those (and every entry of an object
                // of its own) is a component of its own, so a body with two box
                // colliders keeps both.
                std::vector<Component*> inherited;
                if (o.contains("prefab")) {
                    // The list is taken before entries are applied, so a component added by one
                    // entry can't be matched by the next entry of its type.
                    for (auto& c : g->components()) inherited.push_back(c.get());
                }
                for (const Json& c : comps) addComponent(*g, c, path, inherited);
            }
        }
        if (o.contains("children")) {
            const Json& kids = o["children"];
            // The top level counts as 1, so an object at level 64 may exist but may not have
            // children; an empty list there is accepted.
            if (!kids.is_array()) fail(path, "\"children\" must be a list");
            else if (!kids.empty() && depth >= kMaxObjectDepth)
                fail(path, "children nested deeper than " + std::to_string(kMaxObjectDepth) + " levels");
            else {
                for (const Json& k : kids) {
                    if (auto child = buildObject(k, path, depth + 1)) g->addChild(std::move(child));
                }
            }
        }
        return g;
    }

    // An object's own keys are a fixed set; anything else is a fault.
    void checkObjectKeys(const Json& o, const std::string& path) {
        for (auto& [k, v] : o.items()) {
            if (!kObjectKeys.count(k)) fail(path, "unknown key \"" + clipText(k) + "\"");
        }
    }

    // Reads an object's `key` into `value` when it is there: false when it
    // is absent or refused (the fault names the field).
    template <class T>
    bool readObjectField(const Json& o, const char* key, T& value) {
        if (!o.contains(key)) return false;
        field_ = key;
        const bool ok = FieldCodec<T>::read(o[key], value, *this);
        field_.clear();
        return ok;
    }

    // A placeholder for a lazy object: its name, tag, layer and pose from
    // the entry; its subtree copied from its prefab when first activated.
    // Only the outline of the prefab is read now, for the checks types
    // registered on outlines (a level without spawn or finish still fails
    // the load, by name).
    std::unique_ptr<GameObject> buildLazy(const Json& o, const std::string& parentPath) {
        const bool named = o.contains("name") && o["name"].is_string() && !o["name"].get_ref<const std::string&>().empty();
        const std::string name = named ? o["name"].get<std::string>() : "?";
        const std::string path = parentPath + "/" + clipText(name);
        if (!named) fail(path, "a lazy object needs a \"name\"");
        if (!o["lazy"].is_boolean()) fail(path, "\"lazy\" must be true or false");
        // Without a prefab path there is nothing to build later or to check now, so this fault
        // ends the entry; the others let the checks go on.
        if (!o.contains("prefab") || !o["prefab"].is_string()) {
            fail(path, "a lazy object needs a \"prefab\": its objects are copied from it when it is first activated");
            return nullptr;
        }
        if (!o.contains("active") || !o["active"].is_boolean() || o["active"].get<bool>())
            fail(path, "a lazy object must be inactive (\"active\": false): it is built when it is first activated");
        for (const char* key : {"components", "children", "id"}) {
            if (o.contains(key)) fail(path, std::string("a lazy object takes no \"") + key + "\": it is built from its prefab alone");
        }
        checkObjectKeys(o, path);
        auto data = std::make_shared<LazyPrefab>();
        data->prefab = o["prefab"].get<std::string>();
        auto g = Engine::createTemplateObject(name);
        objectPath_ = path;
        component_.clear();
        auto readInto = [&](const char* key, auto& value) { return readObjectField(o, key, value); };
        std::string tag;
        // The own flags record that the entry gave a value which was accepted; LazyPrefab::build
        // later leaves those values alone. For the layer the flag waits until the range test has
        // passed.
        if ((data->ownTag = readInto("tag", tag))) g->setTag(tag);
        int layer = 0;
        if (readInto("layer", layer)) {
            if (layer < 0 || layer > 31) fail(path, "layer must be 0 to 31");
            else { g->setLayer(layer); data->ownLayer = true; }
        }
        g->SetActive(false);
        Vec3 v;
        if ((data->ownPosition = readInto("position", v))) g->transform().setLocalPosition(v);
        Quat q;
        if ((data->ownRotation = readInto("rotation", q))) g->transform().setLocalRotation(q);
        if ((data->ownScale = readInto("scale", v))) g->transform().setLocalScale(v);
        // Must run before the hand-over below, which moves `data` away and leaves no prefab path
        // to read from it.
        checkOutline(data->prefab, name, path);
        g->deferBuild(std::move(data));
        return g;
    }

    // Reads the prefab's text and runs the outline checks without creating its objects, so these
    // faults show at load time while the cost of building waits for activation.
    void checkOutline(const std::string& prefab, const std::string& name, const std::string& path) {
        const std::string file = Resources::prefabFile(prefab);
        std::string text, err;
        DataOutline outline;
        if (!readTextFile(file, text)) {
            fail(path, "prefab \"" + clipText(prefab) + "\" cannot be loaded: cannot read " + file);
            return;
        }
        if (!DataOutline::read(text, outline, err)) {
            fail(path, "prefab \"" + clipText(prefab) + "\" cannot be read: " + err);
            return;
        }
        outline.objects[0].name = name;  // the copy takes the entry's name
        // The callback gets an object index and turns it into a full path. For the entry
        // "/Levels/L2", a fault on the object at "Spawn" starts with "/Levels/L2/Spawn"; the
        // prefab root has an empty path and is named by the entry alone.
        outline.check([&](int object, const std::string& type, const std::string& field, const std::string& message) {
            const std::string& below = outline.objects[size_t(object)].path;
            fail(path + (below.empty() ? "" : "/" + clipText(below)) + ": " + type + (field.empty() ? "" : "." + field), message);
        });
    }

    // Finds or creates the component for one entry and queues it. No field is read here, because a
    // reference might point to an object that isn't built yet.
    void addComponent(GameObject& g, const Json& c, const std::string& path, std::vector<Component*>& inherited) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            fail(path, "a component needs a \"type\"");
            return;
        }
        const std::string typeName = c["type"].get<std::string>();
        const ComponentType* t = TypeRegistry::find(typeName);
        // A type registered without a create function is refused like an unknown one, even if the
        // prefab copy already has such a component.
        if (!t || !t->create) {
            fail(path, "unknown component type \"" + clipText(typeName) + "\"");
            return;
        }
        Component* comp = nullptr;
        // Removing the match moves the pairing on. If the copy has types A, B, A and the entries
        // are A, A, A, the first sets the first A, the second sets the third component, and the
        // last finds none and adds a new A.
        auto same = std::find_if(inherited.begin(), inherited.end(),
                                 [&](Component* k) { return k->type().name == typeName; });
        if (same != inherited.end()) {
            comp = *same;
            inherited.erase(same);  // the next entry of this type sets the next one
        } else {
            comp = g.addComponent(std::unique_ptr<Component>(t->create()));
        }
        pending_.push_back({comp, &c, path});
    }

    // Applies the keys of one entry in turn. Fields the entry doesn't mention keep their default
    // or the value from the prefab, and an unknown field doesn't stop the ones after it.
    void readFields(const PendingComponent& p) {
        const ComponentType& t = p.component->type();
        objectPath_ = p.objectPath;
        component_ = t.name;
        self_ = &p.component->gameObject();
        for (auto& [key, value] : p.data->items()) {
            if (key == "type" || key == "comment") continue;
            field_ = clipText(key);
            // Handled before the type's own field table, so a field registered under this name
            // would not be reached.
            if (key == "enabled") {
                bool on = true;
                if (FieldCodec<bool>::read(value, on, *this)) p.component->setEnabled(on);
                continue;
            }
            const FieldInfo* f = t.field(key);
            if (!f) {
                error("unknown field");
                continue;
            }
            f->read(*p.component, value, *this);
        }
        field_.clear();
        component_.clear();
        self_ = nullptr;
    }

    // Runs for queued components only, so those a prefab copy has without an entry in this file
    // are not visited.
    void validate(const PendingComponent& p) {
        const ComponentType& t = p.component->type();
        if (!t.validate) return;
        objectPath_ = p.objectPath;
        component_ = t.name;
        field_.clear();
        self_ = &p.component->gameObject();
        t.validate(*p.component, *this);
        component_.clear();
        self_ = nullptr;
    }

    std::string label_;
    std::vector<std::string> errors_;
    std::vector<PendingComponent> pending_;
    std::map<std::string, GameObject*> ids_;
    std::vector<std::unique_ptr<GameObject>>* roots_ = nullptr;
    std::vector<std::unique_ptr<GameObject>>* templates_ = nullptr;
    std::string objectPath_, component_, field_;
    GameObject* self_ = nullptr;
    std::set<std::string> reportedPrefabs_;
    size_t suppressed_ = 0;
    bool lazyHit_ = false;
};

}  // namespace

LoadedTrees SceneLoader::loadText(const std::string& text, const std::string& label) {
    Json doc;
    std::string error;
    if (!parseDataJson(text, doc, error)) {
        LoadedTrees t;
        t.errors.push_back(clipLine(label + ": " + error));
        return t;
    }
    // A new Builder for each text, since one can't be used again. `doc` must stay in scope through
    // run, because queued components point into it.
    Builder b(label);
    return b.run(doc);
}

LoadedTrees SceneLoader::loadFile(const std::string& path, const std::string& label) {
    std::string text;
    if (!readTextFile(path, text)) {
        LoadedTrees t;
        t.errors.push_back(label + ": cannot read file " + path);
        return t;
    }
    return loadText(text, label);
}

}  // namespace platform
