// A GL ES 2 shader program made from "#version 100" vertex and fragment sources, with its
// attributes bound to fixed locations in the order given.
#pragma once

#include <initializer_list>
#include <string>

#include "render/Gl.h"

namespace render {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ShaderProgram(const ShaderProgram&) = delete;
    ~ShaderProgram();

    // False with the compiler's or linker's message in `error`.
    bool Build(const char* name, const char* vertexSource, const char* fragmentSource,
               std::initializer_list<const char*> attributes, std::string& error);
    GLuint id() const { return program_; }
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

private:
    GLuint program_ = 0;
};

}  // namespace render
