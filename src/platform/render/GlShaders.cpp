#include "platform/render/GlShaders.h"

namespace hp::glsl {

namespace {
#define HP_LIGHTING_GLSL                                                                                     \
    "uniform vec3 uAmbient;\n"                                                                               \
    "uniform vec3 uSunDir;\n"                                                                                \
    "uniform vec3 uSunColor;\n"                                                                              \
    "uniform vec4 uPointPosRange[4];\n"                                                                      \
    "uniform vec3 uPointColor[4];\n"                                                                         \
    "uniform int uPointCount;\n"                                                                             \
    "vec3 lighting(vec3 p, vec3 n) {\n"                                                                      \
    "    vec3 l = uAmbient + uSunColor * max(dot(n, -uSunDir), 0.0);\n"                                      \
    "    for (int i = 0; i < 4; ++i) {\n"                                                                    \
    "        if (i >= uPointCount) break;\n"                                                                 \
    "        vec3 d = uPointPosRange[i].xyz - p;\n"                                                          \
    "        float dist = length(d);\n"                                                                      \
    "        float fade = clamp(1.0 - dist / uPointPosRange[i].w, 0.0, 1.0);\n"                              \
    "        l += uPointColor[i] * max(dot(n, d / max(dist, 1e-4)), 0.0) * fade * fade;\n"                   \
    "    }\n"                                                                                                \
    "    return l;\n"                                                                                        \
    "}\n"
} // namespace

// Lighting is worked out per vertex: the software rasteriser on headless machines spends its time
// per pixel, and the game's shapes are simple enough not to show the difference. Each object's
// placement and colour come per instance, so one call draws every object sharing a mesh.
const char* const kMeshVertex = HP_LIGHTING_GLSL R"GLSL(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 iModel;
layout(location = 7) in mat3 iNormalMatrix;
layout(location = 10) in vec4 iColor;
layout(location = 11) in vec4 aColor;
uniform mat4 uViewProj;
out vec3 vLight;
out vec2 vUv;
flat out vec4 vColor;
void main() {
    vec4 w = iModel * vec4(aPos, 1.0);
    // The vertex colour rides on the light, which is interpolated anyway: no extra varying.
#ifdef LIT
    vLight = aColor.rgb * lighting(w.xyz, normalize(iNormalMatrix * aNormal));
#else
    vLight = aColor.rgb;
#endif
    vUv = aUv;
    vColor = iColor;
    gl_Position = uViewProj * w;
}
)GLSL";

const char* const kMeshFragment = R"GLSL(
in vec3 vLight;
in vec2 vUv;
flat in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
#ifdef TEXTURED
    // Mesh uvs have v = 0 at the bottom; textures are stored top row first.
    vec4 c = vColor * texture(uTex, vec2(vUv.x, 1.0 - vUv.y));
#else
    vec4 c = vColor; // a plain colour: no texture fetch, which the software rasteriser pays per pixel
#endif
    fragColor = vec4(c.rgb * vLight, c.a);
}
)GLSL";

// The wave sum of water/WaveSet.h, with its partial derivatives for the normal.
const char* const kOceanVertex = HP_LIGHTING_GLSL R"GLSL(
layout(location = 0) in vec3 aPos;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform vec4 uWaveA[12];
uniform vec4 uWaveB[12];
uniform int uWaveCount;
uniform float uTime;
uniform vec4 uColor;
uniform vec4 uHorizonColor;
uniform vec3 uCameraPos;
out vec4 vColor;
void main() {
    vec4 rest = uModel * vec4(aPos, 1.0);
    vec2 xz = rest.xz;
    vec3 d = vec3(0.0);
    vec3 dx = vec3(1.0, 0.0, 0.0); // surface tangent along rest x
    vec3 dz = vec3(0.0, 0.0, 1.0); // and along rest z
    for (int i = 0; i < 12; ++i) {
        if (i >= uWaveCount) break;
        vec4 a = uWaveA[i];
        vec4 b = uWaveB[i];
        float k = 6.28318530718 / a.w;
        float w = sqrt(9.81 * k);
        float f = k * dot(a.xy, xz) - w * uTime + b.y;
        float c = cos(f);
        float s = sin(f);
        float q = b.x * a.z;
        d += vec3(q * a.x * c, a.z * s, q * a.y * c);
        float ka = k * a.z;
        dx += vec3(-b.x * ka * a.x * a.x * s, ka * a.x * c, -b.x * ka * a.x * a.y * s);
        dz += vec3(-b.x * ka * a.x * a.y * s, ka * a.y * c, -b.x * ka * a.y * a.y * s);
    }
    vec3 p = vec3(xz.x + d.x, rest.y + d.y, xz.y + d.z);
    vec3 n = normalize(cross(dz, dx));
    vec3 v = normalize(uCameraPos - p);
    // Grazing views show more of the far sea's colour, as a reflection would.
    float g = 1.0 - max(dot(n, v), 0.0);
    float fresnel = g * g * g * g;
    vec3 base = mix(uColor.rgb * lighting(p, n), uHorizonColor.rgb, fresnel);
    float highlight = max(dot(n, normalize(v - uSunDir)), 0.0);
    for (int i = 0; i < 6; ++i) highlight *= highlight; // to the 64th power, without pow()
    vColor = vec4(base + uSunColor * highlight * 0.5, uColor.a);
    gl_Position = uViewProj * vec4(p, 1.0);
}
)GLSL";

const char* const kOceanFragment = R"GLSL(
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)GLSL";

// Drawn after the opaque things at the far plane, so only the pixels they leave are shaded. The
// ray direction is affine in screen space, so the vertices can work it out.
const char* const kSkyVertex = R"GLSL(
uniform mat4 uInvViewProj;
out vec3 vDir;
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    vec4 nearP = uInvViewProj * vec4(p, -1.0, 1.0);
    vec4 farP = uInvViewProj * vec4(p, 1.0, 1.0);
    vDir = farP.xyz / farP.w - nearP.xyz / nearP.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)GLSL";

const char* const kSkyFragment = R"GLSL(
in vec3 vDir;
uniform vec4 uZenith;
uniform vec4 uHorizon;
out vec4 fragColor;
void main() {
    fragColor = mix(uHorizon, uZenith, sqrt(clamp(normalize(vDir).y, 0.0, 1.0)));
}
)GLSL";

const char* const kParticleVertex = R"GLSL(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec4 uColor;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor * uColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)GLSL";

const char* const kParticleFragment = R"GLSL(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform float uRibbon; // 1 for a strip: soft across only, with foam along it
out vec4 fragColor;
void main() {
#ifdef TEXTURED
    fragColor = vColor * texture(uTex, vUv);
#else
    // Soft round sprites worked out here rather than fetched: cheaper on a software rasteriser.
    vec2 q = vUv * 2.0 - 1.0;
    float r2 = mix(dot(q, q), q.x * q.x, uRibbon);
    float a = clamp(1.0 - r2, 0.0, 1.0);
    a *= a;
    float foam = 0.62 + 0.38 * sin(vUv.y * 2.1 + q.x * 4.0) * sin(vUv.y * 0.9 - q.x * 6.5 + 1.3);
    a *= mix(1.0, foam, uRibbon);
    fragColor = vec4(vColor.rgb, vColor.a * a);
#endif
}
)GLSL";

const char* const kDiscMaskVertex = R"GLSL(
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    gl_Position = vec4(p, 1.0, 1.0);
}
)GLSL";

const char* const kDiscMaskFragment = R"GLSL(
uniform vec3 uDisc; // centre x, y and radius in window pixels
uniform vec4 uColor;
out vec4 fragColor;
void main() {
    if (distance(gl_FragCoord.xy, uDisc.xy) > uDisc.z) discard;
    fragColor = uColor;
}
)GLSL";

const char* const kCanvasVertex = R"GLSL(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)GLSL";

const char* const kCanvasFragment = R"GLSL(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
#ifdef TEXTURED
    fragColor = vColor * texture(uTex, vUv);
#else
    fragColor = vColor; // plain quads skip the texture fetch
#endif
}
)GLSL";

#undef HP_LIGHTING_GLSL

} // namespace hp::glsl
