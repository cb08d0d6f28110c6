/*
 * Stores what the renderer draws as items and cameras addressed by id, and derives from them the
 * bounding spheres, camera order and pixel viewports. Changes to an item's mesh or matrix go
 * through setters that refresh its sphere, since culling trusts the stored one. The setters return
 * false for an id that finds no item.
 */
#include "platform/render/RenderWorld.h"

#include <algorithm>

namespace platform {

RenderId RenderWorld::addItem(RenderItem item) {
    updateSphere(item);
    return items_.add(std::move(item));
}

void RenderWorld::removeItem(RenderId id) { items_.remove(id); }

bool RenderWorld::setItemTransform(RenderId id, const Mat4& model) {
    RenderItem* it = items_.get(id);
    if (!it) return false;
    it->model = model;
    updateSphere(*it);
    return true;
}

bool RenderWorld::setItemMesh(RenderId id, MeshPtr mesh) {
    RenderItem* it = items_.get(id);
    if (!it) return false;
    it->mesh = std::move(mesh);
    updateSphere(*it);
    return true;
}

// Must run after every change of mesh or model. Half extents of (1, 2, 2) give a local radius of
// 3, and a largest axis scale of 2 makes it 6. Without a mesh the sphere shrinks to a point at the
// item's position.
void RenderWorld::updateSphere(RenderItem& it) {
    if (!it.mesh) {
        it.sphereCentre = Vec3(it.model[3]);
        it.sphereRadius = 0;
        return;
    }
    const Bounds& b = it.mesh->bounds();
    it.sphereCentre = Vec3(it.model * Vec4(b.center(), 1));
    // The largest axis scale bounds the stretch of the local sphere.
    const float s = std::max({glm::length(Vec3(it.model[0])), glm::length(Vec3(it.model[1])), glm::length(Vec3(it.model[2]))});
    it.sphereRadius = glm::length(b.extents()) * s;
}

RenderId RenderWorld::addCamera(RenderCamera camera) {
    // A rising number that breaks ties between cameras of equal depth, so the one added first
    // draws first.
    camera.order = nextCameraOrder_++;
    return cameras_.add(std::move(camera));
}

std::vector<const RenderCamera*> RenderWorld::camerasInDrawOrder() const {
    std::vector<const RenderCamera*> out;
    cameras_.forEach([&](const RenderCamera& c) {
        if (c.enabled) out.push_back(&c);
    });
    // Cameras with a target come first, whatever their depth, so their textures are ready when
    // screen cameras show them. The order number makes the result definite although std::sort is
    // not stable.
    std::sort(out.begin(), out.end(), [](const RenderCamera* a, const RenderCamera* b) {
        const bool at = a->target != nullptr, bt = b->target != nullptr;
        if (at != bt) return at;
        if (a->depth != b->depth) return a->depth < b->depth;
        return a->order < b->order;
    });
    return out;
}

Rect RenderWorld::pixelViewport(const RenderCamera& c, int screenWidth, int screenHeight) {
    const float w = c.target ? float(c.target->width()) : float(screenWidth);
    const float h = c.target ? float(c.target->height()) : float(screenHeight);
    // Clipping to the unit square keeps the viewport inside its target. On a 1920-wide screen, x
    // 0.5 with width 1 is cut to width 0.5 and becomes 960 pixels starting at 960.
    const Rect v = c.viewport.intersect({0, 0, 1, 1});
    return {v.x * w, v.y * h, v.w * w, v.h * h};
}

float RenderWorld::aspect(const RenderCamera& c, int screenWidth, int screenHeight) {
    const Rect px = pixelViewport(c, screenWidth, screenHeight);
    // An empty viewport yields 1, which avoids dividing by zero and gives the projection a usable
    // ratio.
    return px.h > 0 && px.w > 0 ? px.w / px.h : 1.0f;
}

}  // namespace platform
