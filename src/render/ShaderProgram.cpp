// Shader compiling and linking (see ShaderProgram.h).
#include "render/ShaderProgram.h"

#include <vector>

namespace render {
namespace {
// Builds a GL program from two sources. Build compiles the vertex and then the fragment stage,
// fixes the attribute locations, links, and drops the shader objects. Each failing step reads the
// GL log into the error text before deleting the object that holds it. A GL context must be
// current for these calls.
std::string Log(GLuint object, bool program) {
    GLint length = 0;
    if (program) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL counts the closing null in the length, so 1 means an empty log.
    if (length <= 1) return "(no message)";
    std::vector<char> text(static_cast<size_t>(length));
    if (program) glGetProgramInfoLog(object, length, nullptr, text.data());
    else glGetShaderInfoLog(object, length, nullptr, text.data());
    return std::string(text.data());
}

GLuint Compile(GLenum kind, const char* source, std::string& error) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = Log(s, false);
        glDeleteShader(s);
        // Zero is never a valid shader name, so Build can test for it.
        return 0;
    }
    return s;
}
}  // namespace

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

bool ShaderProgram::Build(const char* name, const char* vs, const char* fs,
                          std::initializer_list<const char*> attributes, std::string& error) {
    std::string why;
    GLuint v = Compile(GL_VERTEX_SHADER, vs, why);
    if (!v) {
        error = std::string("the ") + name + " vertex shader does not compile: " + why;
        return false;
    }
    GLuint f = Compile(GL_FRAGMENT_SHADER, fs, why);
    if (!f) {
        // The vertex stage has already compiled and would otherwise be left behind.
        glDeleteShader(v);
        error = std::string("the ") + name + " fragment shader does not compile: " + why;
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, v);
    glAttachShader(program_, f);
    GLuint location = 0;
    // Bindings take effect at the next link, so they come before it; the first name gets location
    // 0, the second 1.
    for (const char* a : attributes) glBindAttribLocation(program_, location++, a);
    glLinkProgram(program_);
    // Still attached, the shaders are only flagged here; GL frees them along with the program.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = std::string("the ") + name + " shaders do not link: " + Log(program_, true);
        glDeleteProgram(program_);
        // Zeroed so the destructor does not delete the same name again.
        program_ = 0;
        return false;
    }
    return true;
}

}  // namespace render
