#pragma once
// Building GL shader programs, and the lighting every lit pass of the world shares (sun, fog and the
// shading of a surface), so the water, the meshes and the particles agree.

#include <string>

namespace Engine
{

struct Vector3;

/// GLSL declaring the lighting uniforms, `ApplyFog(color, worldPos)`,
/// `LitSurface(normal, worldPos, vertexColor, tint)`, `FastSin(x)` and the grade's (below); goes after the
/// "#version" line of a fragment shader.
const char* LightingShaderCode();
/// The lighting's and the grade's GLSL for a vertex shader (all of LightingShaderCode but `Graded`).
const char* LightingVertexShaderCode();
/// Sets the lighting uniforms of `program` (in use) for this frame: the sun, the camera, the fog, and the
/// grade's.
void SetLightingUniforms(unsigned program, const Vector3& cameraPos);

/// GLSL declaring `Graded(color)`, the picture's colour grade, which every world shader applies to what it
/// writes, and `GradedWith(color, vignette)` for a vignette worked out elsewhere (part of
/// LightingShaderCode; on its own for fragment shaders without lighting).
const char* GradeShaderCode();
/// GLSL declaring `Vignette(pixel)`, the grade's darkening of the picture's edges at a pixel, and
/// `GradedWith(color, vignette)`, for vertex shaders that grade what changes slowly at their corners
/// (part of GradeShaderCode).
const char* GradeVertexShaderCode();
/// Whether the world's shaders grade what they draw from now on, and the camera's pixel rectangle (x, y,
/// width, height in the bound framebuffer) the vignette is centred on.
void SetPictureGrade(bool on, const int rect[4]);
/// Sets the grade's uniforms of `program` (in use) as SetPictureGrade last said.
void SetGradeUniforms(unsigned program);
/// The first lines of every shader for the GL this build draws with: GLSL 3.30 core on the desktop,
/// GLSL ES 3.00 with its default precisions on the web. Shaders are written for 3.30 and open with
/// "#version 330 core", which LinkShaderProgram swaps for this.
const char* ShaderPrefix();
/// `source` with its leading "#version 330 core" line replaced by ShaderPrefix() (a source without one
/// gets the prefix in front).
std::string WithShaderPrefix(const std::string& source);

/// A vertex shader of one triangle that covers the viewport (drawn with 3 vertices and no buffers), for
/// full-screen passes.
const char* FullScreenTriangleVertexShader();

/// Compiles and links a vertex and a fragment shader (GL context current), each opened by
/// WithShaderPrefix. Returns the program, or 0 with `error` set to the compiler's or linker's log.
unsigned LinkShaderProgram(const std::string& vertex, const std::string& fragment, std::string& error);

} // namespace Engine
