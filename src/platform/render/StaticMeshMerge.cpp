/*
 * Replaces many small renderers under a root by one merged mesh for each pivot, material, shadow
 * setting and layer. mergeTree first collects the paths that component fields mention, then Walk
 * sorts the renderers into groups, and only afterwards are objects created, so the walk never
 * meets its own results. A pivot is the nearest ancestor that may move or switch by itself, or the
 * root; merged meshes hang under it and follow it.
 */
#include "platform/render/StaticMeshMerge.h"

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/MeshMerge.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"

namespace platform {

TRUCK_REGISTER(StaticMeshMerge) {}

namespace {

// The objects the tree's components point at, by path, read from their
// fields as the inspector shows them: an object is "/A/B", a component
// "/A/B (Type)", a list "[x, y]". Any field that names an object counts,
// so a new component that moves or switches a part needs no list here.
void collectReferencedPaths(const GameObject& g, std::set<std::string>& out) {
    for (const auto& c : g.components()) {
        for (const auto& f : c->type().fields) {
            std::string text = f->text(*c);
            // Strips the brackets of a list, so "[/A, /B (Light)]" is read as two tokens and
            // yields /A and /B.
            if (!text.empty() && text.front() == '[') text = text.substr(1, text.size() >= 2 ? text.size() - 2 : 0);
            size_t start = 0;
            while (start <= text.size()) {
                size_t end = text.find(", ", start);
                if (end == std::string::npos) end = text.size();
                std::string token = text.substr(start, end - start);
                if (!token.empty() && token.front() == '/') {
                    if (token.back() == ')') {
                        const size_t open = token.rfind(" (");
                        if (open != std::string::npos) token.resize(open);
                    }
                    out.insert(token);
                }
                // Steps over the ", " separator; after the last token this passes the end of the
                // text and stops the loop.
                start = end + 2;
            }
        }
    }
    for (const auto& ch : g.children()) collectReferencedPaths(*ch, out);
}

bool onlyDrawn(const GameObject& g) {
    // An object with no components passes too, so a plain grouping node does not become a pivot.
    for (const auto& c : g.components())
        if (!dynamic_cast<const MeshRenderer*>(c.get())) return false;
    return true;
}

bool mergeable(MeshRenderer& r) {
    const MeshPtr& mesh = r.meshPtr();
    const MaterialPtr& m = r.sharedMaterial;
    // A renderer that fails any of these tests keeps drawing by itself.
    return r.enabled() && mesh && !mesh->indices().empty() && mesh->sections().empty() && !mesh->farVersion() && m &&
           !m->transparent && !m->isSkybox();
}

using GroupKey = std::tuple<GameObject*, const Material*, bool, int>;  // pivot, material, shadows, layer

struct Walk {
    GameObject* root;
    std::set<std::string> referenced;
    std::map<GroupKey, std::vector<MeshRenderer*>> groups;

    void visit(GameObject& g, GameObject* pivot) {
        if (&g != root) {
            // Leaves out the whole subtree: an inactive part may be shown later, and a nested
            // StaticMeshMerge handles its own tree. The root is exempt, or it would stop at its
            // own component.
            if (!g.activeSelf() || g.GetComponent<StaticMeshMerge>()) return;
            if (!onlyDrawn(g) || referenced.count(g.path())) {
                pivot = &g;  // moves or switches on its own: its own renderer stays, its parts merge under it
            } else if (auto* r = g.GetComponent<MeshRenderer>(); r && mergeable(*r)) {
                groups[{pivot, r->sharedMaterial.get(), r->castShadows, g.layer()}].push_back(r);
            }
        }
        for (const auto& ch : g.children()) visit(*ch, pivot);
    }
};

}  // namespace

StaticMeshMerge::Result StaticMeshMerge::mergeTree(GameObject& root) {
    Walk walk{&root, {}, {}};
    collectReferencedPaths(root, walk.referenced);
    walk.visit(root, &root);
    Result result;
    for (auto& [key, renderers] : walk.groups) {
        // Merging a single renderer would save no draw and only copy its mesh.
        if (renderers.size() < 2) continue;
        GameObject* pivot = std::get<0>(key);
        const Mat4 toPivot = pivot->transform().worldToLocal();
        std::vector<MeshPart> parts;
        parts.reserve(renderers.size());
        // Takes vertices from the part's space through the world into the pivot's: with the pivot
        // at x = 10 and an unrotated, unscaled part at x = 12, they shift by 2. The merged object
        // then needs no transform of its own.
        for (MeshRenderer* r : renderers) parts.push_back({r->meshPtr().get(), toPivot * r->transform().localToWorld()});
        MaterialPtr material = renderers.front()->sharedMaterial;
        const std::string label = material->path.empty() ? "material" : material->path;
        GameObject* merged = Engine::get().createObject("Merged " + label, pivot);
        merged->setLayer(std::get<3>(key));
        auto* mr = merged->AddComponent<MeshRenderer>();
        mr->castShadows = std::get<2>(key);
        mr->setMaterial(material);
        mr->setMesh(mergeMeshes(pivot->name() + " merged " + label, parts));
        // The originals stay in the tree, merely disabled, so they are not drawn twice and a
        // second run does not collect them again.
        for (MeshRenderer* r : renderers) r->setEnabled(false);
        result.renderersMerged += renderers.size();
        ++result.meshesMade;
    }
    return result;
}

void StaticMeshMerge::Start() {
    // With a backend that draws no pixels the tree keeps its original renderers and result_ is
    // left as it was.
    if (!RenderSystem::get().renderer().backend().drawsPixels()) return;
    result_ = mergeTree(gameObject());
}

}  // namespace platform
