#include "platform/render/GlRenderer.h"

#include "platform/render/Canvas2D.h"
#include "platform/render/DrawList.h"
#include "platform/render/Frustum.h"
#include "platform/render/GlContext.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GlResourceCache.h"
#include "platform/render/GlShaders.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/Picture.h"
#include "platform/render/Primitives.h"
#include "platform/render/ShadowMap.h"
#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>
#include <vector>

namespace hp {

namespace {
/// One float vertex attribute of the bound buffer, `size` components at `offset`.
void floatAttribute(GLuint index, GLint size, GLsizei stride, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
}
} // namespace

namespace {

/// A run of the grid's indices, for one glDrawElements.
struct IndexRange {
    GLsizei first = 0, count = 0;
};

// Uniform locations, looked up once at start-up.
struct MeshLocs {
    GLint model, viewProj, normalMatrix, color;
    GLint ambient, sunDir, sunColor, pointPosRange, pointColor, pointCount, cameraPos, fog;
    GLint detail, detailScale;
    GLint shadowMatrix, shadowOffset, shadowMap; // shadow: SHADOW variants only
    void find(const GlProgram& p) {
        shadowMatrix = p.uniform("uShadowMatrix");
        shadowOffset = p.uniform("uShadowOffset");
        shadowMap = p.uniform("uShadowMap");
        model = p.uniform("uModel");
        viewProj = p.uniform("uViewProj");
        normalMatrix = p.uniform("uNormalMatrix");
        color = p.uniform("uColor");
        ambient = p.uniform("uAmbient");
        sunDir = p.uniform("uSunDir");
        sunColor = p.uniform("uSunColor");
        pointPosRange = p.uniform("uPointPosRange");
        pointColor = p.uniform("uPointColor");
        pointCount = p.uniform("uPointCount");
        cameraPos = p.uniform("uCameraPos");
        fog = p.uniform("uFog");
        detail = p.uniform("uDetail");
        detailScale = p.uniform("uDetailScale");
    }
};

struct OceanLocs {
    MeshLocs base;
    GLint waveA, waveB, waveCount, time, horizon, skyZenith, skyHorizon, hulls, hullHeadings, hullCount, foamColor;
    GLint shore, shoreRect; // shore: SHORE variants only
    void find(const GlProgram& p) {
        base.find(p);
        shore = p.uniform("uShore");
        shoreRect = p.uniform("uShoreRect");
        waveA = p.uniform("uWaveA");
        waveB = p.uniform("uWaveB");
        waveCount = p.uniform("uWaveCount");
        time = p.uniform("uTime");
        horizon = p.uniform("uHorizonColor");
        skyZenith = p.uniform("uSkyZenith");
        skyHorizon = p.uniform("uSkyHorizon");
        hulls = p.uniform("uHulls");
        hullHeadings = p.uniform("uHullHeading");
        hullCount = p.uniform("uHullCount");
        foamColor = p.uniform("uFoamColor");
    }
};

struct ParticleVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
};

void pushQuad(std::vector<ParticleVertex>& out, const ParticleVertex& bl, const ParticleVertex& br,
              const ParticleVertex& tr, const ParticleVertex& tl) {
    out.insert(out.end(), {bl, tl, tr, bl, tr, br});
}

// Camera-facing quads (a streak stretched along its velocity) with uv across [0, 1]^2; the
// shader rounds them off.
void spriteVertices(const ParticleEmitter& e, const glm::vec3& eye, const glm::vec3& right, const glm::vec3& up,
                    std::vector<ParticleVertex>& out) {
    const bool streaks = e.settings.shape == ParticleShape::Streak;
    for (const Particle& p : e.particles()) {
        const float life = p.age / p.lifetime;
        const glm::vec4 color = e.colorAt(life);
        const float half = 0.5f * e.sizeAt(life);
        const glm::vec3 trail = p.velocity * e.settings.stretch;
        const glm::vec3 side = glm::cross(trail, p.position - eye);
        const float sideLength = glm::length(side);
        if (streaks && glm::length(trail) > 2.0f * half && sideLength > 1e-6f) {
            const glm::vec3 s = side * (half / sideLength);
            const glm::vec3 tail = p.position - trail;
            pushQuad(out, {tail - s, {0, 1}, color}, {tail + s, {1, 1}, color}, {p.position + s, {1, 0}, color},
                     {p.position - s, {0, 0}, color});
            continue;
        }
        const glm::vec3 r = right * half, u = up * half;
        pushQuad(out, {p.position - r - u, {0, 1}, color}, {p.position + r - u, {1, 1}, color},
                 {p.position + r + u, {1, 0}, color}, {p.position - r + u, {0, 0}, color});
    }
}

// A strip through every arms-th particle, oldest first, turned to face the eye; uv.x runs across
// it, uv.y along it with the particle's serial so the foam pattern stays put on the water.
void ribbonVertices(const ParticleEmitter& e, const glm::vec3& eye, std::vector<ParticleVertex>& out) {
    const std::vector<Particle>& ps = e.particles();
    const std::size_t arms = static_cast<std::size_t>(std::clamp(e.settings.arms, 1, 3));
    for (std::size_t k = 0; k < arms; ++k) {
        bool open = false;
        ParticleVertex left{}, right{};
        glm::vec3 lastSide(0.0f);
        for (std::size_t i = k; i < ps.size(); i += arms) {
            const Particle& p = ps[i];
            const glm::vec3 before = i >= arms ? ps[i - arms].position : p.position;
            const glm::vec3 after = i + arms < ps.size() ? ps[i + arms].position : p.position;
            glm::vec3 side = glm::cross(after - before, p.position - eye);
            if (glm::dot(side, lastSide) < 0.0f) side = -side; // no twist where it turns past the eye
            lastSide = side;
            const float sideLength = glm::length(side);
            if (sideLength < 1e-6f) continue;
            const float life = p.age / p.lifetime;
            const glm::vec3 s = side * (0.5f * e.sizeAt(life) / sideLength);
            const glm::vec4 color = e.colorAt(life);
            const ParticleVertex l{p.position - s, {0.0f, p.serial}, color}, r{p.position + s, {1.0f, p.serial}, color};
            if (open) pushQuad(out, left, right, r, l);
            left = l;
            right = r;
            open = true;
        }
    }
}

struct Blended {
    const DrawItem* item;
    float distance2;
};

// One object as the instanced mesh shaders take it: placement, normal matrix and colour.
struct Instance {
    glm::mat4 model;
    glm::vec4 normal[3]; // columns of the normal matrix; w unused
    glm::vec4 color;
};
static_assert(sizeof(Instance) == 128);

struct Opaque {
    const DrawItem* item;
    float distance; // from the eye to the nearest point of its bounding sphere
    const GlResourceCache::GpuMesh* mesh;
    GLuint texture;
    GLuint detail; // 0 for none
    float detailScale;
    int program; // index into GlRenderer::Impl::meshes
};

// The mesh shader variants: lit or not, textured or a plain colour, with a detail texture or not;
// lit ones also with the sun's shadow or not (unlit ones have no shadow variant).
constexpr int kLitBit = 1, kTexturedBit = 2, kDetailBit = 4, kShadowBit = 8, kMeshVariantCount = 16;
const char* const kMeshVariants[kMeshVariantCount] = {
    "",
    "#define LIT\n",
    "#define TEXTURED\n",
    "#define LIT\n#define TEXTURED\n",
    "#define DETAIL\n",
    "#define LIT\n#define DETAIL\n",
    "#define TEXTURED\n#define DETAIL\n",
    "#define LIT\n#define TEXTURED\n#define DETAIL\n",
    nullptr,
    "#define SHADOW\n#define LIT\n",
    nullptr,
    "#define SHADOW\n#define LIT\n#define TEXTURED\n",
    nullptr,
    "#define SHADOW\n#define LIT\n#define DETAIL\n",
    nullptr,
    "#define SHADOW\n#define LIT\n#define TEXTURED\n#define DETAIL\n"};
constexpr GLint kDetailUnit = 1, kShadowUnit = 2, kShoreUnit = 3;
// The sea's variants: the hull pass or the plain sea, with the surf along the shore or not. The
// sea keeps its hulls' own shadows: a lookup in the map over the hull pass's pixels costs the
// software rasteriser more than all the rest of the shadows.
constexpr int kHullsBit = 1, kShoreBit = 2, kOceanVariantCount = 4;
const char* const kOceanVariants[kOceanVariantCount] = {"", "#define HULLS\n", "#define SHORE\n",
                                                        "#define HULLS\n#define SHORE\n"};

/// The sky's zenith and horizon colours as a camera sees them (its clear colour without a sky).
void skyColors(const CameraView& camera, glm::vec4& zenith, glm::vec4& horizon) {
    zenith = horizon = camera.clearColor;
    if (!camera.sky) return;
    zenith = camera.sky->shadedColor();
    // The tints fade the whole sky, horizon included.
    const glm::vec4 tint = camera.sky->color("_Tint") * camera.sky->color("_TintColor");
    horizon = camera.sky->color("_HorizonColor", glm::mix(zenith, glm::vec4(1.0f), 0.5f)) * tint;
}

/// Fog colour and density (a) for a camera; none for cameras that do not show the sky.
glm::vec4 fogOf(const CameraView& camera) {
    if (camera.clear != ClearMode::Sky) return glm::vec4(0.0f);
    glm::vec4 zenith, horizon;
    skyColors(camera, zenith, horizon);
    return glm::vec4(glm::vec3(horizon), camera.fogDensity);
}

constexpr GLsizei kSkyCapVertices = 24 * 4 * 6; // the sky shader's spokes by bands, two triangles each

/// The sine of the lowest elevation at which the camera can see past a sea it draws, or -2 when
/// every direction can show the sky. A ray that reaches the lowest trough's depth inside the
/// grid's edge has met the water first, so no sky shows below that.
float skyFloor(const DrawList& list, const CameraView& camera) {
    float lowest = -2.0f;
    for (const OceanDraw& o : list.oceans) {
        if (!o.grid || !camera.seesLayer(o.layer) || o.gridRadius <= 0.0f || o.gridSpokes < 3) continue;
        float amplitude = 0.0f, sideways = 0.0f;
        for (int i = 0; i < std::clamp(o.waves.count, 0, kMaxWaves); ++i) {
            const glm::vec4 a = o.waves.waveA[static_cast<std::size_t>(i)];
            amplitude += std::abs(a.z);
            sideways += std::abs(o.waves.waveB[static_cast<std::size_t>(i)].x * a.z);
        }
        const float depth = camera.position.y - (o.model[3].y - amplitude);
        const glm::vec2 centre(o.model[3].x, o.model[3].z);
        // The outer ring is a polygon inside the circle, and the waves move its edge sideways.
        float reach = o.gridRadius * std::cos(3.14159265f / static_cast<float>(o.gridSpokes)) - sideways -
                      glm::length(glm::vec2(camera.position.x, camera.position.z) - centre) - 1.0f;
        // Water past the far plane is not drawn either.
        const glm::vec4 farPoint = glm::inverse(camera.projection) * glm::vec4(0.0f, 0.0f, 1.0f, 1.0f);
        const float far = std::abs(farPoint.z / farPoint.w);
        reach = std::min(reach, std::sqrt(std::max(far * far - depth * depth, 0.0f)) - 1.0f);
        if (depth <= 0.0f || reach <= 0.0f) return -2.0f;
        // A little lower again: the cap's lower edge is a polygon too.
        const float sine = -depth / std::sqrt(depth * depth + reach * reach);
        lowest = std::max(lowest, std::max(sine - 0.01f, -1.0f));
    }
    return lowest;
}

/// An attribute of the instance buffer, advancing once per instance.
void instanceAttribute(GLuint index, GLint size, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(sizeof(Instance)),
                          reinterpret_cast<void*>(offset));
    glVertexAttribDivisor(index, 1);
}

struct WarmDraw; // one of warmUp()'s draws

} // namespace

struct GlRenderer::Impl {
    explicit Impl(GlContext& c) : context(c) {}
    ~Impl();

    bool init(std::string& error);
    void resize(glm::ivec2 size, glm::ivec2 scene);
    const GlResourceCache::GpuMesh& upload(const Mesh& mesh) { return cache->mesh(mesh); }
    GLuint upload(const Texture* texture) { return cache->texture(texture); }
    void setFrameUniforms(const MeshLocs& l, const glm::mat4& viewProj, const LightSet& lights,
                          const CameraView& camera);
    void addInstance(const DrawItem& item);
    void drawInstances(const GlResourceCache::GpuMesh& g, std::size_t first, std::size_t count);
    void drawSky(const CameraView& camera, const LightSet& lights, float lowest);
    void drawOcean(const OceanDraw& ocean, const CameraView& camera, const glm::mat4& viewProj,
                   const LightSet& lights);
    void drawParticles(const DrawList& list, const CameraView& camera, const glm::mat4& viewProj);
    void drawCamera(const DrawList& list, const CameraView& camera);
    void openDisc(const CameraView& camera, const glm::ivec4& rect);
    void warmDraw(const WarmDraw& w);

    GlContext& context;
    // canvases and particles: [0] plain colour, [1] textured
    GlProgram meshes[kMeshVariantCount], ocean[kOceanVariantCount], sky[2], canvases[2], particles[2], discMask;
    MeshLocs meshLocs[kMeshVariantCount]{};
    /// The variant for a material of `kind` with this texture and detail texture (0 for none)
    /// bound, on a thing this frame's shadow map reaches or not.
    int meshProgram(ShaderKind kind, GLuint texture, GLuint detail, bool shadowed) const {
        const bool lit = kind == ShaderKind::Lit || kind == ShaderKind::Transparent;
        return (lit ? kLitBit : 0) | (texture != cache->white() ? kTexturedBit : 0) | (detail ? kDetailBit : 0) |
               (lit && shadowed ? kShadowBit : 0);
    }
    /// Whether `item` (on `mesh`) takes this camera's shadows.
    bool shadowed(const DrawItem& item, const GlResourceCache::GpuMesh& mesh) const {
        return shadowLit && shadowMap.reaches(mesh.center, mesh.radius, item.model);
    }
    /// The material's detail texture, or 0 when it has none or details are off.
    GLuint uploadDetail(const Material& material) {
        return detailTextures && material.detail() ? cache->texture(material.detail()) : 0;
    }
    /// Binds a detail texture and its tiling for the current program.
    void bindDetail(int program, GLuint detail, float scale) {
        if (!detail) return;
        glUniform1f(meshLocs[program].detailScale, 1.0f / std::max(scale, 1e-3f));
        glActiveTexture(GL_TEXTURE0 + kDetailUnit);
        glBindTexture(GL_TEXTURE_2D, detail);
        glActiveTexture(GL_TEXTURE0);
    }
    bool detailTextures = true;
    OceanLocs oceanLocs[kOceanVariantCount]{};
    // The sun's shadow (setShadows): on, and whether this frame's map is drawn and this
    // camera's lit things take it.
    ShadowMap shadowMap;
    bool shadows = true, shadowReady = false, shadowLit = false;
    bool clearPending = false; // beginFrame's clear, not yet made (bindFrame)
    glm::ivec2 bindFrame();
    struct SkyLocs {
        GLint invViewProj, viewProj, eye, lowest, zenith, horizon, sunDir, sunColor;
    } skyLocs[2]{}; // [0] a full-screen triangle, [1] the cap above the sea's far edge
    GLint canvasScreen[2] = {-1, -1};
    GLint particleViewProj[2] = {-1, -1}, particleColor[2] = {-1, -1}, particleRibbon[2] = {-1, -1};
    GLint discMaskDisc = -1, discMaskColor = -1;

    // The frame's target: the window itself when it has a depth buffer, else `fbo`. Below a
    // render scale of 1 the cameras draw into the smaller `sceneFbo`, which is stretched onto the
    // target before the 2D is drawn there at full resolution.
    GLuint fbo = 0, colorBuffer = 0, depthBuffer = 0;
    GLuint sceneFbo = 0, sceneColor = 0, sceneDepth = 0;
    bool windowDepth = false; // the window's own framebuffer has a depth buffer
    bool direct = false;      // this frame's target is the window, saving a copy
    bool scaled = false;      // this frame's cameras draw into sceneFbo
    GLuint target() const { return direct ? 0 : fbo; }
    /// Binds where the next camera draws and returns its size in pixels.
    glm::ivec2 bindCameraTarget() {
        glBindFramebuffer(GL_FRAMEBUFFER, scaled ? sceneFbo : target());
        return scaled ? sceneSize : size;
    }
    /// Stretches the scene onto the target, once a frame, before anything is drawn there.
    void upscale();
    glm::ivec2 size{0};      // the target's
    glm::ivec2 sceneSize{0}; // sceneFbo's
    glm::ivec2 logical{0};   // the size asked for: 2D is placed in its pixels
    float scale = 1.0f;
    GLuint emptyVao = 0, canvasVao = 0, canvasVbo = 0, particleVao = 0, particleVbo = 0;
    std::size_t canvasCapacity = 0, particleCapacity = 0; // vertices
    std::unique_ptr<GlResourceCache> cache;               // made once the context is current
    std::vector<const CameraView*> cameraOrder;
    std::vector<Blended> blended;
    std::vector<Opaque> opaque;
    std::vector<IndexRange> oceanRuns[2]; // the sea grid's wedges in view, per pass
    std::vector<std::pair<std::size_t, std::size_t>> groups; // runs of `opaque` drawn in one call
    std::vector<Instance> instances;
    GLuint instanceVbo = 0;
    std::size_t instanceCapacity = 0;
    std::vector<ParticleVertex> particleVertices;
    std::vector<std::pair<float, const ParticleDraw*>> particleOrder;
    // warmUp(): the next of warmDraws() to make, and what those draws use.
    std::size_t warmNext = 0;
    GLuint warmFbo = 0, warmDepth = 0, warmTextures[2] = {0, 0};
    std::unique_ptr<Mesh> warmMesh;
};

GlRenderer::Impl::~Impl() {
    glDeleteFramebuffers(1, &warmFbo);
    glDeleteTextures(1, &warmDepth);
    glDeleteTextures(2, warmTextures);
    glDeleteBuffers(1, &canvasVbo);
    glDeleteVertexArrays(1, &canvasVao);
    glDeleteVertexArrays(1, &emptyVao);
    glDeleteBuffers(1, &particleVbo);
    glDeleteBuffers(1, &instanceVbo);
    glDeleteVertexArrays(1, &particleVao);
    glDeleteRenderbuffers(1, &colorBuffer);
    glDeleteRenderbuffers(1, &depthBuffer);
    glDeleteFramebuffers(1, &fbo);
    glDeleteRenderbuffers(1, &sceneColor);
    glDeleteRenderbuffers(1, &sceneDepth);
    glDeleteFramebuffers(1, &sceneFbo);
}

bool GlRenderer::Impl::init(std::string& error) {
    for (int i = 0; i < kMeshVariantCount; ++i) {
        if (!kMeshVariants[i]) continue;
        if (!meshes[i].build("mesh shader", glsl::kMeshVertex, glsl::kMeshFragment, kMeshVariants[i], error))
            return false;
        meshLocs[i].find(meshes[i]);
        glUseProgram(meshes[i].id());
        if (meshLocs[i].detail >= 0) glUniform1i(meshLocs[i].detail, kDetailUnit);
        if (meshLocs[i].shadowMap >= 0) glUniform1i(meshLocs[i].shadowMap, kShadowUnit);
    }
    for (int i = 0; i < kOceanVariantCount; ++i) {
        if (!ocean[i].build("ocean shader", glsl::kOceanVertex, glsl::kOceanFragment, kOceanVariants[i], error))
            return false;
        oceanLocs[i].find(ocean[i]);
        glUseProgram(ocean[i].id());
        if (oceanLocs[i].shore >= 0) glUniform1i(oceanLocs[i].shore, kShoreUnit);
    }
    // 512 texels over the shadowed sphere (50 m at most): a fifth of a metre or so each, which
    // shows a cabin's shadow on its deck; the software rasteriser pays for every texel.
    if (!shadowMap.init(512, error)) return false;
    if (!sky[0].build("sky shader", glsl::kSkyVertex, glsl::kSkyFragment, nullptr, error) ||
        !sky[1].build("sky shader", glsl::kSkyVertex, glsl::kSkyFragment, "#define DOME\n", error) ||
        !canvases[0].build("2D shader", glsl::kCanvasVertex, glsl::kCanvasFragment, nullptr, error) ||
        !canvases[1].build("2D shader", glsl::kCanvasVertex, glsl::kCanvasFragment, "#define TEXTURED\n", error) ||
        !particles[0].build("particle shader", glsl::kParticleVertex, glsl::kParticleFragment, nullptr, error) ||
        !particles[1].build("particle shader", glsl::kParticleVertex, glsl::kParticleFragment, "#define TEXTURED\n",
                            error) ||
        !discMask.build("disc mask shader", glsl::kDiscMaskVertex, glsl::kDiscMaskFragment, nullptr, error))
        return false;
    for (int i = 0; i < 2; ++i)
        skyLocs[i] = {sky[i].uniform("uInvViewProj"), sky[i].uniform("uViewProj"), sky[i].uniform("uEye"),
                      sky[i].uniform("uLowest"),       sky[i].uniform("uZenith"),   sky[i].uniform("uHorizon"),
                      sky[i].uniform("uSunDir"),       sky[i].uniform("uSunColor")};
    for (int i = 0; i < 2; ++i)
        canvasScreen[i] = canvases[i].uniform("uScreen");
    for (int i = 0; i < 2; ++i) {
        particleViewProj[i] = particles[i].uniform("uViewProj");
        particleColor[i] = particles[i].uniform("uColor");
        particleRibbon[i] = particles[i].uniform("uRibbon");
    }
    discMaskDisc = discMask.uniform("uDisc");
    discMaskColor = discMask.uniform("uColor");

    glGenVertexArrays(1, &emptyVao);
    glGenVertexArrays(1, &canvasVao);
    glGenBuffers(1, &canvasVbo);
    glBindVertexArray(canvasVao);
    glBindBuffer(GL_ARRAY_BUFFER, canvasVbo);
    const auto stride = static_cast<GLsizei>(sizeof(CanvasVertex));
    floatAttribute(0, 2, stride, offsetof(CanvasVertex, position));
    floatAttribute(1, 2, stride, offsetof(CanvasVertex, uv));
    floatAttribute(2, 4, stride, offsetof(CanvasVertex, color));

    glGenBuffers(1, &instanceVbo);
    glGenVertexArrays(1, &particleVao);
    glGenBuffers(1, &particleVbo);
    glBindVertexArray(particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
    const auto pstride = static_cast<GLsizei>(sizeof(ParticleVertex));
    floatAttribute(0, 3, pstride, offsetof(ParticleVertex, position));
    floatAttribute(1, 2, pstride, offsetof(ParticleVertex, uv));
    floatAttribute(2, 4, pstride, offsetof(ParticleVertex, color));
    glBindVertexArray(0);

    cache = std::make_unique<GlResourceCache>();

    if (!context.isOffscreen()) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        GLint bits = 0;
        for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) {
        }
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &bits);
        windowDepth = glGetError() == GL_NO_ERROR && bits >= 16;
    }
    resize(glm::max(context.drawableSize(), glm::ivec2(1)), glm::ivec2(0));
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error = "renderer: the offscreen framebuffer is incomplete";
        return false;
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Meshes are wound clockwise seen from outside (left-handed axes).
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    return true;
}

namespace {
/// (Re)allocates a framebuffer's colour and depth storage at `s`, making them on first use.
void storage(GLuint& fbo, GLuint& color, GLuint& depth, glm::ivec2 s) {
    if (!fbo) {
        glGenFramebuffers(1, &fbo);
        glGenRenderbuffers(1, &color);
        glGenRenderbuffers(1, &depth);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, s.x, s.y);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, s.x, s.y);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
}
} // namespace

// `scene` is sceneFbo's size, (0, 0) while the render scale is 1.
void GlRenderer::Impl::resize(glm::ivec2 s, glm::ivec2 scene) {
    if (s != size) {
        size = s;
        storage(fbo, colorBuffer, depthBuffer, s);
    }
    if (scene != sceneSize && scene.x > 0 && scene.y > 0) {
        sceneSize = scene;
        storage(sceneFbo, sceneColor, sceneDepth, scene);
    }
}

void GlRenderer::Impl::upscale() {
    if (!scaled) return;
    scaled = false;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target());
    glDisable(GL_SCISSOR_TEST);
    // Whole multiples keep their pixels square and sharp; others are smoothed.
    const bool whole = size.x % sceneSize.x == 0 && size.y % sceneSize.y == 0;
    glBlitFramebuffer(0, 0, sceneSize.x, sceneSize.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT,
                      whole ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, target());
    // For a camera drawn after the 2D has started: it draws at full size, over this.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
}

namespace {
/// The sun's unit direction of travel, and its colour (black when the frame has no sun).
void sunOf(const LightSet& lights, glm::vec3& dir, glm::vec3& color) {
    const float len = glm::length(lights.sun.direction);
    dir = len > 0.0f ? lights.sun.direction / len : glm::vec3(0.0f, -1.0f, 0.0f);
    color = lights.hasSun ? lights.sun.color : glm::vec3(0.0f);
}
} // namespace

void GlRenderer::Impl::setFrameUniforms(const MeshLocs& l, const glm::mat4& viewProj, const LightSet& lights,
                                        const CameraView& camera) {
    glUniformMatrix4fv(l.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(l.cameraPos, 1, glm::value_ptr(camera.position));
    const glm::vec4 fog = fogOf(camera);
    glUniform4fv(l.fog, 1, glm::value_ptr(fog));
    glUniform3fv(l.ambient, 1, glm::value_ptr(lights.ambient));
    glm::vec3 dir, sunColor;
    sunOf(lights, dir, sunColor);
    glUniform3fv(l.sunDir, 1, glm::value_ptr(dir));
    glUniform3fv(l.sunColor, 1, glm::value_ptr(sunColor));
    glm::vec4 posRange[kMaxPointLights];
    glm::vec3 colors[kMaxPointLights];
    const int count = std::clamp(lights.pointCount, 0, kMaxPointLights);
    for (int i = 0; i < count; ++i) {
        const PointLight& p = lights.points[static_cast<std::size_t>(i)];
        posRange[i] = glm::vec4(p.position, std::max(p.range, 1e-3f));
        colors[i] = p.color;
    }
    if (count > 0) {
        glUniform4fv(l.pointPosRange, count, glm::value_ptr(posRange[0]));
        glUniform3fv(l.pointColor, count, glm::value_ptr(colors[0]));
    }
    glUniform1i(l.pointCount, count);
    if (l.shadowMatrix >= 0) {
        glUniformMatrix4fv(l.shadowMatrix, 1, GL_FALSE, glm::value_ptr(shadowMap.matrix()));
        glUniform1f(l.shadowOffset, 1.5f * shadowMap.texel());
    }
}

void GlRenderer::Impl::addInstance(const DrawItem& item) {
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
    Instance& i = instances.emplace_back();
    i.model = item.model;
    for (int c = 0; c < 3; ++c)
        i.normal[c] = glm::vec4(normalMatrix[c], 0.0f);
    i.color = item.material->shadedColor();
}

// Instances [first, first + count) of this frame's buffer, all on one mesh.
void GlRenderer::Impl::drawInstances(const GlResourceCache::GpuMesh& g, std::size_t first, std::size_t count) {
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    const std::size_t base = first * sizeof(Instance);
    for (GLuint c = 0; c < 4; ++c)
        instanceAttribute(3 + c, 4, base + 16 * c);
    for (GLuint c = 0; c < 3; ++c)
        instanceAttribute(7 + c, 3, base + 64 + 16 * c);
    instanceAttribute(10, 4, base + 112);
    glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
}

// `lowest` is the sine of the lowest elevation where the sky can show, or below -1 for all of it.
void GlRenderer::Impl::drawSky(const CameraView& camera, const LightSet& lights, float lowest) {
    glm::vec4 zenith, horizon;
    skyColors(camera, zenith, horizon);
    glm::vec3 sunDir, sunColor;
    sunOf(lights, sunDir, sunColor);
    const glm::mat4 viewProj = camera.projection * camera.view;
    // At the far plane behind everything opaque: depth 1 passes only where nothing was drawn.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    // The cap needs a perspective view: an orthographic one looks along a single direction.
    const int dome = lowest >= -1.0f && camera.projection[2][3] != 0.0f ? 1 : 0;
    const SkyLocs& l = skyLocs[dome];
    glUseProgram(sky[dome].id());
    if (dome) {
        glUniformMatrix4fv(l.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
        glUniform3fv(l.eye, 1, glm::value_ptr(camera.position));
        glUniform1f(l.lowest, lowest);
    } else {
        glUniformMatrix4fv(l.invViewProj, 1, GL_FALSE, glm::value_ptr(glm::inverse(viewProj)));
    }
    glUniform4fv(l.zenith, 1, glm::value_ptr(zenith));
    glUniform4fv(l.horizon, 1, glm::value_ptr(horizon));
    glUniform3fv(l.sunDir, 1, glm::value_ptr(sunDir));
    glUniform3fv(l.sunColor, 1, glm::value_ptr(sunColor));
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, dome ? kSkyCapVertices : 3);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
}

namespace {
/// How far from the centre of the hull `h` its foam ring and shadow reach, in metres.
float hullReach(const glm::vec4& h, glm::vec3 toSun) {
    return 1.5f * std::max(h.z, h.w) + 0.8f * h.w * glm::length(glm::vec2(toSun.x, toSun.z));
}

/// How many rings of the grid, counted from its centre, reach out to the hulls' foam and shadow.
int hullRings(const OceanDraw& o, glm::vec3 toSun) {
    float reach = 0.0f;
    const glm::vec2 centre(o.model[3].x, o.model[3].z);
    for (int i = 0; i < std::clamp(o.hullCount, 0, kMaxHulls); ++i) {
        const glm::vec4 h = o.hulls[static_cast<std::size_t>(i)];
        // Waves move the surface sideways a little too.
        reach = std::max(reach, glm::length(glm::vec2(h.x, h.y) - centre) + hullReach(h, toSun) + 3.0f);
    }
    // Ring r lies at radius * (r / rings)^2.
    return static_cast<int>(std::ceil(static_cast<float>(o.gridRings) *
                                      std::sqrt(std::min(reach / o.gridRadius, 1.0f)))) + 1;
}

/// Whether wedge `sector` of the grid reaches into `frustum`: the hull of its centre and its
/// outer spokes' ends at the crests' height and the troughs' depth holds every vertex of it,
/// and `sideways` more all round what the waves make of them.
bool seesSector(const OceanDraw& o, const Frustum& frustum, int sector, float amplitude, float sideways) {
    const int first = primitives::oceanGridSpoke(o.gridSpokes, sector);
    const int end = primitives::oceanGridSpoke(o.gridSpokes, sector + 1);
    // The wedge at rest, as the grid's model places it; the waves lift it in world y.
    constexpr int kMostCorners = 34; // the centre and up to 33 spokes' ends
    glm::vec3 corners[kMostCorners];
    int n = 0;
    corners[n++] = glm::vec3(o.model[3]);
    for (int s = first; s <= end && n < kMostCorners; ++s) {
        const float a = 2.0f * 3.14159265f * static_cast<float>(s) / static_cast<float>(o.gridSpokes);
        corners[n++] = glm::vec3(o.model * glm::vec4(std::sin(a) * o.gridRadius, 0.0f, std::cos(a) * o.gridRadius, 1.0f));
    }
    if (n <= end - first + 1) return true; // a wedge too wide to hold: always drawn
    for (const glm::vec4& p : frustum.planes) {
        const glm::vec3 normal(p);
        // The height that reaches furthest along the plane's normal.
        const glm::vec3 lift(0.0f, normal.y >= 0.0f ? amplitude : -amplitude, 0.0f);
        float most = -1e30f;
        for (int i = 0; i < n; ++i)
            most = std::max(most, glm::dot(normal, corners[i] + lift));
        if (most + p.w < -sideways) return false;
    }
    return true;
}

/// The index ranges of the grid to draw in each of the two passes, [1] the rings round the
/// hulls and [0] the rest, leaving out the wedges the camera does not see; next to each other
/// in the grid, ranges are drawn as one.
void oceanRanges(const OceanDraw& o, GLsizei all, const glm::mat4& viewProj, bool hulls, glm::vec3 toSun,
                 std::vector<IndexRange> (&out)[2]) {
    out[0].clear();
    out[1].clear();
    const auto add = [&](int pass, GLsizei first, GLsizei count) {
        if (count <= 0) return;
        std::vector<IndexRange>& v = out[pass];
        if (!v.empty() && v.back().first + v.back().count == first)
            v.back().count += count;
        else
            v.push_back({first, count});
    };
    // Anything but an oceanGrid as primitives builds it is drawn whole.
    const long perSpoke = 6L * o.gridRings - 3L; // the centre's triangle and a quad per ring
    if (o.gridRings <= 0 || o.gridSpokes < 3 || o.gridRadius <= 0.0f || perSpoke * o.gridSpokes != all) {
        add(hulls ? 1 : 0, 0, all);
        return;
    }
    float amplitude = 0.0f, sideways = 1.0f;
    for (int i = 0; i < std::clamp(o.waves.count, 0, kMaxWaves); ++i) {
        const glm::vec4 a = o.waves.waveA[static_cast<std::size_t>(i)];
        amplitude += std::abs(a.z);
        sideways += std::abs(o.waves.waveB[static_cast<std::size_t>(i)].x * a.z);
    }
    const long ringsIn = hulls ? std::clamp(hullRings(o, toSun), 0, o.gridRings) : 0;
    const long innerPerSpoke = ringsIn > 0 ? 6L * ringsIn - 3L : 0;
    const Frustum frustum(viewProj);
    for (int k = 0; k < primitives::kOceanGridSectors; ++k) {
        if (!seesSector(o, frustum, k, amplitude, sideways)) continue;
        const long first = primitives::oceanGridSpoke(o.gridSpokes, k);
        const long spokes = primitives::oceanGridSpoke(o.gridSpokes, k + 1) - first;
        const auto base = static_cast<GLsizei>(first * perSpoke);
        const auto inner = static_cast<GLsizei>(spokes * innerPerSpoke);
        add(1, base, inner);
        add(0, base + inner, static_cast<GLsizei>(spokes * perSpoke) - inner);
    }
}

} // namespace

void GlRenderer::Impl::drawOcean(const OceanDraw& o, const CameraView& camera, const glm::mat4& viewProj,
                                 const LightSet& lights) {
    const GlResourceCache::GpuMesh& g = upload(*o.grid);
    const glm::vec4 deep = o.material ? o.material->shadedColor() : glm::vec4(0.05f, 0.2f, 0.35f, 1.0f);
    const glm::vec4 far = o.material ? o.material->color("_HorizonColor", deep) : deep;
    // A camera without a sky shows the sea mirroring only its own far colour.
    glm::vec4 zenith = far, horizon = far;
    if (camera.clear == ClearMode::Sky) skyColors(camera, zenith, horizon);
    glm::vec3 sunDir, sunColor;
    sunOf(lights, sunDir, sunColor);
    // Hull foam lies flat in the sun and the sky's light, as the crests' foam does.
    const glm::vec3 foam =
        glm::min(glm::vec3(0.9f, 0.95f, 0.97f) * (lights.ambient + sunColor * std::max(-sunDir.y, 0.0f)), 1.0f);
    const int hulls = std::clamp(o.hullCount, 0, kMaxHulls);
    const bool shore = o.shore != nullptr;
    if (shore) {
        glActiveTexture(GL_TEXTURE0 + kShoreUnit);
        glBindTexture(GL_TEXTURE_2D, upload(o.shore));
        glActiveTexture(GL_TEXTURE0);
    }
    glBindVertexArray(g.vao);
    glDisable(GL_CULL_FACE); // the grid's edge may be seen from below on a steep swell
    const glm::vec3 toSun = -sunDir / std::max(-sunDir.y, 0.25f);
    // The rings out to the hulls' reach come first in each wedge of the grid and take the
    // variant with their foam and shadow; the rest of the sea the plain one. Each pixel is
    // shaded once.
    oceanRanges(o, g.indexCount, viewProj, hulls > 0, toSun, oceanRuns);
    for (int pass = 1; pass >= 0; --pass) {
        if (oceanRuns[pass].empty()) continue;
        const int variant = (pass == 1 ? kHullsBit : 0) | (shore ? kShoreBit : 0);
        const OceanLocs& l = oceanLocs[variant];
        glUseProgram(ocean[variant].id());
        setFrameUniforms(l.base, viewProj, lights, camera);
        glUniformMatrix4fv(l.base.model, 1, GL_FALSE, glm::value_ptr(o.model));
        glUniform4fv(l.base.color, 1, glm::value_ptr(deep));
        glUniform4fv(l.horizon, 1, glm::value_ptr(far));
        glUniform4fv(l.skyZenith, 1, glm::value_ptr(zenith));
        glUniform4fv(l.skyHorizon, 1, glm::value_ptr(horizon));
        glUniform4fv(l.waveA, kMaxWaves, glm::value_ptr(o.waves.waveA[0]));
        glUniform4fv(l.waveB, kMaxWaves, glm::value_ptr(o.waves.waveB[0]));
        glUniform1i(l.waveCount, std::clamp(o.waves.count, 0, kMaxWaves));
        glUniform1f(l.time, o.time);
        glUniform3fv(l.foamColor, 1, glm::value_ptr(foam));
        if (shore) glUniform4fv(l.shoreRect, 1, glm::value_ptr(o.shoreRect));
        if (pass == 1) {
            glUniform4fv(l.hulls, hulls, glm::value_ptr(o.hulls[0]));
            glUniform2fv(l.hullHeadings, hulls, glm::value_ptr(o.hullHeadings[0]));
            glUniform1i(l.hullCount, hulls);
        }
        for (const IndexRange& r : oceanRuns[pass])
            glDrawElements(GL_TRIANGLES, r.count, GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(static_cast<std::size_t>(r.first) * sizeof(GLuint)));
    }
    glEnable(GL_CULL_FACE);
}

void GlRenderer::Impl::drawParticles(const DrawList& list, const CameraView& camera,
                                     const glm::mat4& viewProj) {
    particleOrder.clear();
    for (const ParticleDraw& p : list.particles) {
        if (!p.emitter || !p.material || p.emitter->particles().empty() || !camera.seesLayer(p.layer))
            continue;
        const glm::vec3 d = p.emitter->particles().front().position - camera.position;
        particleOrder.emplace_back(glm::dot(d, d), &p);
    }
    if (particleOrder.empty()) return;
    std::sort(particleOrder.begin(), particleOrder.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    // The camera's right and up axes in world space: rows of the view rotation.
    const glm::vec3 right(camera.view[0][0], camera.view[1][0], camera.view[2][0]);
    const glm::vec3 up(camera.view[0][1], camera.view[1][1], camera.view[2][1]);
    for (int i = 0; i < 2; ++i) {
        glUseProgram(particles[i].id());
        glUniformMatrix4fv(particleViewProj[i], 1, GL_FALSE, glm::value_ptr(viewProj));
    }
    glBindVertexArray(particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    for (const auto& [distance, draw] : particleOrder) {
        const ParticleEmitter& e = *draw->emitter;
        particleVertices.clear();
        const bool ribbon = e.settings.shape == ParticleShape::Ribbon;
        if (ribbon) ribbonVertices(e, camera.position, particleVertices);
        else spriteVertices(e, camera.position, right, up, particleVertices);
        if (particleVertices.empty()) continue;
        const std::size_t n = particleVertices.size();
        if (n > particleCapacity) particleCapacity = std::max(n, particleCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleCapacity * sizeof(ParticleVertex)),
                     nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(n * sizeof(ParticleVertex)),
                        particleVertices.data());
        if (draw->material->kind() == ShaderKind::Additive)
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        const glm::vec4 tint = draw->material->shadedColor();
        const GLuint texture = upload(draw->material->texture());
        const int textured = texture != cache->white() ? 1 : 0;
        glUseProgram(particles[textured].id());
        glUniform4fv(particleColor[textured], 1, glm::value_ptr(tint));
        glUniform1f(particleRibbon[textured], ribbon ? 1.0f : 0.0f);
        glBindTexture(GL_TEXTURE_2D, texture);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(n));
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
}

std::unique_ptr<GlRenderer> GlRenderer::create(GlContext& context, std::string* error) {
    context.makeCurrent();
    auto impl = std::make_unique<Impl>(context);
    std::string why;
    if (!impl->init(why)) {
        if (error) *error = why;
        return nullptr;
    }
    return std::unique_ptr<GlRenderer>(new GlRenderer(std::move(impl)));
}

GlRenderer::GlRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
GlRenderer::~GlRenderer() = default;

void GlRenderer::beginFrame(glm::ivec2 size) {
    Impl& r = *impl_;
    r.cache->nextFrame();
    r.shadowReady = false;
    r.logical = glm::max(size, glm::ivec2(1));
    const glm::ivec2 scene = glm::max(glm::ivec2(glm::round(glm::vec2(r.logical) * r.scale)), glm::ivec2(1));
    r.scaled = scene != r.logical;
    r.resize(r.logical, r.scaled ? scene : glm::ivec2(0));
    r.direct = r.windowDepth && r.logical == r.context.drawableSize();
    r.clearPending = true;
}

// The frame's clear waits for its first use, after the shadow map is drawn: cleared first, the
// software rasteriser would finish the clear on its own and then go over every pixel again.
// Binds where the next camera draws and returns its size.
glm::ivec2 GlRenderer::Impl::bindFrame() {
    const glm::ivec2 frame = bindCameraTarget();
    if (!clearPending) return frame;
    clearPending = false;
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    // The scene's target only: the stretched scene covers the whole of the other.
    glViewport(0, 0, frame.x, frame.y);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return frame;
}

// Depth 0 outside the disc fails every later test (all of them run with the depth test on), so
// nothing of this camera lands there, the clear colour included; inside, the disc's far-plane
// depth works as a cleared depth buffer.
void GlRenderer::Impl::openDisc(const CameraView& camera, const glm::ivec4& rect) {
    glClearDepth(0.0);
    glClear(GL_DEPTH_BUFFER_BIT);
    glClearDepth(1.0);
    const bool paint = camera.clear == ClearMode::Color;
    if (!paint) glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    glDisable(GL_CULL_FACE);
    glUseProgram(discMask.id());
    const float radius = 0.5f * static_cast<float>(std::min(rect.z, rect.w));
    glUniform3f(discMaskDisc, static_cast<float>(rect.x) + 0.5f * static_cast<float>(rect.z),
                static_cast<float>(rect.y) + 0.5f * static_cast<float>(rect.w), radius);
    glUniform4fv(discMaskColor, 1, glm::value_ptr(camera.clearColor));
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void GlRenderer::Impl::drawCamera(const DrawList& list, const CameraView& camera) {
    const glm::ivec2 frame = scaled ? sceneSize : size; // what bindCameraTarget binds
    const glm::ivec4 rect = camera.pixelRect(frame);
    if (rect.z <= 0 || rect.w <= 0) return;
    // Shadows: the frame's first camera onto the world (one with a sky) fits the map to its
    // view; the others with a sky share it.
    shadowLit = false;
    if (shadows && camera.clear == ClearMode::Sky) {
        if (!shadowReady) {
            // Not bound for sampling while it is drawn into.
            glActiveTexture(GL_TEXTURE0 + kShadowUnit);
            glBindTexture(GL_TEXTURE_2D, 0);
            glActiveTexture(GL_TEXTURE0);
            shadowReady = shadowMap.render(list, camera, *cache);
        }
        shadowLit = shadowReady;
    }
    bindFrame();
    glEnable(GL_SCISSOR_TEST);
    glViewport(rect.x, rect.y, rect.z, rect.w);
    glScissor(rect.x, rect.y, rect.z, rect.w);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    if (camera.shape == ViewportShape::Disc) {
        openDisc(camera, rect);
    } else {
        switch (camera.clear) {
        case ClearMode::Color:
            glClearColor(camera.clearColor.r, camera.clearColor.g, camera.clearColor.b, camera.clearColor.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case ClearMode::Sky: // drawn after the opaque things
        case ClearMode::DepthOnly:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case ClearMode::Nothing:
            break;
        }
    }
    const glm::mat4 viewProj = camera.projection * camera.view;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    GLuint current = 0;
    for (int i = 0; i < kMeshVariantCount; ++i) {
        if (!meshes[i].id() || ((i & kShadowBit) && !shadowLit)) continue;
        glUseProgram(current = meshes[i].id());
        setFrameUniforms(meshLocs[i], viewProj, list.lights, camera);
    }
    if (shadowLit) {
        glActiveTexture(GL_TEXTURE0 + kShadowUnit);
        glBindTexture(GL_TEXTURE_2D, shadowMap.texture());
    }
    glActiveTexture(GL_TEXTURE0);

    // What the camera's volume reaches: opaque things grouped by shader, texture and mesh so
    // each group is one instanced call; blended ones wait for the far-to-near pass.
    const Frustum frustum(viewProj);
    blended.clear();
    opaque.clear();
    for (const DrawItem& item : list.items) {
        if (!item.mesh || !item.material || !camera.seesLayer(item.layer)) continue;
        const GlResourceCache::GpuMesh& g = upload(*item.mesh);
        if (g.indexCount == 0 || !frustum.sees(g.center, g.radius, item.model)) continue;
        const ShaderKind kind = item.material->kind();
        if (kind == ShaderKind::Transparent || kind == ShaderKind::Additive) {
            const glm::vec3 d = glm::vec3(item.model[3]) - camera.position;
            blended.push_back({&item, glm::dot(d, d)});
            continue;
        }
        const GLuint texture = upload(item.material->texture());
        const GLuint detail = uploadDetail(*item.material);
        const glm::vec3 centre(item.model * glm::vec4(g.center, 1.0f));
        const float scale = std::sqrt(std::max({glm::dot(glm::vec3(item.model[0]), glm::vec3(item.model[0])),
                                                glm::dot(glm::vec3(item.model[1]), glm::vec3(item.model[1])),
                                                glm::dot(glm::vec3(item.model[2]), glm::vec3(item.model[2]))}));
        const float distance = std::max(glm::length(centre - camera.position) - g.radius * scale, 0.0f);
        opaque.push_back({&item, distance, &g, texture, detail, item.material->detailScale(),
                          meshProgram(kind, texture, detail, shadowed(item, g))});
    }
    // Within a group the list order stays (items live in one array), without std::stable_sort's
    // scratch allocation.
    std::sort(opaque.begin(), opaque.end(), [](const Opaque& a, const Opaque& b) {
        if (a.program != b.program) return a.program > b.program;
        if (a.texture != b.texture) return a.texture < b.texture;
        if (a.detail != b.detail) return a.detail < b.detail;
        if (a.detailScale != b.detailScale) return a.detailScale < b.detailScale;
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.item < b.item;
    });
    // Ties fall back to list order, as above.
    std::sort(blended.begin(), blended.end(), [](const Blended& a, const Blended& b) {
        if (a.item->material->renderQueue != b.item->material->renderQueue)
            return a.item->material->renderQueue < b.item->material->renderQueue;
        if (a.distance2 != b.distance2) return a.distance2 > b.distance2;
        return a.item < b.item;
    });
    instances.clear();
    for (const Opaque& o : opaque)
        addInstance(*o.item);
    for (const Blended& b : blended)
        addInstance(*b.item);
    if (!instances.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        if (instances.size() > instanceCapacity) instanceCapacity = std::max(instances.size(), instanceCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity * sizeof(Instance)), nullptr,
                     GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)),
                        instances.data());
    }
    // Groups nearest first, so the depth test turns away what they hide before it is shaded.
    groups.clear();
    for (std::size_t i = 0; i < opaque.size();) {
        const Opaque& first = opaque[i];
        std::size_t n = 1;
        while (i + n < opaque.size() && opaque[i + n].program == first.program && opaque[i + n].texture == first.texture &&
               opaque[i + n].detail == first.detail && opaque[i + n].detailScale == first.detailScale &&
               opaque[i + n].mesh == first.mesh)
            ++n;
        groups.push_back({i, n});
        i += n;
    }
    std::sort(groups.begin(), groups.end(), [&](const auto& a, const auto& b) {
        if (opaque[a.first].distance != opaque[b.first].distance)
            return opaque[a.first].distance < opaque[b.first].distance;
        return a.first < b.first;
    });
    GLuint bound = 0;
    for (const auto& [i, n] : groups) {
        const Opaque& first = opaque[i];
        const GLuint program = meshes[first.program].id();
        if (program != current) glUseProgram(current = program);
        if (first.texture != bound) glBindTexture(GL_TEXTURE_2D, bound = first.texture);
        bindDetail(first.program, first.detail, first.detailScale);
        drawInstances(*first.mesh, i, n);
    }
    // A software rasteriser starts on a frame's pixels only at a flush: hand its threads each
    // big stage of a camera that fills much of the frame, to draw while this thread sets up the
    // next one.
    const bool big = 4L * rect.z * rect.w >= static_cast<long>(frame.x) * frame.y;
    if (big) glFlush();
    for (const OceanDraw& o : list.oceans)
        if (o.grid && camera.seesLayer(o.layer)) drawOcean(o, camera, viewProj, list.lights);
    if (camera.clear == ClearMode::Sky) drawSky(camera, list.lights, skyFloor(list, camera));

    if (big) glFlush();
    if (!blended.empty()) {
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        current = 0;
        for (std::size_t i = 0; i < blended.size(); ++i) {
            const DrawItem& item = *blended[i].item;
            const bool additive = item.material->kind() == ShaderKind::Additive;
            if (additive)
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            else
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            const GLuint texture = upload(item.material->texture());
            const GLuint detail = uploadDetail(*item.material);
            const GlResourceCache::GpuMesh& g = upload(*item.mesh);
            const int variant = meshProgram(item.material->kind(), texture, detail, shadowed(item, g));
            const GLuint program = meshes[variant].id();
            if (program != current) glUseProgram(current = program);
            glBindTexture(GL_TEXTURE_2D, texture);
            bindDetail(variant, detail, item.material->detailScale());
            drawInstances(g, opaque.size() + i, 1);
        }
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    drawParticles(list, camera, viewProj);
    if (big) glFlush();
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

void GlRenderer::drawScene(const DrawList& list) {
    Impl& r = *impl_;
    r.cameraOrder.clear();
    for (const CameraView& c : list.cameras)
        r.cameraOrder.push_back(&c);
    // Insertion sort: a handful of cameras, equal depths keep their list order, and unlike
    // std::stable_sort it needs no scratch buffer in the steady frame.
    for (std::size_t i = 1; i < r.cameraOrder.size(); ++i)
        for (std::size_t j = i; j > 0 && r.cameraOrder[j]->depth < r.cameraOrder[j - 1]->depth; --j)
            std::swap(r.cameraOrder[j], r.cameraOrder[j - 1]);
    for (const CameraView* camera : r.cameraOrder)
        r.drawCamera(list, *camera);
}

void GlRenderer::drawCamera(const DrawList& list, std::size_t camera) {
    if (camera < list.cameras.size()) impl_->drawCamera(list, list.cameras[camera]);
}

void GlRenderer::drawCanvas(const Canvas2D& c) {
    Impl& r = *impl_;
    if (c.empty()) return;
    r.bindFrame(); // a frame of 2D alone still starts cleared
    r.upscale();
    glBindFramebuffer(GL_FRAMEBUFFER, r.target());
    glViewport(0, 0, r.size.x, r.size.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (int i = 0; i < 2; ++i) {
        glUseProgram(r.canvases[i].id());
        glUniform2f(r.canvasScreen[i], static_cast<float>(r.logical.x), static_cast<float>(r.logical.y));
    }
    glBindVertexArray(r.canvasVao);
    glBindBuffer(GL_ARRAY_BUFFER, r.canvasVbo);
    const std::size_t n = c.vertices().size();
    if (n > r.canvasCapacity) r.canvasCapacity = std::max(n, r.canvasCapacity * 2);
    // Orphan the old storage every frame so the upload never waits for the 3D pass to finish.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(r.canvasCapacity * sizeof(CanvasVertex)), nullptr,
                 GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(n * sizeof(CanvasVertex)),
                    c.vertices().data());
    glActiveTexture(GL_TEXTURE0);
    GLuint current = r.canvases[1].id();
    bool blending = true;
    for (const Canvas2D::Batch& b : c.batches()) {
        const GLuint texture = r.upload(b.texture);
        const bool textured = texture != r.cache->white();
        const GLuint program = r.canvases[textured ? 1 : 0].id();
        if (program != current) glUseProgram(current = program);
        // Solid panels cover what is under them: writing them saves reading the frame back.
        const bool solid = !textured && std::all_of(c.vertices().begin() + b.first, c.vertices().begin() + b.first + b.count,
                                                    [](const CanvasVertex& v) { return v.color.a >= 1.0f; });
        if (solid == blending) {
            blending = !solid;
            if (blending) glEnable(GL_BLEND);
            else glDisable(GL_BLEND);
        }
        glBindTexture(GL_TEXTURE_2D, texture);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
    }
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

void GlRenderer::endFrame() {
    Impl& r = *impl_;
    r.bindFrame();
    // Offscreen nothing ever waits for the GPU: without this, frames queue up faster than the
    // rasteriser draws them, and memory climbs with every one.
    if (r.context.isOffscreen()) {
        r.upscale();
        glFinish();
        return;
    }
    r.upscale();
    if (r.direct) {
        r.context.swapBuffers();
        return;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, r.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    const glm::ivec2 window = r.context.drawableSize();
    glBlitFramebuffer(0, 0, r.size.x, r.size.y, 0, 0, window.x, window.y, GL_COLOR_BUFFER_BIT,
                      r.size == window ? GL_NEAREST : GL_LINEAR);
    r.context.swapBuffers();
}

void GlRenderer::setRenderScale(float scale) {
    impl_->scale = std::clamp(scale, 0.25f, 1.0f);
}

void GlRenderer::setDetailTextures(bool on) {
    impl_->detailTextures = on;
}

void GlRenderer::setShadows(bool on) {
    impl_->shadows = on;
}

void GlRenderer::finish() {
    glFinish();
}

bool GlRenderer::readPixels(Picture& out) {
    Impl& r = *impl_;
    r.bindFrame();
    r.upscale();
    out = Picture(r.size.x, r.size.y);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, r.target());
    if (r.direct) glReadBuffer(GL_BACK);
    glReadPixels(0, 0, r.size.x, r.size.y, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    out.flipVertically();
    return true;
}

std::string GlRenderer::deviceName() const {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "unknown";
}

namespace {
// The software rasteriser builds a shader's machine code for each set of render states it is
// drawn with, at that first draw: tens of milliseconds a frame that meets new ones (the menu's
// first, a level's first). These are the programs and states the frames above use, drawn once
// ahead of them.
struct WarmDraw {
    enum Kind { MeshOpaque, MeshAlpha, MeshAdditive, Ocean, Sky, Particle, CanvasSolid, CanvasBlended, Disc, Caster };
    Kind kind;
    int variant;  // into the kind's programs
    int sampler;  // textured meshes: warmTextures[sampler] (clamped, or tiled with mipmaps)
    bool additive; // particles
};

const std::vector<WarmDraw>& warmDraws() {
    static const std::vector<WarmDraw> draws = [] {
        std::vector<WarmDraw> out;
        for (int v = 0; v < kMeshVariantCount; ++v) {
            if (!kMeshVariants[v]) continue;
            for (int s = 0; s < ((v & kTexturedBit) ? 2 : 1); ++s)
                out.push_back({WarmDraw::MeshOpaque, v, s, false});
            // Transparent materials take the lit variants, additive ones the unlit.
            out.push_back({(v & kLitBit) ? WarmDraw::MeshAlpha : WarmDraw::MeshAdditive, v, 0, false});
        }
        for (int v = 0; v < kOceanVariantCount; ++v)
            out.push_back({WarmDraw::Ocean, v, 0, false});
        for (int v = 0; v < 2; ++v) {
            out.push_back({WarmDraw::Sky, v, 0, false});
            out.push_back({WarmDraw::Particle, v, 0, false});
            out.push_back({WarmDraw::Particle, v, 0, true});
            out.push_back({WarmDraw::CanvasBlended, v, 0, false});
            out.push_back({WarmDraw::Disc, v, 0, false}); // 0 depth only, 1 painting its clear colour
        }
        out.push_back({WarmDraw::CanvasSolid, 0, 0, false});
        out.push_back({WarmDraw::Caster, 0, 0, false});
        return out;
    }();
    return draws;
}
} // namespace

// Into the corner the frame's clear wipes (beginFrame's clear is still pending), so nothing of it
// shows; each draw leaves the states the frame's own draws set for themselves.
void GlRenderer::Impl::warmDraw(const WarmDraw& w) {
    if (!warmMesh) {
        warmMesh = std::make_unique<Mesh>(primitives::quad());
        const std::uint8_t texels[16] = {255, 255, 255, 255, 128, 128, 128, 255, 128, 128, 128, 255, 255, 255, 255, 255};
        glGenTextures(2, warmTextures);
        for (int i = 0; i < 2; ++i) {
            glBindTexture(GL_TEXTURE_2D, warmTextures[i]);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
            if (i == 1) glGenerateMipmap(GL_TEXTURE_2D);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, i == 1 ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, i == 1 ? GL_REPEAT : GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, i == 1 ? GL_REPEAT : GL_CLAMP_TO_EDGE);
        }
        // The shadow map's format, for its caster.
        glGenTextures(1, &warmDepth);
        glBindTexture(GL_TEXTURE_2D, warmDepth);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, 4, 4, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
        glGenFramebuffers(1, &warmFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, warmFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, warmDepth, 0);
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    const GlResourceCache::GpuMesh& g = upload(*warmMesh);
    // The 2D pass draws into the target, the cameras into the scene's.
    const bool flat = w.kind == WarmDraw::CanvasSolid || w.kind == WarmDraw::CanvasBlended;
    if (w.kind == WarmDraw::Caster) glBindFramebuffer(GL_FRAMEBUFFER, warmFbo);
    else if (flat) glBindFramebuffer(GL_FRAMEBUFFER, target());
    else bindCameraTarget();
    glEnable(GL_SCISSOR_TEST);
    glViewport(0, 0, 4, 4);
    glScissor(0, 0, 4, 4);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0);
    const auto blend = [](bool additive) {
        glEnable(GL_BLEND);
        if (additive) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    };
    switch (w.kind) {
    case WarmDraw::MeshOpaque:
    case WarmDraw::MeshAlpha:
    case WarmDraw::MeshAdditive: {
        if (w.kind != WarmDraw::MeshOpaque) {
            blend(w.kind == WarmDraw::MeshAdditive);
            glDepthMask(GL_FALSE);
        }
        glUseProgram(meshes[w.variant].id());
        const GLuint texture = (w.variant & kTexturedBit) ? warmTextures[w.sampler] : cache->white();
        glBindTexture(GL_TEXTURE_2D, texture);
        if (w.variant & kDetailBit) bindDetail(w.variant, warmTextures[1], 1.0f);
        if (w.variant & kShadowBit) {
            glActiveTexture(GL_TEXTURE0 + kShadowUnit);
            glBindTexture(GL_TEXTURE_2D, shadowMap.texture());
            glActiveTexture(GL_TEXTURE0);
        }
        const Instance one{glm::mat4(1.0f), {glm::vec4(1, 0, 0, 0), glm::vec4(0, 1, 0, 0), glm::vec4(0, 0, 1, 0)},
                           glm::vec4(1.0f)};
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        glBufferData(GL_ARRAY_BUFFER, sizeof one, &one, GL_STREAM_DRAW);
        drawInstances(g, 0, 1);
        break;
    }
    case WarmDraw::Ocean:
        if (w.variant & kShoreBit) {
            glActiveTexture(GL_TEXTURE0 + kShoreUnit);
            glBindTexture(GL_TEXTURE_2D, warmTextures[0]);
            glActiveTexture(GL_TEXTURE0);
        }
        glDisable(GL_CULL_FACE);
        glUseProgram(ocean[w.variant].id());
        glBindVertexArray(g.vao);
        glDrawElements(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr);
        break;
    case WarmDraw::Sky:
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glUseProgram(sky[w.variant].id());
        glBindVertexArray(emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        break;
    case WarmDraw::Particle: {
        glDisable(GL_CULL_FACE);
        blend(w.additive);
        glDepthMask(GL_FALSE);
        glUseProgram(particles[w.variant].id());
        glBindTexture(GL_TEXTURE_2D, w.variant ? warmTextures[0] : cache->white());
        const ParticleVertex tri[3] = {{glm::vec3(0.0f), glm::vec2(0.0f), glm::vec4(1.0f)},
                                       {glm::vec3(1.0f, 0.0f, 0.0f), glm::vec2(1.0f, 0.0f), glm::vec4(1.0f)},
                                       {glm::vec3(0.0f, 1.0f, 0.0f), glm::vec2(0.0f, 1.0f), glm::vec4(1.0f)}};
        glBindVertexArray(particleVao);
        glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
        glBufferData(GL_ARRAY_BUFFER, sizeof tri, tri, GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        break;
    }
    case WarmDraw::CanvasSolid:
    case WarmDraw::CanvasBlended: {
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        if (w.kind == WarmDraw::CanvasBlended) blend(false);
        glUseProgram(canvases[w.variant].id());
        glBindTexture(GL_TEXTURE_2D, w.variant ? warmTextures[0] : cache->white());
        const CanvasVertex tri[3] = {{glm::vec2(0.0f), glm::vec2(0.0f), glm::vec4(1.0f)},
                                     {glm::vec2(4.0f, 0.0f), glm::vec2(1.0f, 0.0f), glm::vec4(1.0f)},
                                     {glm::vec2(0.0f, 4.0f), glm::vec2(0.0f, 1.0f), glm::vec4(1.0f)}};
        glBindVertexArray(canvasVao);
        glBindBuffer(GL_ARRAY_BUFFER, canvasVbo);
        glBufferData(GL_ARRAY_BUFFER, sizeof tri, tri, GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        break;
    }
    case WarmDraw::Disc:
        if (!w.variant) glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glDepthFunc(GL_ALWAYS);
        glDisable(GL_CULL_FACE);
        glUseProgram(discMask.id());
        glBindVertexArray(emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        break;
    case WarmDraw::Caster:
        glCullFace(GL_FRONT);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1.5f, 2.0f);
        glUseProgram(shadowMap.casterProgram());
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        for (GLuint col = 0; col < 4; ++col) {
            glEnableVertexAttribArray(3 + col);
            glVertexAttribPointer(3 + col, 4, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(sizeof(glm::mat4)),
                                  reinterpret_cast<void*>(16 * col));
            glVertexAttribDivisor(3 + col, 1);
        }
        for (GLuint a = 7; a <= 10; ++a)
            glDisableVertexAttribArray(a);
        {
            const glm::mat4 one(1.0f);
            glBufferData(GL_ARRAY_BUFFER, sizeof one, &one, GL_STREAM_DRAW);
        }
        glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, 1);
        glDisable(GL_POLYGON_OFFSET_FILL);
        glCullFace(GL_BACK);
        break;
    }
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_CULL_FACE);
    glBindVertexArray(0);
}

bool GlRenderer::warmUp(int budget) {
    Impl& r = *impl_;
    const std::vector<WarmDraw>& draws = warmDraws();
    // Only before the frame's first draw: its pending clear covers the corner drawn into.
    if (!r.clearPending) return r.warmNext < draws.size();
    for (int i = 0; i < budget && r.warmNext < draws.size(); ++i)
        r.warmDraw(draws[r.warmNext++]);
    return r.warmNext < draws.size();
}

std::unique_ptr<Renderer> makeGlRenderer(GlContext& context, std::string* error) {
    return GlRenderer::create(context, error);
}

} // namespace hp
