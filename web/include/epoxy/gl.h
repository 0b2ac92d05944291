#pragma once
// The web build's stand-in for libepoxy: WebGL 2 is OpenGL ES 3.0, whose functions emscripten
// links directly. The renderer uses only the ES 3.0 subset; the one desktop-only name is mapped.
#include <GLES3/gl3.h>

#define glClearDepth glClearDepthf
