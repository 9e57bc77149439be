#pragma once
// Building GL shader programs; shared by the world renderer and the canvas pass.

#include <string>

namespace Engine
{

/// Compiles and links a vertex and a fragment shader (GL context current). Returns the program, or 0
/// with `error` set to the compiler's or linker's log.
unsigned LinkShaderProgram(const std::string& vertex, const std::string& fragment, std::string& error);

} // namespace Engine
