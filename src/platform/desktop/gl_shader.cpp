/*
 * Builds one GL program from a vertex and a fragment source and owns it until the object is
 * destroyed. build() puts the shared header before each source, compiles both stages, then links
 * them. A failure at either step is logged under the given name and makes build() return false.
 */
#include "platform/desktop/gl_shader.h"

#include "platform/log/log.h"

#include <vector>

namespace kerbside {

namespace {

GLuint compile(const char* name, GLenum kind, const std::string& body) {
    std::string src = "#version 330 core\nprecision highp float;\n" + body;
    GLuint s = glCreateShader(kind);
    const char* p = src.c_str();
    glShaderSource(s, 1, &p, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // The reported length counts the closing zero and may be 0, so at least one zeroed byte is
        // kept for the message.
        std::vector<char> log(static_cast<size_t>(std::max(len, 1)));
        glGetShaderInfoLog(s, len, nullptr, log.data());
        logging::error(std::string("shader ") + name + " does not compile: " + log.data());
        glDeleteShader(s);
        return 0;
    }
    return s;
}

} // namespace

GlShader::~GlShader() {
    if (program_) glDeleteProgram(program_);
}

bool GlShader::build(const char* name, const std::string& vertex, const std::string& fragment) {
    GLuint vs = compile(name, GL_VERTEX_SHADER, vertex);
    GLuint fs = compile(name, GL_FRAGMENT_SHADER, fragment);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // Deleting an attached shader only marks it: GL frees it together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program_, sizeof log, nullptr, log);
        logging::error(std::string("shader ") + name + " does not link: " + log);
        glDeleteProgram(program_);
        program_ = 0;
        return false;
    }
    return true;
}

} // namespace kerbside
