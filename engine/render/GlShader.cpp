#include "engine/render/GlShader.h"

#include <glad/gl.h>

namespace Engine
{
namespace
{
unsigned Compile(GLenum type, const std::string& source, std::string& error)
{
    const unsigned shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok)
    {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string("shader does not compile: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
} // namespace

unsigned LinkShaderProgram(const std::string& vertex, const std::string& fragment, std::string& error)
{
    const unsigned vs = Compile(GL_VERTEX_SHADER, vertex, error);
    if (!vs)
    {
        return 0;
    }
    const unsigned fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
    if (!fs)
    {
        glDeleteShader(vs);
        return 0;
    }
    const unsigned program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok)
    {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        error = std::string("shader does not link: ") + log;
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

} // namespace Engine
