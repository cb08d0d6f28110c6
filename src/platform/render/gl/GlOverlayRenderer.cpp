/*
 * Draws a finished overlay, a vertex list cut into batches, as blended triangles over the screen.
 * init builds the shader and records the vertex layout in a vertex array, and must succeed before
 * the first draw. draw uploads the whole vertex list once, then walks the batches in order,
 * changing scissor box, texture and alpha mode between them. The GL context must be current
 * throughout, also for the destructor.
 */
#include "platform/render/gl/GlOverlayRenderer.h"

#include <epoxy/gl.h>

#include <cmath>

#include "platform/render/Overlay.h"
#include "platform/render/gl/GlResources.h"
#include "platform/render/gl/GlShaderSources.h"

namespace platform {

GlOverlayRenderer::~GlOverlayRenderer() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool GlOverlayRenderer::init(bool es, std::string& error) {
    if (!program_.build(glsl::kOverlayVertex, glsl::kOverlayFragment, es, error)) return false;
    screenLoc_ = program_.uniform("u_screen");
    texLoc_ = program_.uniform("u_tex");
    alphaLoc_ = program_.uniform("u_alphaTexture");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex), reinterpret_cast<const void*>(offsetof(OverlayVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex), reinterpret_cast<const void*>(offsetof(OverlayVertex, uv)));
    glEnableVertexAttribArray(2);
    // Normalised, so a colour byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(OverlayVertex), reinterpret_cast<const void*>(offsetof(OverlayVertex, color)));
    glBindVertexArray(0);
    return true;
}

void GlOverlayRenderer::draw(const Overlay& overlay, GlResources& res, int w, int h) {
    if (overlay.empty()) return;
    res.bindTarget(nullptr);
    glViewport(0, 0, w, h);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.use();
    glUniform2f(screenLoc_, float(w), float(h));
    glUniform1i(texLoc_, 0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto& v = overlay.vertices();
    const size_t bytes = v.size() * sizeof(OverlayVertex);
    // Growth at least doubles the buffer: from 1000 bytes, a need of 1200 gives 2000 and a need of
    // 5000 gives 5000.
    if (bytes > capacity_) capacity_ = std::max(bytes, capacity_ * 2);
    // Fresh storage on each draw lets the driver leave the old block to draws still in flight
    // instead of waiting for them.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), v.data());
    glActiveTexture(GL_TEXTURE0);
    for (const OverlayBatch& b : overlay.batches()) {
        if (b.vertexCount == 0) continue;
        if (b.clip) {
            glEnable(GL_SCISSOR_TEST);
            // Rounds outwards so a partly covered pixel is kept: 10.4 to 20.2 becomes 10 to 21, a
            // width of 11.
            const int x0 = int(std::floor(b.clip->x)), y0 = int(std::floor(b.clip->y));
            const int x1 = int(std::ceil(b.clip->right())), y1 = int(std::ceil(b.clip->top()));
            // GL rejects a negative size; a size of zero draws nothing.
            glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, res.texture(b.texture.get()));
        glUniform1i(alphaLoc_, b.texture && b.texture->format() == Texture::Format::R8 ? 1 : 0);
        glDrawArrays(GL_TRIANGLES, GLint(b.firstVertex), GLsizei(b.vertexCount));
    }
    // A scissor box or a closed depth mask left behind would also limit later clears.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

}  // namespace platform
