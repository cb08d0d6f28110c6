/*
 * Keeps GL copies of meshes, textures and render targets in step with their CPU objects. Each
 * object carries a GpuSlot holding its GL names, the context they belong to and the version last
 * uploaded; meshes and ordinary textures are uploaded when either no longer matches, render
 * targets are made when bound. collectGarbage() deletes the names queued in GpuGarbage. For
 * instanced drawing, uploadInstances() goes first, then bindMesh() and pointInstances() in that
 * order for each batch.
 */
#include "platform/render/gl/GlResources.h"

#include <epoxy/gl.h>

#include "platform/core/Log.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureMips.h"

namespace platform {
namespace {

// Must match the locations of a_model0 to a_model3 in the mesh and depth vertex shaders.
constexpr GLuint kInstanceAttr = 3;  // four vec4 columns: 3..6

const void* offsetPtr(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace

// Needs a current GL context. A single white texel stands in for a missing texture: a shader that
// multiplies by it keeps its colour unchanged.
GlResources::GlResources() : context_(GpuGarbage::beginContext()) {
    glGenBuffers(1, &instanceBuffer_);
    const uint8_t px[4] = {255, 255, 255, 255};
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenTextures(1, &whiteCube_);
    glBindTexture(GL_TEXTURE_CUBE_MAP, whiteCube_);
    for (int f = 0; f < 6; ++f) {
        glTexImage2D(GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + f), 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    }
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

// The same context must still be current, since GL deletes act on whichever one is.
GlResources::~GlResources() {
    collectGarbage();
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteTextures(1, &white_);
    glDeleteTextures(1, &whiteCube_);
}

// What the names mean depends on the kind: vertex array, vertex buffer and index buffer; a single
// texture; or framebuffer and depth renderbuffer. GL ignores a zero name in these deletes.
void GlResources::collectGarbage() {
    for (const GpuGarbage::Entry& e : GpuGarbage::take()) {
        switch (e.kind) {
            case GpuSlot::Buffers: {
                if (e.names[0]) glDeleteVertexArrays(1, &e.names[0]);
                GLuint b[2] = {e.names[1], e.names[2]};
                glDeleteBuffers(2, b);
                break;
            }
            case GpuSlot::Texture:
                glDeleteTextures(1, &e.names[0]);
                break;
            case GpuSlot::Framebuffer:
                glDeleteFramebuffers(1, &e.names[0]);
                glDeleteRenderbuffers(1, &e.names[1]);
                break;
        }
    }
}

void GlResources::upload(const Mesh& m) {
    GpuSlot& s = m.gpu;
    if (!s.validIn(context_)) {
        s.release();
        glGenVertexArrays(1, &s.names[0]);
        glGenBuffers(2, &s.names[1]);
        s.context = context_;
        // Bound before the index buffer and the attributes because it is the vertex array that
        // records them.
        glBindVertexArray(s.names[0]);
        glBindBuffer(GL_ARRAY_BUFFER, s.names[1]);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.names[2]);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), offsetPtr(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), offsetPtr(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), offsetPtr(offsetof(Vertex, uv)));
        // Divisor 1 advances the matrix columns once per instance, not per vertex. No pointer is
        // set here, so pointInstances() has to run before a draw.
        for (GLuint i = 0; i < 4; ++i) {
            glEnableVertexAttribArray(kInstanceAttr + i);
            glVertexAttribDivisor(kInstanceAttr + i, 1);
        }
    } else {
        glBindVertexArray(s.names[0]);
        // The vertex array brings back the index buffer but not GL_ARRAY_BUFFER; without this line
        // the vertices would go into whichever buffer was bound last.
        glBindBuffer(GL_ARRAY_BUFFER, s.names[1]);
    }
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m.vertices().size() * sizeof(Vertex)), m.vertices().data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(m.indices().size() * sizeof(uint32_t)), m.indices().data(), GL_STATIC_DRAW);
    s.uploadedVersion = m.version();
}

void GlResources::bindMesh(const Mesh& m) {
    if (!m.gpu.validIn(context_) || m.gpu.uploadedVersion != m.version()) {
        upload(m);
        return;
    }
    glBindVertexArray(m.gpu.names[0]);
}

void GlResources::uploadInstances(const std::vector<Mat4>& models) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const size_t bytes = models.size() * sizeof(Mat4);
    if (bytes > instanceCapacity_) {
        // Capacity at least doubles: with 64-byte matrices, going from 100 to 101 instances raises
        // 6400 bytes to 12800, which then lasts up to 200.
        instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    } else {
        // Orphan the old storage so the driver need not wait for last frame's draws.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    }
    // The buffer keeps its name when its storage is replaced, so vertex arrays already pointing at
    // it stay usable.
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), models.data());
}

// Each pointer call records the bound buffer in the bound vertex array, so the mesh must be bound
// already. Moving the pointers does the work of a base instance, which GL 3.3 and ES 3.0 draws
// lack.
void GlResources::pointInstances(uint32_t first) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const size_t base = size_t(first) * sizeof(Mat4);
    for (GLuint i = 0; i < 4; ++i) {
        // For first = 10 the base is 640 bytes, and the columns start at 640, 656, 672 and 688.
        glVertexAttribPointer(kInstanceAttr + i, 4, GL_FLOAT, GL_FALSE, sizeof(Mat4), offsetPtr(base + i * sizeof(Vec4)));
    }
}

// Filter, wrap and mipmap settings are read only here, so a change to them reaches GL with the
// next upload. The texture stays bound on the active unit.
void GlResources::upload(const Texture& t) {
    GpuSlot& s = t.gpu;
    if (!s.validIn(context_)) {
        s.release();
        glGenTextures(1, &s.names[0]);
        s.context = context_;
    }
    const bool cube = t.kind() == Texture::Kind::Cube;
    const GLenum target = cube ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D;
    glBindTexture(target, s.names[0]);
    // Rows are tightly packed; under GL's default alignment of 4, a 3-texel R8 row would be read
    // as 4 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool r8 = t.format() == Texture::Format::R8;
    const GLint internal = r8 ? GL_R8 : GL_RGBA8;
    const GLenum format = r8 ? GL_RED : GL_RGBA;
    if (cube) {
        for (int f = 0; f < 6; ++f) {
            glTexImage2D(GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + f), 0, internal, t.width(), t.height(), 0, format,
                         GL_UNSIGNED_BYTE, t.pixels(f).data());
        }
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, internal, t.width(), t.height(), 0, format, GL_UNSIGNED_BYTE, t.pixels().data());
    }
    // mipChain() gets a pointer without a length, so the size is checked first: a 4x4 RGBA texture
    // needs 64 bytes. Cube maps get no mips.
    const bool mips = t.mipmaps && !cube &&
                      t.pixels().size() >= size_t(t.width()) * size_t(t.height()) * size_t(t.channels());
    if (mips) {
        // Made here, not by glGenerateMipmap: see TextureMips.h.
        const std::vector<MipLevel> levels = mipChain(t.pixels().data(), t.width(), t.height(), t.channels());
        for (size_t i = 0; i < levels.size(); ++i) {
            glTexImage2D(GL_TEXTURE_2D, GLint(i + 1), internal, levels[i].width, levels[i].height, 0, format,
                         GL_UNSIGNED_BYTE, levels[i].pixels.data());
        }
        // The chain leaves out the base image, so three entries fill levels 1 to 3 and the last
        // level is 3.
        glTexParameteri(target, GL_TEXTURE_MAX_LEVEL, GLint(levels.size()));
    } else {
        // Shuts out smaller levels left by an earlier upload with mipmaps.
        glTexParameteri(target, GL_TEXTURE_MAX_LEVEL, 0);
    }
    const bool nearest = t.filter == Texture::Filter::Nearest;
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER,
                    mips ? (nearest ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR) : (nearest ? GL_NEAREST : GL_LINEAR));
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, nearest ? GL_NEAREST : GL_LINEAR);
    const GLint wrap = t.wrap == Texture::Wrap::Repeat && !cube ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(target, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, wrap);
    if (cube) glTexParameteri(target, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
    s.uploadedVersion = t.version();
}

// A lookup may upload and so change the texture bound on the active unit; get the name before
// relying on a binding.
uint32_t GlResources::texture(const Texture* t) {
    if (!t) return white_;
    if (t->gpuOnly) return t->gpu.validIn(context_) ? t->gpu.names[0] : white_;
    if (!t->gpu.validIn(context_) || t->gpu.uploadedVersion != t->version()) upload(*t);
    return t->gpu.names[0];
}

bool GlResources::bindTarget(const RenderTexture* rt) {
    if (!rt) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return true;
    }
    GpuSlot& fb = rt->gpu;
    const Texture& color = *rt->colorTexture();
    // This test must come before the next: after a rejection the colour texture can still be
    // valid, and binding name 0 would send the drawing to the screen.
    if (fb.validIn(context_) && fb.names[0] == 0) return false;  // rejected before; said so once
    if (fb.validIn(context_) && color.gpu.validIn(context_)) {
        glBindFramebuffer(GL_FRAMEBUFFER, fb.names[0]);
        return true;
    }
    // The framebuffer is attached to one particular colour texture, so when either is lost both
    // are remade.
    fb.release();
    color.gpu.release();
    glGenTextures(1, &color.gpu.names[0]);
    color.gpu.context = context_;
    color.gpu.uploadedVersion = color.version();
    glBindTexture(GL_TEXTURE_2D, color.gpu.names[0]);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rt->width(), rt->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    glGenFramebuffers(1, &fb.names[0]);
    glGenRenderbuffers(1, &fb.names[1]);
    fb.context = context_;
    glBindRenderbuffer(GL_RENDERBUFFER, fb.names[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, rt->width(), rt->height());
    glBindFramebuffer(GL_FRAMEBUFFER, fb.names[0]);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color.gpu.names[0], 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, fb.names[1]);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Debug::LogError("Render texture " + std::to_string(rt->width()) + "x" + std::to_string(rt->height()) +
                        " rejected by the GL driver; the camera drawing into it is skipped");
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        fb.release();
        fb.context = context_;  // remembered as rejected until the target changes size
        return false;
    }
    return true;
}

}  // namespace platform
