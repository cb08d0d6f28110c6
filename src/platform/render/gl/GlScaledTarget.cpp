/*
 * Lets the scene be drawn into an offscreen buffer of another size and then stretched over the
 * window. After init(), a frame calls prepare() with the window size, bind() before drawing and
 * present() once the scene is done. The buffers are kept between frames and remade only when the
 * rounded size changes.
 */
#include "platform/render/gl/GlScaledTarget.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/render/gl/GlShaderSources.h"

namespace platform {

GlScaledTarget::~GlScaledTarget() {
    release();
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool GlScaledTarget::init(bool es, std::string& error) {
    if (!program_.build(glsl::kStretchVertex, glsl::kStretchFragment, es, error)) return false;
    pictureLoc_ = program_.uniform("u_picture");
    // Stays empty, as the vertex shader works from gl_VertexID, but a core profile refuses to draw
    // with no vertex array bound.
    glGenVertexArrays(1, &vao_);
    return true;
}

void GlScaledTarget::release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteTextures(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    // Zeroed names make a second release() harmless and tell prepare() to build anew.
    framebuffer_ = color_ = depth_ = 0;
    width_ = height_ = 0;
}

// A remake leaves framebuffer 0 bound, so bind() has to come after this. A failure leaves no
// buffers, so the next call tries again.
bool GlScaledTarget::prepare(int screenWidth, int screenHeight, float scale) {
    const int w = std::max(1, int(std::lround(float(screenWidth) * scale)));
    const int h = std::max(1, int(std::lround(float(screenHeight) * scale)));
    if (framebuffer_ && w == width_ && h == height_) return true;
    release();
    glGenFramebuffers(1, &framebuffer_);
    glGenTextures(1, &color_);
    glGenRenderbuffers(1, &depth_);
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
        release();
        return false;
    }
    width_ = w;
    height_ = h;
    // The true ratio after rounding, not the requested scale: 1366 at 0.75 becomes 1025, a ratio
    // of about 0.7504.
    sx_ = float(w) / float(std::max(screenWidth, 1));
    sy_ = float(h) / float(std::max(screenHeight, 1));
    return true;
}

void GlScaledTarget::bind() const { glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_); }

// Depth writes, depth test and culling are switched back on at the end; blending and scissor stay
// off.
void GlScaledTarget::present(int screenWidth, int screenHeight) const {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screenWidth, screenHeight);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    program_.use();
    glUniform1i(pictureLoc_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, color_);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
}

}  // namespace platform
