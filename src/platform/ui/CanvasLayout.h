#pragma once
// The layout pass: walks every enabled root canvas, lays out each active
// RectTransform inside its parent's rectangle (keeping Transforms in step)
// and lists the graphics to draw, in drawing order: canvases by sorting
// order, then each tree depth first, parents before children, siblings in
// order, so later elements draw on top. Hit tests walk the list backwards.
#include <optional>
#include <vector>

#include "platform/ui/UIElement.h"

namespace platform {

class Canvas;
class GameObject;
class RectTransform;

class CanvasLayout {
public:
    void run(const std::vector<Canvas*>& canvases);
    const std::vector<UIElement>& elements() const { return elements_; }
    // Top-most element under a screen point whose graphic is a raycast
    // target, or nullptr.
    const UIElement* raycast(Vec2 screen) const;

private:
    void walk(const GameObject& parent, const Rect& parentRect, const Mat4& parentWorld,
              const std::optional<Rect>& clip);
    void addGraphics(const RectTransform& rt, const Mat4& world, const std::optional<Rect>& clip);

    std::vector<UIElement> elements_;
    std::vector<Canvas*> sorted_;
    const Canvas* canvas_ = nullptr;
    float scale_ = 1;
    float rootPixels_ = 1;  // pixels per unit at the canvas's own root
};

}  // namespace platform
