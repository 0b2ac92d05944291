#include "platform/render/RenderSystem.h"

#include "platform/render/Camera.h"
#include "platform/render/GlContext.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/ShoreTexture.h"
#include "platform/render/Sky.h"
#include "platform/render/Texture.h"
#include "platform/render/UiPainter.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/UiSystem.h"
#include "platform/water/Buoyancy.h"
#include "platform/water/OceanSurface.h"

#include <algorithm>
#include <cmath>
#include <glm/ext/matrix_transform.hpp>

namespace hp {

RenderSystem::RenderSystem(Renderer& renderer, GlContext* context, std::filesystem::path assetDir,
                           glm::ivec2 headlessSize)
    : renderer_(renderer), context_(context), assetDir_(std::move(assetDir)), headlessSize_(headlessSize),
      shore_(std::make_unique<ShoreTexture>()) {
    // Room for a level's effects, cameras and lights at once, so one starting mid-level takes no heap.
    constexpr std::size_t kRoom = 64;
    submittedParticles_.reserve(kRoom);
    list_.particles.reserve(kRoom);
    list_.cameras.reserve(kRoom);
    cameraObjects_.reserve(kRoom);
    pointLights_.reserve(kRoom);
}

// The interface keeps a viewport callback into this system: take it back (detach the interface
// first with setInterface(nullptr, nullptr) when it goes before this system).
RenderSystem::~RenderSystem() {
    if (ui_) ui_->setCameraViewport({});
}

glm::ivec2 RenderSystem::frameSize() const {
    return context_ ? context_->drawableSize() : headlessSize_;
}

void RenderSystem::setInterface(UiSystem* ui, std::shared_ptr<const Font> font) {
    if (ui_) ui_->setCameraViewport({});
    ui_ = ui;
    uiFont_ = std::move(font);
    painter_.reset();
    if (ui_) ui_->setDrawListWanted(renderer_.drawsPixels() && uiFont_);
    if (!ui_ || !uiFont_) return;
    painter_ = std::make_unique<UiPainter>(*uiFont_, [this](std::string_view sprite) -> const Texture* {
        auto it = sprites_.find(sprite);
        if (it == sprites_.end())
            it = sprites_.emplace(std::string(sprite), texture("textures/" + std::string(sprite) + ".png"))
                     .first;
        return it->second.get();
    });
    ui_->setCameraViewport([this](const GameObject& object, UiRect& pixels) {
        const Camera* camera = object.getComponent<Camera>();
        if (!camera) return false;
        const glm::ivec4 r = camera->view(frameSize()).pixelRect(frameSize());
        pixels = {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.z),
                  static_cast<float>(r.w)};
        return true;
    });
}

std::shared_ptr<Texture> RenderSystem::texture(std::string_view relativePath, bool repeat) {
    // Clamped and repeating uploads of one picture are different textures.
    const std::string key = repeat ? "repeat:" + std::string(relativePath) : std::string(relativePath);
    if (auto it = textures_.find(key); it != textures_.end()) return it->second;
    std::string why;
    auto t = Texture::load((assetDir_ / relativePath).string(), &why, repeat);
    if (!t) log().error("{}", why);
    textures_.emplace(key, t);
    return t;
}

const DrawList& RenderSystem::lastDrawList() {
    if (!sceneListed_) collectScene();
    return list_;
}

void RenderSystem::collect() {
    list_.oceans.assign(submittedOceans_.begin(), submittedOceans_.end());
    list_.particles.assign(submittedParticles_.begin(), submittedParticles_.end());
    addSea();
    if (renderer_.drawsPixels())
        collectScene();
    else {
        sceneListed_ = false;
        list_.cameras.clear();
        cameraObjects_.clear();
        list_.items.clear();
    }
}

void RenderSystem::collectScene() {
    sceneListed_ = true;
    const glm::ivec2 frame = frameSize();
    list_.cameras.clear();
    cameraObjects_.clear();
    list_.items.clear();
    list_.lights = LightSet{};

    const std::vector<Sky*>& skies = Sky::enabledSkies();
    const Sky* sceneSky = nullptr;
    for (const Sky* s : skies)
        if (s->gameObject().activeInHierarchy()) {
            sceneSky = s;
            break;
        }
    if (sceneSky) list_.lights.ambient = glm::vec3(sceneSky->ambientColor);

    for (const Camera* c : Camera::enabledCameras()) {
        if (!c->isActiveAndEnabled()) continue;
        CameraView v = c->view(frame);
        if (v.clear == ClearMode::Sky) {
            const Sky* own = c->getComponent<Sky>();
            const Sky* sky = own && own->isActiveAndEnabled() ? own : sceneSky;
            v.sky = sky ? &sky->material() : nullptr;
            v.fogDensity = sky ? std::max(sky->fogDensity, 0.0f) : 0.0f;
        }
        list_.cameras.push_back(v);
        cameraObjects_.push_back(&c->gameObject());
    }

    bool haveSun = false;
    pointLights_.clear();
    for (const Light* l : Light::enabledLights()) {
        if (!l->isActiveAndEnabled()) continue;
        const glm::vec3 color = glm::vec3(l->color) * l->intensity;
        if (l->type == LightType::Directional) {
            if (haveSun) continue;
            haveSun = true;
            list_.lights.sun = {l->transform().forward(), color};
        } else {
            pointLights_.push_back({l->transform().position(), color, l->range});
        }
    }
    list_.lights.hasSun = haveSun;
    // The shaders take a few point lights: a night harbour has more, so the ones nearest the
    // eye win, not the ones that happened to be switched on first.
    if (pointLights_.size() > static_cast<std::size_t>(kMaxPointLights)) {
        const Camera* eye = Camera::main();
        if (!eye && !Camera::enabledCameras().empty()) eye = Camera::enabledCameras().front();
        const glm::vec3 at = eye ? eye->transform().position() : glm::vec3(0.0f);
        auto nearer = [at](const PointLight& a, const PointLight& b) {
            const glm::vec3 da = a.position - at, db = b.position - at;
            return glm::dot(da, da) < glm::dot(db, db);
        };
        // Insertion sort: stable like std::stable_sort, without its scratch buffer each frame.
        for (std::size_t i = 1; i < pointLights_.size(); ++i)
            for (std::size_t j = i; j > 0 && nearer(pointLights_[j], pointLights_[j - 1]); --j)
                std::swap(pointLights_[j], pointLights_[j - 1]);
    }
    for (const PointLight& p : pointLights_)
        if (!list_.lights.addPoint(p)) break;

    for (MeshRenderer* r : MeshRenderer::enabledRenderers()) {
        if (!r->isActiveAndEnabled() || !r->meshData()) continue;
        const GameObject& go = r->gameObject();
        const Transform* parent = go.transform().parent();
        const int layer = r->parentLayer && parent ? parent->gameObject().layer() : go.layer();
        list_.items.push_back({r->meshData(), &r->material(), go.transform().localToWorldMatrix(), layer});
    }
}

namespace {
struct QualityLevel {
    float renderScale;
    int seaRings, seaSpokes;
};
// Medium keeps every pixel: on the software rasteriser stretching a smaller frame costs about
// what drawing it small saves, unless the stretch is a whole two (low).
constexpr QualityLevel kQuality[] = {{0.5f, 32, 48}, {1.0f, 48, 72}, {1.0f, 64, 96}};
constexpr int kWarmUpPerFrame = 4; // renderer warm-up draws a frame: a few ms on the software rasteriser
} // namespace

void RenderSystem::setQuality(int quality) {
    quality = std::clamp(quality, 0, 2);
    if (quality == quality_) return;
    quality_ = quality;
    renderer_.setRenderScale(kQuality[quality].renderScale);
    renderer_.setDetailTextures(quality > 1);
    renderer_.setShadows(quality > 0);
    seaGrid_.reset();
}

void RenderSystem::addSea() {
    const OceanSurface* sea = OceanSurface::active();
    if (!sea || !sea->isActiveAndEnabled()) return;
    const float radius = std::max(sea->extent * 0.5f, 1.0f);
    if (!seaGrid_ || seaGridRadius_ != radius) {
        const QualityLevel& q = kQuality[quality_];
        seaGrid_ = std::make_unique<Mesh>(primitives::oceanGrid(radius, q.seaRings, q.seaSpokes));
        seaGridRadius_ = radius;
    }
    seaMaterial_.setColor("_Color", sea->deepColor);
    seaMaterial_.setColor("_HorizonColor", sea->shallowColor);
    // The grid is finest at its centre, so it travels with the main camera, in whole metres so
    // its vertices do not crawl over the waves as the camera moves.
    const Camera* eye = Camera::main();
    if (!eye && !Camera::enabledCameras().empty()) eye = Camera::enabledCameras().front();
    const glm::vec3 at = eye ? eye->transform().position() : glm::vec3(0.0f);
    const glm::mat4 model = glm::translate(glm::mat4(1.0f), {std::round(at.x), 0.0f, std::round(at.z)});
    // The same float time as the surface's heights, so what is drawn is what floats.
    const auto t = static_cast<float>(sea->engine().time().sinceSceneLoad());
    OceanDraw& draw = list_.oceans.emplace_back();
    draw.grid = seaGrid_.get();
    draw.material = &seaMaterial_;
    draw.model = model;
    draw.waves = OceanWaves::from(sea->ocean().waves(), sea->scale);
    draw.time = t;
    draw.layer = sea->gameObject().layer();
    draw.gridRadius = seaGridRadius_;
    draw.gridRings = kQuality[quality_].seaRings;
    draw.gridSpokes = kQuality[quality_].seaSpokes;
    // The low setting keeps its sea plain: the hull loop runs for every sea vertex.
    if (quality_ > 0 && renderer_.drawsPixels()) {
        addHulls(draw, at);
        shore_->attach(draw, *sea, at);
    }
}

// The floating hulls nearest the eye, sized by their buoyancy probes (which span the hull).
void RenderSystem::addHulls(OceanDraw& draw, glm::vec3 eye) {
    hulls_.clear();
    for (MeshRenderer* r : MeshRenderer::enabledRenderers()) {
        if (!r->isActiveAndEnabled()) continue;
        const GameObject* go = &r->gameObject();
        const Buoyancy* b = go->getComponent<Buoyancy>();
        if (!b && go->transform().parent()) b = go->transform().parent()->gameObject().getComponent<Buoyancy>();
        if (!b || b->probes.empty() || std::find(hulls_.begin(), hulls_.end(), b) != hulls_.end()) continue;
        hulls_.push_back(b);
    }
    const auto distance2 = [eye](const Buoyancy* b) {
        const glm::vec3 d = b->transform().position() - eye;
        return d.x * d.x + d.z * d.z;
    };
    const std::size_t n = std::min(hulls_.size(), static_cast<std::size_t>(kMaxHulls));
    std::partial_sort(hulls_.begin(), hulls_.begin() + static_cast<std::ptrdiff_t>(n), hulls_.end(),
                      [&](const Buoyancy* a, const Buoyancy* b) { return distance2(a) < distance2(b); });
    draw.hullCount = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Transform& t = hulls_[i]->transform();
        glm::vec2 half(0.0f);
        for (const glm::vec3& p : hulls_[i]->probes)
            half = glm::max(half, glm::abs(glm::vec2(p.z, p.x)));
        half *= glm::vec2(t.lossyScale().z, t.lossyScale().x);
        glm::vec2 bow(t.forward().x, t.forward().z);
        const float len = glm::length(bow);
        // Buoys and such are too small to show a ring, and would only widen the hull pass.
        if (len < 1e-3f || half.x < 2.0f) continue;
        // Probes sit inside the hull's outline: the waterline reaches a little past them.
        half = glm::max(half * 1.15f, glm::vec2(0.5f));
        const glm::vec3 at = t.position();
        draw.hulls[static_cast<std::size_t>(draw.hullCount)] = glm::vec4(at.x, at.z, half.x, half.y);
        draw.hullHeadings[static_cast<std::size_t>(draw.hullCount)] = bow / len;
        ++draw.hullCount;
    }
}

void RenderSystem::render() {
    if (ui_) {
        const glm::ivec2 size = frameSize();
        if (size.x != ui_->screenWidth() || size.y != ui_->screenHeight()) ui_->setScreenSize(size.x, size.y);
    }
    collect();
    renderer_.beginFrame(frameSize());
    // A few a frame: the splash's frames cost next to nothing, and a frame that needs a new
    // variant would pay far more for it.
    if (warmUpWait_ > 0) --warmUpWait_;
    else if (warming_) warming_ = renderer_.warmUp(kWarmUpPerFrame);
    cameraOrder_.clear();
    for (std::size_t i = 0; i < list_.cameras.size(); ++i)
        cameraOrder_.push_back(i);
    // Insertion sort by depth: stable and free of scratch allocations.
    const auto depth = [&](std::size_t k) { return list_.cameras[cameraOrder_[k]].depth; };
    for (std::size_t i = 1; i < cameraOrder_.size(); ++i)
        for (std::size_t j = i; j > 0 && depth(j) < depth(j - 1); --j)
            std::swap(cameraOrder_[j], cameraOrder_[j - 1]);
    // Nothing to paint on for a renderer that draws nothing (headless runs and tests).
    const UiDrawList* ui = ui_ && painter_ && renderer_.drawsPixels() ? &ui_->drawList() : nullptr;
    for (std::size_t index : cameraOrder_) {
        renderer_.drawCamera(list_, index);
        if (!ui) continue;
        uiCanvas_.clear();
        for (const UiCanvasBatch& batch : ui->batches)
            if (batch.camera == cameraObjects_[index]) painter_->paintBatch(*ui, batch, uiCanvas_);
        renderer_.drawCanvas(uiCanvas_);
    }
    frameOpen_ = true;
}

void RenderSystem::endFrame() {
    if (frameOpen_) {
        if (ui_ && painter_ && renderer_.drawsPixels()) {
            uiCanvas_.clear();
            const UiDrawList& ui = ui_->drawList();
            for (const UiCanvasBatch& batch : ui.batches)
                if (!batch.camera) painter_->paintBatch(ui, batch, uiCanvas_);
            painter_->paintLabels(ui_->labels(), uiCanvas_);
            renderer_.drawCanvas(uiCanvas_);
        }
        renderer_.drawCanvas(overlay_);
        if (!screenshotPath_.empty()) {
            if (saveScreenshot(renderer_, screenshotPath_, &screenshotError_)) {
                screenshotError_.clear();
                log().info("screenshot written to {}", screenshotPath_);
            } else {
                log().error("{}", screenshotError_);
            }
            screenshotPath_.clear();
        }
        renderer_.endFrame();
    }
    frameOpen_ = false;
    overlay_.clear();
    submittedOceans_.clear();
    submittedParticles_.clear();
}

} // namespace hp
