// A linked GL shader program from vertex and fragment source, with uniform look-ups.
#pragma once

#include <string>

#include "engine/platform/gl/GlHeaders.h"

namespace Engine {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Shaders are written for GL ES 3.0; on a desktop GL context the version line is swapped.
    static std::string ForCurrentContext(const std::string& source);

    // Compiles and links; false with the compiler's log in error.
    bool Build(const std::string& vertexSource, const std::string& fragmentSource,
               std::string& error);
    void Use() const { glUseProgram(id_); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }
    GLuint Id() const { return id_; }

private:
    GLuint id_ = 0;
};

}  // namespace Engine
