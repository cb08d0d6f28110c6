/*
 * Fits a root canvas to the screen. Enabling registers it with the UI system, and the layout pass
 * then calls applyScreen(), which takes the scale from scaleFor() and sets the Transform and root
 * rectangle from it. Both must use the same scale for canvas units to land on screen pixels.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIPointerSystem.h"
#include "platform/ui/UISystem.h"

namespace platform {

TRUCK_REGISTER(Canvas) {
    r.field("referenceResolution", &Canvas::referenceResolution);
    r.enumField("scaleMode", &Canvas::scaleMode,
                {{"ConstantPixelSize", Canvas::ScaleMode::ConstantPixelSize},
                 {"ScaleWithScreenSize", Canvas::ScaleMode::ScaleWithScreenSize}});
    r.field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    r.field("scaleFactor", &Canvas::scaleFactor);
    r.field("sortingOrder", &Canvas::sortingOrder);
}

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) {
        Debug::LogError("Canvas on " + gameObject().path() + " needs a RectTransform on the same object");
    }
}

void Canvas::OnEnable() {
    Engine& engine = Engine::get();
    UISystem& ui = engine.system<UISystem>();
    engine.system<UIPointerSystem>();
    // Taken anew at each enable, so a canvas switched off and on again moves above others of equal
    // sortingOrder.
    sequence_ = ui.nextSequence();
    ui.addCanvas(this);
}

void Canvas::OnDisable() {
    if (UISystem* ui = Engine::get().findSystem<UISystem>()) ui->removeCanvas(this);
}

float Canvas::scaleFor(Vec2 screen) const {
    if (scaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    // Keeps zero and negative sizes out of the divisions and logarithms below.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
    const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logW = std::log2(screen.x / referenceResolution.x);
    const float logH = std::log2(screen.y / referenceResolution.y);
    // Blending logarithms lets opposite ratios cancel: 960x2160 against 1920x1080 gives -1 and 1,
    // which at 0.5 blend to 0, a scale of 1.
    return std::exp2(logW + (logH - logW) * m);
}

float Canvas::currentScale() const {
    const UISystem* ui = Engine::get().findSystem<UISystem>();
    return scaleFor(ui ? ui->screenSize() : UISystem::kDefaultScreen);
}

bool Canvas::isRootCanvas() const {
    for (GameObject* p = gameObject().parent(); p; p = p->parent()) {
        // Any Canvas above counts, even a disabled one.
        if (p->GetComponent<Canvas>()) return false;
    }
    return true;
}

RectTransform* Canvas::rectTransform() const { return GetComponent<RectTransform>(); }

void Canvas::applyScreen() const {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const UISystem* ui = Engine::get().findSystem<UISystem>();
    const Vec2 screen = ui ? ui->screenSize() : UISystem::kDefaultScreen;
    const float s = scaleFor(screen);
    // The size is in canvas units: a 960x540 screen at scale 0.5 gives 1920x1080.
    const Vec2 size = screen / s;
    Transform& t = transform();
    const Vec3 pos{screen.x * 0.5f, screen.y * 0.5f, 0};
    // The layout pass comes here every frame, so position and scale are written only when they
    // differ.
    if (t.localPosition() != pos) t.setLocalPosition(pos);
    const Vec3 scale{s, s, 1};
    if (t.localScale() != scale) t.setLocalScale(scale);
    // Centred on the origin, so with the Transform at mid-screen the lower left corner lands on
    // pixel 0,0: -960 * 0.5 + 480 = 0.
    rt->setRootRect(Rect(-size.x * 0.5f, -size.y * 0.5f, size.x, size.y));
}

}  // namespace platform
