/*
 * Counts what a frame would draw and adds it to the caller's statistics, without drawing anything.
 */
#include "platform/render/NullRenderBackend.h"

namespace platform {

void NullRenderBackend::drawCamera(const RenderWorld& world, const RenderCamera& camera, RenderQueue& queue, FrameStats& stats) {
    ++stats.cameras;
    // With culling off the camera is still counted, but the draw, instance and triangle counts
    // stay as they were.
    if (!cull_) return;
    const float aspect = RenderWorld::aspect(camera, width_, height_);
    const Mat4 vp = projectionMatrix(camera.lens, aspect) * viewMatrix(camera.lens);
    // Must come first: the counts and lists read below are its result.
    queue.build(world, Frustum::fromMatrix(vp), camera.cullingMask, camera.lens.position);
    stats.drawCalls += queue.drawCalls();
    stats.instances += queue.visibleCount();
    for (const auto* list : {&queue.opaque(), &queue.transparent()}) {
        for (const DrawBatch& b : *list) stats.triangles += b.triangles();
    }
}

void NullRenderBackend::drawOverlay(const Overlay& overlay, FrameStats& stats) {
    stats.overlayBatches += overlay.batches().size();
    stats.overlayVertices += overlay.vertices().size();
}

}  // namespace platform
