#pragma once
// A compiled and linked GL program. Sources are written to the common subset of GLSL 3.30
// and GLSL ES 3.00: the version line is added here.

#include <epoxy/gl.h>

#include <string>

namespace kerbside {

class GlShader {
public:
    GlShader() = default;
    ~GlShader();
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;

    // Returns false, with the compiler's log, when the program does not build.
    bool build(const char* name, const std::string& vertex, const std::string& fragment);
    GLuint id() const { return program_; }
    GLint uniform(const char* name) const { return glGetUniformLocation(program_, name); }

private:
    GLuint program_ = 0;
};

} // namespace kerbside
