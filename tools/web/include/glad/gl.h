#pragma once
// The web build's stand-in for the desktop's GL loader header: WebGL 2 is OpenGL ES 3.0, whose
// functions emscripten links directly, so there is nothing to load.

#include <GLES3/gl3.h>
