/*
 * Moves a set of widgets between two placements as the screen changes shape. The first Update
 * gathers the widgets and records where each one stands; each Update then compares the wanted
 * shape with the one last applied and writes to the widgets only when they differ. Between changes
 * nothing is written, so what other code does to the widgets in the meantime stays.
 */
#include "ui/ScreenPlacement.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UISystem.h"

namespace game {

using namespace platform;

TRUCK_REGISTER(ScreenPlacement) {
    r.field("portraitBelowAspect", &ScreenPlacement::portraitBelowAspect);
    r.field("portraitAnchorMin", &ScreenPlacement::portraitAnchorMin);
    r.field("portraitAnchorMax", &ScreenPlacement::portraitAnchorMax);
    r.field("portraitPivot", &ScreenPlacement::portraitPivot);
    r.field("portraitPosition", &ScreenPlacement::portraitPosition);
    r.field("portraitSize", &ScreenPlacement::portraitSize);
    r.field("portraitScale", &ScreenPlacement::portraitScale);
    r.field("landscape", &ScreenPlacement::landscape);
    r.field("landscapeAnchorMin", &ScreenPlacement::landscapeAnchorMin);
    r.field("landscapeAnchorMax", &ScreenPlacement::landscapeAnchorMax);
    r.field("landscapePivot", &ScreenPlacement::landscapePivot);
    r.field("landscapePosition", &ScreenPlacement::landscapePosition);
    r.field("landscapeSize", &ScreenPlacement::landscapeSize);
    r.field("landscapeScale", &ScreenPlacement::landscapeScale);
    r.field("keepSize", &ScreenPlacement::keepSize);
    r.field("under", &ScreenPlacement::under);
    r.field("childPath", &ScreenPlacement::childPath);
}

namespace {
// Takes one name at a time and goes to the first child that bears it: "Card/Title" looks for Card
// under root, then Title under Card. A step that is not found gives null.
GameObject* findPath(GameObject& root, const std::string& path) {
    GameObject* at = &root;
    size_t start = 0;
    while (at && start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        GameObject* next = nullptr;
        for (auto& c : at->children())
            if (c->name() == name) { next = c.get(); break; }
        at = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return at;
}
}  // namespace

void ScreenPlacement::collect() {
    // Set even when nothing is found, so the search runs once; children added to `under` later are
    // not picked up.
    collected_ = true;
    std::vector<RectTransform*> rects;
    if (GameObject* root = under.get()) {
        for (auto& c : root->children())
            if (GameObject* g = childPath.empty() ? c.get() : findPath(*c, childPath))
                if (auto* rt = g->GetComponent<RectTransform>()) rects.push_back(rt);
    } else if (auto* rt = GetComponent<RectTransform>()) {
        rects.push_back(rt);
    }
    for (RectTransform* rt : rects) {
        // Read before apply first writes to the widget. Only the x scale is kept, and apply uses
        // it for y too.
        Place own{rt->anchorMin(), rt->anchorMax(), rt->pivot(), rt->anchoredPosition(), rt->sizeDelta(),
                  rt->transform().localScale().x};
        targets_.push_back({rt, own});
    }
}

void ScreenPlacement::apply(RectTransform& rect, const Place& p) {
    rect.setAnchors(p.anchorMin, p.anchorMax);
    rect.setPivot(p.pivot);
    rect.setSizeDelta(p.size);
    rect.setAnchoredPosition(p.position);
    rect.transform().setLocalScale(Vec3(p.scale, p.scale, 1));
}

void ScreenPlacement::Update() {
    if (!collected_) collect();
    const Vec2 screen = Engine::get().system<UISystem>().screenSize();
    // At the default limit of 1, 1080 x 1920 gives 0.5625 and so portrait; a square screen gives 1
    // and stays landscape. As shown_ starts at -1, the first pass applies a place either way.
    const int want = portraitScreen(screen, portraitBelowAspect) ? 1 : 0;
    if (want == shown_) return;
    shown_ = want;
    const Place portrait{portraitAnchorMin, portraitAnchorMax, portraitPivot, portraitPosition, portraitSize, portraitScale};
    const Place wide{landscapeAnchorMin, landscapeAnchorMax, landscapePivot, landscapePosition, landscapeSize, landscapeScale};
    for (Target& t : targets_) {
        RectTransform* rt = t.rect.get();
        if (!rt) continue;
        // A copy, so keepSize can put in this widget's own size without changing what the next one
        // gets.
        Place p = want ? portrait : landscape ? wide : t.own;
        if (keepSize) p.size = t.own.size;
        apply(*rt, p);
    }
}

}  // namespace game
