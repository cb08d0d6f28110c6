#include "menus/SlideIn.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"

namespace game {

using namespace platform;

namespace {

// A UI widget's place is its anchored position on the canvas: a page
// active when the scene loads slides before the first layout, when the
// screen's size (and so any place in screen pixels) is not known yet. Each
// step puts the widget back at its place, reads where that is on the
// screen now, and sets the eased point between -1500 and there.
void slideWidget(GameObject& widget, RectTransform& rect, Vec2 home, Ease ease) {
    Handle<RectTransform> target = &rect;
    const auto place = [target, home](float f) {
        RectTransform* r = target.get();
        if (!r) return;
        r->setAnchoredPosition(home);
        if (f >= 1) return;
        r->refresh();
        Vec3 p = r->transform().position();
        p.x = SlideIn::kFromX + (p.x - SlideIn::kFromX) * f;
        r->transform().setPosition(p);
    };
    place(0);
    Tween::value(widget, 0.0f, 1.0f, SlideIn::kSeconds).setEase(ease).setOnUpdate(place);
}

}  // namespace

void SlideIn::play(const std::vector<Handle<GameObject>>& widgets, Ease ease, size_t first) {
    for (size_t i = home_.size(); i < widgets.size(); ++i) {
        GameObject* g = widgets[i].get();
        RectTransform* rt = g ? g->GetComponent<RectTransform>() : nullptr;
        home_.push_back(rt ? Vec3(rt->anchoredPosition(), 0) : g ? g->transform().position() : Vec3(0.0f));
    }
    for (size_t i = first; i < widgets.size(); ++i) {
        GameObject& widget = *widgets[i];
        Tween::cancel(&widget);
        if (RectTransform* rt = widget.GetComponent<RectTransform>()) {
            slideWidget(widget, *rt, Vec2(home_[i].x, home_[i].y), ease);
            continue;
        }
        Vec3 p = widget.transform().position();
        p.x = kFromX;
        widget.transform().setPosition(p);
        Tween::moveX(widget, home_[i].x, kSeconds).setFrom(kFromX).setEase(ease);
    }
}

}  // namespace game
