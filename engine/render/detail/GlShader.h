#pragma once
// Building GL shader programs, and the lighting every lit pass of the world shares (sun, fog and the
// shading of a surface), so the water, the meshes and the particles agree.

#include <string>

namespace Engine
{

struct Vector3;

/// GLSL declaring the lighting uniforms and `ApplyFog(color, worldPos)` and
/// `LitSurface(normal, worldPos, vertexColor, tint)`; goes after the "#version" line of a fragment shader.
const char* LightingShaderCode();
/// Sets the lighting uniforms of `program` (in use) for this frame: the sun, the camera, the fog.
void SetLightingUniforms(unsigned program, const Vector3& cameraPos);

/// A vertex shader of one triangle that covers the viewport (drawn with 3 vertices and no buffers), for
/// full-screen passes.
const char* FullScreenTriangleVertexShader();

/// Compiles and links a vertex and a fragment shader (GL context current). Returns the program, or 0
/// with `error` set to the compiler's or linker's log.
unsigned LinkShaderProgram(const std::string& vertex, const std::string& fragment, std::string& error);

} // namespace Engine
