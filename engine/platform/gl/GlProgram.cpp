// Shader compilation with readable errors: which stage failed and the driver's log.
#include "engine/platform/gl/GlProgram.h"

#include <vector>

namespace Engine {

namespace {

// Turns vertex and fragment source into a linked program, or into an error text holding the
// driver's log. Build adapts each source to the context, compiles both stages and links them, and
// replaces id_ only once all of that has succeeded, so a failed build keeps the earlier program. A
// GL context must be current for these calls, including the destructor's when it has a program to
// delete.
std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // GL's length includes the terminating zero; when it reports 0, one zero byte still makes a
    // valid empty string.
    std::vector<char> text(static_cast<size_t>(length > 0 ? length : 1), '\0');
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, text.data());
    }
    return text.data();
}

GLuint Compile(GLenum stage, const std::string& source, std::string& error) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                " shader does not compile: " + InfoLog(shader, false);
        glDeleteShader(shader);
        // GL never names a shader 0, so 0 can stand for failure.
        return 0;
    }
    return shader;
}

}  // namespace

std::string GlProgram::ForCurrentContext(const std::string& source) {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    bool es = version && std::string(version).find("OpenGL ES") != std::string::npos;
    const std::string esLine = "#version 300 es";
    // rfind from position 0 matches only at the very start, so a source that opens with anything
    // else, even a blank line, passes through unchanged.
    if (es || source.rfind(esLine, 0) != 0) return source;
    // Desktop GL 3.3 core reads the same shaders under its own version line; precision
    // statements are accepted there and mean nothing.
    return "#version 330 core" + source.substr(esLine.size());
}

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::Build(const std::string& vertexSource, const std::string& fragmentSource,
                      std::string& error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, ForCurrentContext(vertexSource), error);
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, ForCurrentContext(fragmentSource), error);
    if (!fs) {
        // The vertex stage has already compiled and would leak if left here.
        glDeleteShader(vs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion and go away with the program, so this covers
    // both link outcomes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = "shader program does not link: " + InfoLog(program, true);
        glDeleteProgram(program);
        return false;
    }
    if (id_) glDeleteProgram(id_);
    id_ = program;
    return true;
}

}  // namespace Engine
