#pragma once
// The first lines of every shader: GLSL 3.30 core on the desktop, GLSL ES 3.00 in the browser
// (WebGL 2). The shader bodies are written in the subset both read.

namespace hp::glsl {

#ifdef __EMSCRIPTEN__
inline constexpr const char* kVersionPrelude =
    "#version 300 es\n"
    "precision highp float;\n"
    "precision highp int;\n"
    "precision mediump sampler2D;\n";
#else
inline constexpr const char* kVersionPrelude = "#version 330 core\n";
#endif

} // namespace hp::glsl
