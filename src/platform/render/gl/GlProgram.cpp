/*
 * Turns GLSL source into a linked program: compile makes one stage, build joins a vertex and a
 * fragment stage, and the object owns the result until it is replaced or destroyed. Uniform values
 * belong to the program, so use must come before the glUniform calls meant for it.
 */
#include "platform/render/gl/GlProgram.h"

#include <epoxy/gl.h>

#include <vector>

#include "platform/render/gl/GlShaderSources.h"

namespace platform {
namespace {

GLuint compile(GLenum stage, const char* body, bool es, const std::string& defines, std::string& error) {
    // GLSL wants the version line before anything else, and the defines must precede the body that
    // tests them.
    const char* parts[3] = {glsl::header(es), defines.c_str(), body};
    GLuint s = glCreateShader(stage);
    glShaderSource(s, 3, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // At least one zeroed char, so an empty log still reads as a terminated string.
        std::vector<char> log(size_t(std::max(len, 1)));
        glGetShaderInfoLog(s, len, nullptr, log.data());
        error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::build(const char* vertexBody, const char* fragmentBody, bool es, std::string& error,
                      const std::string& defines) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexBody, es, defines, error);
    if (!vs) return false;
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentBody, es, defines, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Attached shaders are just marked for deletion here and go away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(size_t(std::max(len, 1)));
        glGetProgramInfoLog(p, len, nullptr, log.data());
        error = std::string("link: ") + log.data();
        glDeleteProgram(p);
        return false;
    }
    // The old program is dropped once the new one has linked, so a failed rebuild leaves it
    // usable. Locations looked up earlier belong to the old one.
    if (id_) glDeleteProgram(id_);
    id_ = p;
    return true;
}

// Gives -1 for a name that is not an active uniform; glUniform calls ignore that location.
int GlProgram::uniform(const char* name) const { return glGetUniformLocation(id_, name); }

void GlProgram::use() const { glUseProgram(id_); }

}  // namespace platform
