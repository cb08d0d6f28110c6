#pragma once
// A linked GLSL program. Uniform locations are looked up once, when a pass
// builds its program, never per draw.
#include <cstdint>
#include <string>

namespace platform {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles both stages with the version header for desktop or ES, then
    // `defines` (lines of "#define NAME VALUE"), then the body; false with
    // the driver's message in `error`.
    bool build(const char* vertexBody, const char* fragmentBody, bool es, std::string& error,
               const std::string& defines = {});
    uint32_t id() const { return id_; }
    int uniform(const char* name) const;
    void use() const;

private:
    uint32_t id_ = 0;
};

}  // namespace platform
