/*
 * Draws scene depth as seen from the sun into a texture and returns the matrix that places world
 * points in it. init() must succeed first; resize() then gives the map its working size before
 * draw(), which fits a light-space box to the camera, gathers the casters in it and draws them in
 * instanced batches. The size feeds the texel snapping as well as the viewport, so a resize also
 * alters the matrix.
 */
#include "platform/render/gl/GlShadowMap.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/RenderQueue.h"
#include "platform/render/gl/GlResources.h"
#include "platform/render/gl/GlShaderSources.h"

namespace platform {

GlShadowMap::~GlShadowMap() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (depthTexture_) glDeleteTextures(1, &depthTexture_);
}

// Replaces the storage under the same texture name, so the framebuffer attachment holds. A real
// change leaves the texture bound, which init() relies on when it sets the parameters.
void GlShadowMap::resize(int size) {
    if (size == size_ || size < 1) return;
    size_ = size;
    glBindTexture(GL_TEXTURE_2D, depthTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
}

bool GlShadowMap::init(bool es, std::string& error) {
    if (!program_.build(glsl::kDepthVertex, glsl::kDepthFragment, es, error)) return false;
    viewProjLoc_ = program_.uniform("u_viewProj");
    glGenTextures(1, &depthTexture_);
    resize(1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    // A sampler2DShadow lookup gives 1, meaning lit, where the reference depth is no farther than
    // the stored one.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTexture_, 0);
    // With no colour attachment, desktop GL 3.3 can report the framebuffer incomplete unless both
    // buffers are set to none.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) error = "the shadow map's framebuffer is incomplete";
    return ok;
}

Mat4 GlShadowMap::lightMatrix(const SunLight& sun, const CameraLens& cam, int mapSize) {
    const float radius = std::max(sun.shadowDistance, 1.0f) * 0.5f;
    Vec3 dir = glm::length(sun.direction) > 1e-6f ? glm::normalize(sun.direction) : Vec3{0, -1, 0};
    // lookAt() breaks down when up is parallel to the view direction, so a near-vertical sun takes
    // another axis.
    const Vec3 up = std::fabs(dir.y) > 0.99f ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
    // Rotation only: the region's centre is then snapped in light space.
    const Mat4 view = glm::lookAt(Vec3{0}, dir, up);
    const Vec3 centre = cam.position + (cam.rotation * kForward) * radius;
    Vec3 c = Vec3(view * Vec4(centre, 1));
    // World size of one texel: shadowDistance 64 gives radius 32 and, on a 1024 map, 0.0625, so
    // c.x = 10.1 snaps to 10.0625.
    const float texel = 2 * radius / float(std::max(mapSize, 1));
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    // Casters up to twice the radius towards the sun still throw shadows in.
    const float depthRange = radius * 4;
    // The view looks down -z, so -c.z is the centre's distance along the light. With radius 32 the
    // box runs from 128 before it to 64 past it.
    const Mat4 proj = glm::ortho(c.x - radius, c.x + radius, c.y - radius, c.y + radius, -c.z - depthRange, -c.z + radius * 2);
    return proj * view;
}

Mat4 GlShadowMap::draw(const RenderWorld& world, const RenderCamera& camera, GlResources& res, RenderQueue& queue, size_t& drawCalls) {
    const Mat4 lightVP = lightMatrix(world.environment().sun, camera.lens, size_);
    // Culls against the light's box, not the camera's frustum, so casters outside the picture
    // still throw shadows into it.
    queue.build(world, Frustum::fromMatrix(lightVP), camera.cullingMask, camera.lens.position, RenderQueue::Pass::Shadow);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size_, size_);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Both faces cast: thin shapes (planes, roads) have no back to rely on.
    glDisable(GL_CULL_FACE);
    // Pushes the stored depth away from the sun so that lit surfaces do not shadow themselves.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    program_.use();
    glUniformMatrix4fv(viewProjLoc_, 1, GL_FALSE, glm::value_ptr(lightVP));
    res.uploadInstances(queue.instances());
    for (const DrawBatch& b : queue.opaque()) {
        res.bindMesh(*b.mesh);
        res.pointInstances(b.firstInstance);
        glDrawElementsInstanced(GL_TRIANGLES, GLsizei(b.indexCount), GL_UNSIGNED_INT,
                                reinterpret_cast<const void*>(uintptr_t(b.firstIndex) * sizeof(uint32_t)), GLsizei(b.instanceCount));
        ++drawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    return lightVP;
}

}  // namespace platform
