/*
 * Makes rigidbodies that ask for interpolation appear between physics steps. Each frame it works
 * out the matrix that carries a body from its transform's pose to its pose at the current step
 * fraction, and hands that to the renderer for the body's object and for chase cameras following
 * it from outside its hierarchy. The transforms themselves are only read here.
 */
#include "platform/app/RenderInterpolation.h"

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/RenderSystem.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleController.h"

namespace platform {

namespace {
Mat4 poseMatrix(const Vec3& p, const Quat& q) { return glm::translate(Mat4(1.0f), p) * glm::mat4_cast(q); }
}  // namespace

void RenderInterpolation::onRender() {
    Engine& engine = Engine::get();
    RenderSystem* render = engine.findSystem<RenderSystem>();
    PhysicsSystem* physics = engine.findSystem<PhysicsSystem>();
    if (!render || !physics || !render->renderer().backend().drawsPixels()) return;
    // The chase cameras, looked up once a scene (and again now and then:
    // a camera may come with a truck placed later).
    const int64_t frame = engine.time().frameCount;
    // A search at frame 100 serves through frame 220; frame 221 searches again.
    if (!camerasFound_ || frame - camerasFoundAt_ > 120) {
        cameras_.clear();
        engine.forEachRoot([&](GameObject& g) {
            for (VehicleCamera* c : g.GetComponentsInChildren<VehicleCamera>(true)) cameras_.push_back(c);
        });
        camerasFound_ = true;
        camerasFoundAt_ = frame;
    }
    const float alpha = engine.fixedStepAlpha();
    for (Rigidbody* b : physics->bodies()) {
        if (b->interpolation != Rigidbody::Interpolation::Interpolate || b->kinematic() || !b->isActiveAndEnabled())
            continue;
        const PhysicsPose drawn = b->renderPose(alpha);
        const Transform& t = b->transform();
        // Undoes the transform's pose, then applies the drawn one: an unrotated body at x = 10
        // drawn at x = 9.8 gets a shift of -0.2.
        const Mat4 correction = poseMatrix(drawn.position, drawn.rotation) *
                                glm::inverse(poseMatrix(t.position(), t.rotation()));
        // The comparison is exact, so a rounding residue merely passes on a matrix close to
        // identity.
        if (correction == Mat4(1.0f)) continue;
        render->drawMoved(b->gameObject(), correction);
        for (const Handle<VehicleCamera>& h : cameras_) {
            VehicleCamera* cam = h.get();
            if (!cam || !cam->isActiveAndEnabled()) continue;
            VehicleController* vc = cam->target();
            if (!vc || &vc->gameObject() != &b->gameObject()) continue;
            bool insideBody = false;  // then it moves with the body already
            // The walk starts at the camera's own object, so a camera on the body itself counts as
            // inside and is not shifted twice.
            for (const GameObject* g = &cam->gameObject(); g && !insideBody; g = g->parent())
                insideBody = g == &b->gameObject();
            if (!insideBody) render->drawMoved(cam->gameObject(), correction);
        }
    }
}

}  // namespace platform
