#pragma once
// GLSL pieces for the sun's shadow and the surf along the shore, put in front of the mesh and
// sea shaders of GlShaders.cpp (they need HP_LIGHTING_GLSL's uSunDir and uSunColor first).
// Internal to GlShaders.cpp.

// Receivers of the shadow map: its lookup point, pushed out along the normal by a texel or so
// (uShadowOffset metres) so a lit face does not shadow itself, and the sun's part of the light.
#define HP_SHADE_VERTEX_GLSL                                                                                 \
    "#ifdef SHADOW\n"                                                                                        \
    "uniform mat4 uShadowMatrix;\n"                                                                          \
    "uniform float uShadowOffset;\n"                                                                         \
    "vec3 shadowCoord(vec3 p, vec3 n) { return (uShadowMatrix * vec4(p + n * uShadowOffset, 1.0)).xyz; }\n"  \
    "vec3 sunShare(vec3 n) { return uSunColor * max(dot(n, -uSunDir), 0.0); }\n"                             \
    "#endif\n"                                                                                               \
    "#ifdef SHORE\n"                                                                                         \
    "uniform sampler2D uShore;\n"                                                                            \
    "uniform vec4 uShoreRect; /* x, z of the field's corner; 1 / its size in x and z */\n"                   \
    "out vec3 vShore; /* metres to the shore, the surf's phase in turns, 1 / the band's width now */\n"     \
    "vec3 shoreSurf(vec2 xz, float lift, float t) {\n"                                                                \
    "    float s = textureLod(uShore, (xz - uShoreRect.xy) * uShoreRect.zw, 0.0).r * 32.0;\n"                \
    "    /* The band reaches out on a crest and draws back in a trough; lines of surf roll in. */\n"          \
    "    float width = 4.5 + 2.0 * lift + 1.0 * sin(t * 0.6 + (xz.x + xz.y) * 0.07);\n"                   \
    "    return vec3(s, s * 0.2 + t * 0.3, 1.0 / max(width, 1.0));\n"                                    \
    "}\n"                                                                                                    \
    "#endif\n"

// The surf's share at a sea pixel, 0 past the band: a few multiplies, no division and no sine
// (a triangle wave for the rolling lines), since it runs for every pixel of the sea.
#define HP_SHORE_FRAGMENT_GLSL                                                                               \
    "#ifdef SHORE\n"                                                                                         \
    "in vec3 vShore;\n"                                                                                      \
    "float surf() {\n"                                                                                       \
    "    float band = clamp(1.0 - vShore.x * vShore.z, 0.0, 1.0);\n"                                         \
    "    float roll = abs(fract(vShore.y) - 0.5) * 0.8;\n"                                                   \
    "    return band * (0.25 + 0.45 * band + roll);\n"                                                        \
    "}\n"                                                                                                    \
    "#endif\n"
