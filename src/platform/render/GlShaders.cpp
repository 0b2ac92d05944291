/*
 * Holds the shader bodies as string constants without a version line, so the version and the
 * variant's defines have to be put in front before compiling. Adjacent literals join at compile
 * time, which is how the shared lighting and fog functions land ahead of the mesh and ocean vertex
 * bodies. Those vertex stages work out light and fog and pass them on as varyings, which the
 * fragment stages combine with textures, foam and shadow. The defines decide which varyings exist,
 * so both stages of a program must be built with the same set.
 */
#include "platform/render/GlShaders.h"

#include "platform/render/ShadeGlsl.h"

namespace hp::glsl {

namespace {
// lighting() sums the ambient term, the sun and the point lights, counting only surfaces that face
// each light; n must be unit length. uSunDir is the way the light travels, hence the minus sign. A
// point light fades with the square of its remaining range: with range 10, a point 5 m away gets
// 0.5 * 0.5 = 0.25 of the colour, and beyond 10 m nothing. The range is a divisor and must not be
// 0, while the 1e-4 keeps the direction finite at the light itself. The 4 here has to agree with
// kMaxPointLights.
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

// Distance fog toward the sky's horizon colour, worked out per vertex (a = density per metre,
// 0 for cameras without a sky); and highlights (glints, the sun's glow) added through a tone
// curve, h / (1 + h) of what headroom is left, so they roll off to white instead of clipping
// while the authored colours under them stay as they are.
#define HP_FOG_GLSL                                                                                          \
    "uniform vec3 uCameraPos;\n"                                                                             \
    "uniform vec4 uFog;\n"                                                                                   \
    "float fogAmount(vec3 p) { return 1.0 - exp(-uFog.a * length(p - uCameraPos)); }\n"                      \
    "vec3 addHighlight(vec3 c, vec3 h) {\n"                                                                  \
    "    c = clamp(c, 0.0, 1.0);\n"                                                                           \
    "    return c + (1.0 - c) * h / (1.0 + h);\n"                                                             \
    "}\n"
} // namespace

// Lighting is worked out per vertex: the software rasteriser on headless machines spends its time
// per pixel, and the game's shapes are simple enough not to show the difference. Each object's
// placement and colour come per instance, so one call draws every object sharing a mesh.
const char* const kMeshVertex = HP_LIGHTING_GLSL HP_FOG_GLSL HP_SHADE_VERTEX_GLSL R"GLSL(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 iModel;
layout(location = 7) in mat3 iNormalMatrix;
layout(location = 10) in vec4 iColor;
layout(location = 11) in vec4 aColor;
uniform mat4 uViewProj;
out vec3 vLight;
#ifdef TEXTURED
out vec2 vUv;
#endif
#if defined(TEXTURED) || defined(DETAIL)
out vec3 vFog; // the fog's colour times its share, added after the texture
#endif
#ifdef DETAIL
uniform float uDetailScale; // detail tiles per metre
out vec2 vDetailUv;
#endif
flat out vec4 vColor;
#ifdef SHADOW
out vec3 vShadow; // where the shadow map is looked up
out vec3 vSun;    // the sun's share of vLight, which a shadow takes away
#endif
void main() {
    vec4 w = iModel * vec4(aPos, 1.0);
    float fog = fogAmount(w.xyz);
#ifdef LIT
    vec3 wn = normalize(iNormalMatrix * aNormal);
    vec3 light = aColor.rgb * lighting(w.xyz, wn);
#ifdef SHADOW
    vShadow = shadowCoord(w.xyz, wn);
    vSun = aColor.rgb * sunShare(wn) * (1.0 - fog);
#endif
#else
    vec3 light = aColor.rgb;
#endif
#ifdef DETAIL
    // Tiled over the object's own surface in metres, so it stays put on a moving hull: the plane
    // facing the normal's largest axis, chosen per vertex (the meshes' faces are flat).
    vec3 size = vec3(length(iModel[0].xyz), length(iModel[1].xyz), length(iModel[2].xyz));
    vec3 q = aPos * size * uDetailScale;
    vec3 n = abs(aNormal / size);
    vDetailUv = n.y >= max(n.x, n.z) ? q.xz : (n.x >= n.z ? q.zy : q.xy);
#endif
#ifdef TEXTURED
    // The vertex colour rides on the light, which is interpolated anyway: no extra varying.
    vLight = light * (1.0 - fog);
    vFog = uFog.rgb * fog;
    vUv = aUv;
#elif defined(DETAIL)
    vLight = iColor.rgb * light * (1.0 - fog);
    vFog = uFog.rgb * fog;
#ifdef SHADOW
    vSun *= iColor.rgb;
#endif
#else
    // A plain colour is flat over the object, so the whole shade, fog and all, is per vertex.
    vLight = mix(iColor.rgb * light, uFog.rgb, fog);
#ifdef SHADOW
    vSun *= iColor.rgb;
#endif
#endif
    vColor = iColor;
    gl_Position = uViewProj * w;
}
)GLSL";

// Combines what kMeshVertex worked out. The shadow lookup gives 1 in full sun and 0 in full
// shadow, and only the sun's part is subtracted, so ambient and point light stay: with vLight 0.9,
// vSun 0.5 and a lookup of 0.25 the result is 0.9 - 0.5 * 0.75 = 0.525. That works because vSun
// carries the same fog and colour factors as vLight. Without TEXTURED the instance colour is
// already in vLight, so vColor supplies only alpha; multiplying by its rgb again would tint twice.
// vFog is added last so that neither texture nor detail darkens the fog.
const char* const kMeshFragment = R"GLSL(
in vec3 vLight;
#ifdef TEXTURED
in vec2 vUv;
#endif
#if defined(TEXTURED) || defined(DETAIL)
in vec3 vFog;
#endif
#ifdef DETAIL
in vec2 vDetailUv;
uniform sampler2D uDetail;
#endif
flat in vec4 vColor;
uniform sampler2D uTex;
#ifdef SHADOW
in vec3 vShadow;
in vec3 vSun;
uniform highp sampler2DShadow uShadowMap;
#endif
out vec4 fragColor;
void main() {
#ifdef SHADOW
    vec3 light = vLight - vSun * (1.0 - texture(uShadowMap, vShadow));
#else
    vec3 light = vLight;
#endif
#ifdef DETAIL
    // Mid grey leaves the colour as it is.
    float detail = 2.0 * texture(uDetail, vDetailUv).r;
#else
    float detail = 1.0;
#endif
#ifdef TEXTURED
    // Mesh uvs have v = 0 at the bottom; textures are stored top row first.
    vec4 c = vColor * texture(uTex, vec2(vUv.x, 1.0 - vUv.y));
    fragColor = vec4(c.rgb * light * detail + vFog, c.a);
#elif defined(DETAIL)
    fragColor = vec4(light * detail + vFog, vColor.a);
#else
    fragColor = vec4(light, vColor.a); // a plain colour: no texture fetch, which the software rasteriser pays per pixel
#endif
}
)GLSL";

// The wave sum of water/WaveSet.h, with its partial derivatives for the normal. Everything is
// worked out per vertex: the grid is finest near the eye, and water covers half the frame, where
// the software rasteriser would pay for every per-pixel term. HULLS is the variant for the rings
// round the hulls, with their foam and shadow worked out per pixel.
const char* const kOceanVertex = HP_LIGHTING_GLSL HP_FOG_GLSL HP_SHADE_VERTEX_GLSL R"GLSL(
layout(location = 0) in vec3 aPos;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform vec4 uWaveA[12];
uniform vec4 uWaveB[12];
uniform int uWaveCount;
uniform float uTime;
uniform vec4 uColor;
uniform vec4 uHorizonColor;
uniform vec4 uSkyZenith;
uniform vec4 uSkyHorizon;
uniform vec4 uHulls[8]; // x, z, half length, half beam of each floating hull
uniform vec2 uHullHeading[8]; // its bow direction in x, z
uniform int uHullCount;
out vec4 vColor; // a: what the fog leaves of the surface
#ifdef HULLS
out vec4 vHull; // the nearest hull's outline and its shadow's, in hull-sized units
#endif
invariant gl_Position; // the two variants meet along a ring of shared vertices
void main() {
    vec4 rest = uModel * vec4(aPos, 1.0);
    vec2 xz = rest.xz;
    vec3 d = vec3(0.0);
    vec3 dx = vec3(1.0, 0.0, 0.0); // surface tangent along rest x
    vec3 dz = vec3(0.0, 0.0, 1.0); // and along rest z
    float amplitude = 0.0;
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
        amplitude += a.z;
    }
    vec3 p = vec3(xz.x + d.x, rest.y + d.y, xz.y + d.z);
    vec3 n = normalize(cross(dz, dx));
    vec3 v = normalize(uCameraPos - p);
    float g = 1.0 - max(dot(n, v), 0.0);
    float fresnel = 0.04 + 0.96 * g * g * g * g * g; // Schlick, water's 4% head-on
    // The sky the surface mirrors, lifted toward the far sea's colour so the horizon stays a line.
    vec3 r = reflect(-v, n);
    vec3 sky = mix(uSkyHorizon.rgb, uSkyZenith.rgb, sqrt(clamp(r.y, 0.0, 1.0)));
    vec3 reflection = mix(uHorizonColor.rgb, sky, 0.6);
    vec3 base = mix(uColor.rgb * lighting(p, n), reflection, fresnel);

    // Foam where the crests bunch up (the surface's area shrinks under the sideways motion, which
    // only a rough sea does) and over the tops of a high swell.
    float squeeze = dx.x * dz.z - dx.z * dz.x;
    float foam = clamp((0.8 - squeeze) * 3.0, 0.0, 1.0);
    foam = max(foam, smoothstep(0.45, 0.85, d.y / max(amplitude, 1e-3)) * smoothstep(0.8, 2.0, amplitude) * 0.5);
    vec3 foamColor = vec3(0.9, 0.95, 0.97) * lighting(p, vec3(0.0, 1.0, 0.0));
    base = mix(base, foamColor, foam * 0.85);

    // The nearest hull, in its own axes scaled to its half length and beam: affine in the
    // position, so the fragments get it exactly and draw the foam ring and shadow sharp.
#ifdef HULLS
    vHull = vec4(8.0);
    float nearest = 1e9;
    vec3 toSun = -uSunDir / max(-uSunDir.y, 0.25); // toward the sun per metre of height
    for (int i = 0; i < 8; ++i) {
        if (i >= uHullCount) break;
        vec2 along = uHullHeading[i];
        vec2 across = vec2(along.y, -along.x);
        vec2 o = p.xz - uHulls[i].xy;
        vec2 local = vec2(dot(o, along), dot(o, across)) / uHulls[i].zw;
        float e = dot(local, local);
        if (e >= nearest) continue;
        nearest = e;
        vec2 s = o + toSun.xz * uHulls[i].w * 0.8; // away from the sun, as the shadow map casts
        vHull = vec4(local, vec2(dot(s, along), dot(s, across)) / uHulls[i].zw);
    }
#endif
#ifdef SHORE
    vShore = shoreSurf(p.xz, d.y / max(amplitude, 0.05), uTime);
#endif

    // Sun glint: a tight highlight and a broad sheen off the reflected ray.
    float glint = max(dot(r, -uSunDir), 0.0);
    float sheen = glint * glint;
    sheen *= sheen;
    sheen *= sheen; // 8th power
    glint = sheen * sheen;
    glint *= glint;
    glint *= glint; // 32nd
    glint *= glint; // 64th
    vec3 color = addHighlight(base, uSunColor * (glint * 2.5 + sheen * 0.15) * (1.0 - foam));
    float fog = fogAmount(p);
    vColor = vec4(mix(color, uFog.rgb, fog), 1.0 - fog);
    gl_Position = uViewProj * vec4(p, 1.0);
}
)GLSL";

const char* const kOceanFragment = HP_SHORE_FRAGMENT_GLSL R"GLSL(
in vec4 vColor;
#ifdef HULLS
in vec4 vHull;
#endif
uniform vec4 uColor;
uniform vec3 uFoamColor; // lit by the sun and the sky

out vec4 fragColor;
void main() {
#ifdef SHORE
    vec3 sea = mix(vColor.rgb, uFoamColor, surf() * vColor.a);
#else
    vec3 sea = vColor.rgb;
#endif
#ifdef HULLS
    // White water round the hull fading out from its side, and its shadow under the foam; on
    // squared distances, which save the square roots and look no different.
    float foam = clamp((2.1 - dot(vHull.xy, vHull.xy)) * 0.7, 0.0, 0.75) * vColor.a;
    float shade = clamp((1.1 - dot(vHull.zw, vHull.zw)) * 0.6, 0.0, 0.45) * vColor.a;
    fragColor = vec4(mix(sea, uFoamColor, foam) * (1.0 - shade), uColor.a);
#else
    fragColor = vec4(sea, uColor.a);
#endif
}
)GLSL";

// Drawn after the opaque things at the far plane, so only the pixels they leave are shaded. The
// ray direction is affine in screen space, so the vertices can work it out. DOME draws only the
// directions above uLowest (the sine of the lowest elevation that can miss the sea), as a cap of
// 24 spokes by 4 bands of quads round the eye: below it the sea covers every pixel, and even a
// pixel the depth test turns away costs the software rasteriser its share.
const char* const kSkyVertex = R"GLSL(
out vec3 vDir;
#ifdef DOME
uniform mat4 uViewProj;
uniform vec3 uEye;
uniform float uLowest;
const int kSpokes = 24;
const int kBands = 4;
void main() {
    int quad = gl_VertexID / 6;
    int corner = gl_VertexID - quad * 6; // two triangles: 0 1 2, 2 1 3 as corners of the quad
    int c = corner < 3 ? corner : (corner == 3 ? 2 : (corner == 4 ? 1 : 3));
    int spoke = quad - (quad / kSpokes) * kSpokes + (c & 1);
    int band = quad / kSpokes + (c >> 1);
    float y = mix(uLowest, 1.0, float(band) / float(kBands));
    float a = 6.28318530718 * float(spoke) / float(kSpokes);
    vec3 dir = vec3(cos(a) * sqrt(max(1.0 - y * y, 0.0)), y, sin(a) * sqrt(max(1.0 - y * y, 0.0)));
    vDir = dir;
    gl_Position = uViewProj * vec4(uEye + dir, 1.0);
    gl_Position.z = gl_Position.w;
}
#else
uniform mat4 uInvViewProj;
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    vec4 nearP = uInvViewProj * vec4(p, -1.0, 1.0);
    vec4 farP = uInvViewProj * vec4(p, 1.0, 1.0);
    vDir = farP.xyz / farP.w - nearP.xyz / nearP.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
#endif
)GLSL";

// Interpolation does not keep vDir at unit length, so it is normalised before use. The square root
// makes the colour change fastest near the horizon: a height of 0.25 is already halfway to the
// zenith colour, and directions below the horizon take the horizon colour. kOceanVertex mirrors
// the sky with the same gradient, so a change here has to be made there too or the reflection
// stops matching. Looking straight into the sun h is 0.3 + 4.0 = 4.3, which fills 4.3 / 5.3, about
// 0.81, of the headroom, scaled by the sun's colour.
const char* const kSkyFragment = R"GLSL(
in vec3 vDir;
uniform vec4 uZenith;
uniform vec4 uHorizon;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
    vec3 dir = normalize(vDir);
    vec3 c = mix(uHorizon.rgb, uZenith.rgb, sqrt(clamp(dir.y, 0.0, 1.0)));
    // The sun's glow and disc, through the same tone curve as the sea's glints.
    float s = max(dot(dir, -uSunDir), 0.0);
    float glow = s * s;
    glow *= glow;
    glow *= glow;
    glow *= glow; // 16th
    float disc = glow * glow;
    disc *= disc;
    disc *= disc;
    disc *= disc; // 256th
    disc *= disc; // 512th
    // One curve for the sun's brightness rather than one a channel: the sky is most of what
    // the software rasteriser shades behind the scene.
    float h = glow * 0.3 + disc * 4.0;
    fragColor = vec4(c + (1.0 - c) * uSunColor * (h / (1.0 + h)), uHorizon.a);
}
)GLSL";

// Corners arrive already placed in the world, so there is no model matrix and one draw can hold
// many particles. uColor tints the whole draw on top of each vertex's own colour, alpha included:
// 0.5 in both leaves 0.25. The uvs are passed on unchanged because the fragment stage shapes the
// sprite from them.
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

// Without a texture the uv is moved to -1..1 and alpha falls off as (1 - r2) squared: 1 in the
// centre, 0.75 * 0.75 = 0.5625 halfway to an edge, 0 at the rim. The clamp keeps the corners,
// where r2 goes past 1, from turning opaque again when squared. With uRibbon at 1 only the x
// distance counts, so consecutive pieces of a strip join without fading at their ends, and the
// foam factor varies between 0.24 and 1. Only alpha is shaped, so the soft edge shows only if
// blending weighs by source alpha.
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

// Vertex ids 0, 1 and 2 give (-1,-1), (3,-1) and (-1,3), one triangle that covers the whole clip
// square, so a draw of three vertices needs no attributes. With z equal to w it lands at depth 1
// under the default depth range; a GL_LESS test against a depth buffer cleared to 1 would reject
// it.
const char* const kDiscMaskVertex = R"GLSL(
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    gl_Position = vec4(p, 1.0, 1.0);
}
)GLSL";

// gl_FragCoord counts from the bottom left and names pixel centres, so uDisc has to be given
// bottom-up, unlike the canvas's coordinates. For a disc at (100,100) with radius 50, the pixel
// centred at (149.5,100.5) is kept and the one at (150.5,100.5) is discarded. A discarded fragment
// writes neither colour nor depth, so what lies outside the disc keeps its contents.
const char* const kDiscMaskFragment = R"GLSL(
uniform vec3 uDisc; // centre x, y and radius in window pixels
uniform vec4 uColor;
out vec4 fragColor;
void main() {
    if (distance(gl_FragCoord.xy, uDisc.xy) > uDisc.z) discard;
    fragColor = uColor;
}
)GLSL";

// Maps coordinates with the origin at the top left and y pointing down to clip space, where y
// points up. With uScreen at 800 by 600, (0,0) becomes (-1,1), (400,300) becomes (0,0) and
// (800,600) becomes (1,-1). uScreen must be in the same units as aPos and not 0 on either axis.
// All vertices share depth 0, so overlapping shapes rely on draw order rather than on depth.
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

// The vertex colour multiplies the texel, so white shows the picture unchanged and alphas combine:
// 0.5 over 0.5 gives 0.25. The uv is used without the flip kMeshFragment makes, so v = 0 is the
// picture's top row, in keeping with y pointing down here. Colour is not multiplied by alpha,
// which leaves that to the blending.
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
#undef HP_SHADE_VERTEX_GLSL
#undef HP_SHORE_FRAGMENT_GLSL
#undef HP_FOG_GLSL

} // namespace hp::glsl
