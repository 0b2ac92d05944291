// Frames drawn offscreen and read back: colours land where things are placed, layer masks,
// camera order and viewports, depth and culling, the 2D pass and screenshots.
#include "RenderFixture.h"
#include "platform/render/Material.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/Primitives.h"
#include "platform/render/Screenshot.h"

#include <cstdio>
#include <filesystem>
#include <glm/ext/matrix_transform.hpp>

namespace hp::test {
namespace {

using Px = glm::u8vec4;
constexpr Px kBlue{0, 0, 255, 255}, kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlack{0, 0, 0, 255};

glm::mat4 at(float x, float y = 0.0f, float z = 0.0f, float size = 2.0f) {
    return glm::scale(glm::translate(glm::mat4(1.0f), {x, y, z}), glm::vec3(size));
}

class GlRenderTest : public RenderFixture {
  protected:
    Mesh quad_ = primitives::quad();
};

TEST_F(GlRenderTest, MaterialColourShowsWhereTheQuadIsAndNowhereElse) {
    struct Case {
        const char* what;
        ShaderKind kind;
        const char* property;
        glm::vec4 value;
        LightSet lights;
        Px expected;
    };
    LightSet orangeSun; // straight into the quad's face, no ambient
    orangeSun.ambient = glm::vec3(0.0f);
    orangeSun.sun = {{0.0f, 0.0f, 1.0f}, {1.0f, 0.5f, 0.0f}};
    LightSet flat;
    flat.ambient = glm::vec3(1.0f);
    flat.hasSun = false;
    const Case cases[] = {
        {"unlit _Color", ShaderKind::Unlit, "_Color", {1, 0, 0, 1}, {}, kRed},
        {"unlit _TintColor", ShaderKind::Unlit, "_TintColor", {0, 1, 0, 1}, {}, kGreen},
        {"lit by the sun", ShaderKind::Lit, "_Color", {1, 1, 1, 1}, orangeSun, {255, 128, 0, 255}},
        {"lit, sun behind it",
         ShaderKind::Lit,
         "_Color",
         {1, 1, 1, 1},
         [] {
             LightSet l;
             l.ambient = glm::vec3(0.0f);
             l.sun = {{0, 0, -1}, {1, 1, 1}};
             return l;
         }(),
         kBlack},
        {"transparent half red over blue",
         ShaderKind::Transparent,
         "_Tint",
         {1, 0, 0, 0.5f},
         flat,
         {128, 0, 128, 255}},
        {"additive half red onto blue",
         ShaderKind::Additive,
         "_Color",
         {1, 0, 0, 0.5f},
         {},
         {128, 0, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Material material(c.kind);
        material.setColor(c.property, c.value);
        DrawList list;
        list.cameras.push_back(frontCamera());
        list.lights = c.lights;
        list.items.push_back({&quad_, &material, at(2.5f), 0}); // x 1.5..3.5 -> pixels 41..54
        const Picture frame = render(list);
        EXPECT_TRUE(near(frame.pixel(48, 32), c.expected)) << glm::ivec4(frame.pixel(48, 32)).r;
        for (const glm::ivec2 p :
             {glm::ivec2(16, 32), glm::ivec2(38, 32), glm::ivec2(48, 24), glm::ivec2(0, 0)})
            EXPECT_TRUE(near(frame.pixel(p.x, p.y), kBlue)) << "at " << p.x << "," << p.y;
    }
}

TEST_F(GlRenderTest, TextureAppearsUprightOnAMesh) {
    Picture picture(2, 2);
    picture.setPixel(0, 0, kRed);   // top left
    picture.setPixel(1, 0, kGreen); // top right
    picture.setPixel(0, 1, kBlack);
    picture.setPixel(1, 1, {255, 255, 255, 255});
    Material material(ShaderKind::Unlit);
    material.setTexture(std::make_shared<Texture>(std::move(picture), Texture::Filter::Nearest));
    DrawList list;
    list.cameras.push_back(frontCamera());
    list.items.push_back({&quad_, &material, at(0.0f, 0.0f, 0.0f, 8.0f), 0}); // pixels 6..58
    const Picture frame = render(list);
    EXPECT_TRUE(near(frame.pixel(16, 16), kRed));
    EXPECT_TRUE(near(frame.pixel(48, 16), kGreen));
    EXPECT_TRUE(near(frame.pixel(16, 48), kBlack));
    EXPECT_TRUE(near(frame.pixel(48, 48), Px{255, 255, 255, 255}));
}

TEST_F(GlRenderTest, DetailTextureTilesOverTheColourByMetresAndIsLeftOutWhenOff) {
    // Columns of mid grey (the colour as it is) and quarter grey (half of it), one 2 m wide each.
    Picture picture(2, 2);
    for (int y = 0; y < 2; ++y) {
        picture.setPixel(0, y, {128, 128, 128, 255});
        picture.setPixel(1, y, {64, 64, 64, 255});
    }
    LightSet flat;
    flat.ambient = glm::vec3(1.0f);
    flat.hasSun = false;
    Material material(ShaderKind::Lit, {1, 0, 0, 1});
    material.setDetail(std::make_shared<Texture>(std::move(picture), Texture::Filter::Nearest, true), 4.0f);
    DrawList list;
    list.cameras.push_back(frontCamera());
    list.lights = flat;
    list.items.push_back({&quad_, &material, at(0.0f, 0.0f, 0.0f, 8.0f), 0}); // 8 m: pixels 6..58
    const int columns[] = {12, 25, 38, 51}; // the middles of the four 2 m bands

    Picture frame = render(list);
    const Px first = frame.pixel(columns[0], 32), second = frame.pixel(columns[1], 32);
    EXPECT_TRUE((near(first, kRed) && near(second, {128, 0, 0, 255})) ||
                (near(second, kRed) && near(first, {128, 0, 0, 255})))
        << glm::ivec4(first).r << " " << glm::ivec4(second).r;
    EXPECT_TRUE(near(frame.pixel(columns[2], 32), first)); // the tile repeats
    EXPECT_TRUE(near(frame.pixel(columns[3], 32), second));

    renderer_->setDetailTextures(false);
    frame = render(list);
    for (const int x : columns)
        EXPECT_TRUE(near(frame.pixel(x, 32), kRed)) << "at " << x;
}

TEST_F(GlRenderTest, CameraDrawsOnlyTheLayersInItsMask) {
    Material red(ShaderKind::Unlit, {1, 0, 0, 1}), green(ShaderKind::Unlit, {0, 1, 0, 1});
    struct Case {
        std::uint32_t mask;
        Px left, right;
    };
    const Case cases[] = {
        {0xffffffffu, kRed, kGreen}, {1u << 0, kRed, kBlue}, {1u << 3, kBlue, kGreen},
        {1u << 5, kBlue, kBlue},     {0u, kBlue, kBlue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        DrawList list;
        list.cameras.push_back(frontCamera());
        list.cameras.back().layerMask = c.mask;
        list.items.push_back({&quad_, &red, at(-2.5f), 0});
        list.items.push_back({&quad_, &green, at(2.5f), 3});
        const Picture frame = render(list);
        EXPECT_TRUE(near(frame.pixel(16, 32), c.left));
        EXPECT_TRUE(near(frame.pixel(48, 32), c.right));
    }
}

TEST_F(GlRenderTest, CamerasDrawInDepthOrderIntoTheirViewports) {
    DrawList list;
    // Listed out of order on purpose: depth decides, not the list.
    list.cameras.push_back(frontCamera(glm::vec4(0, 1, 0, 1)));
    list.cameras.back().depth = 1.0f;
    list.cameras.back().viewport = {0.5f, 0.0f, 0.5f, 1.0f}; // right half
    list.cameras.push_back(frontCamera(glm::vec4(1, 0, 0, 1)));
    list.cameras.back().depth = 2.0f;
    list.cameras.back().viewport = {0.0f, 0.0f, 0.5f, 0.5f}; // bottom left quarter
    list.cameras.push_back(frontCamera());
    list.cameras.back().depth = -1.0f; // whole frame, blue, first
    const Picture frame = render(list);
    EXPECT_TRUE(near(frame.pixel(16, 16), kBlue));
    EXPECT_TRUE(near(frame.pixel(48, 16), kGreen));
    EXPECT_TRUE(near(frame.pixel(48, 48), kGreen));
    EXPECT_TRUE(near(frame.pixel(16, 48), kRed)); // rows count from the top: 48 is the lower half
}

TEST(CameraViewRect, ADiscCameraDrawsIntoThePaddedSquareCentredInItsCutRect) {
    struct Case {
        glm::vec4 viewport;
        ViewportShape shape;
        float padding;
        glm::ivec4 pixels; // in a 200 x 100 frame
    };
    const Case cases[] = {
        {{0.8f, 0.5f, 1.0f, 0.5f}, ViewportShape::Rect, 0.0f, {160, 50, 40, 50}}, // cut at the right edge
        {{0.8f, 0.5f, 1.0f, 0.5f}, ViewportShape::Disc, 0.0f, {160, 55, 40, 40}}, // narrower than tall
        {{0.0f, 0.0f, 0.5f, 0.5f}, ViewportShape::Disc, 0.0f, {25, 0, 50, 50}},   // wider than tall
        {{0.8f, 0.5f, 1.0f, 0.5f}, ViewportShape::Disc, 0.1f, {164, 59, 32, 32}},
        {{0.8f, 0.5f, 1.0f, 0.5f}, ViewportShape::Disc, 0.9f, {180, 75, 0, 0}}, // padding past half: nothing
    };
    for (const Case& c : cases) {
        CameraView v;
        v.viewport = c.viewport;
        v.shape = c.shape;
        v.padding = c.padding;
        EXPECT_EQ(v.pixelRect({200, 100}), c.pixels)
            << c.viewport.x << " " << int(c.shape) << " " << c.padding;
    }
}

TEST_F(GlRenderTest, ADiscCameraLeavesTheCornersOfItsSquareToTheCamerasBelow) {
    Material green(ShaderKind::Unlit, {0, 1, 0, 1});
    struct Case {
        const char* what;
        ClearMode clear;
        bool quad;
        Px centre;
    };
    const Case cases[] = {
        {"clear colour fills the disc", ClearMode::Color, false, kRed},
        {"things inside the disc", ClearMode::Color, true, kGreen},
        {"depth only keeps what was below", ClearMode::DepthOnly, false, kBlue},
        {"depth only, things inside", ClearMode::DepthOnly, true, kGreen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawList list;
        list.cameras.push_back(frontCamera()); // whole frame blue, first, seeing nothing
        list.cameras.back().layerMask = 0;
        list.cameras.push_back(frontCamera({1, 0, 0, 1}));
        CameraView& disc = list.cameras.back();
        disc.depth = 1.0f;
        disc.clear = c.clear;
        disc.viewport = {0.5f, 0.0f, 0.5f, 1.0f}; // right half: the square is x 32..64, rows 16..48
        disc.shape = ViewportShape::Disc;
        if (c.quad) list.items.push_back({&quad_, &green, at(0.0f, 0.0f, 0.0f, 20.0f), 0}); // covers it all
        const Picture frame = render(list);
        EXPECT_TRUE(near(frame.pixel(48, 32), c.centre));
        EXPECT_TRUE(near(frame.pixel(62, 30), c.centre)); // just inside the rim
        for (glm::ivec2 p : {glm::ivec2(33, 17), glm::ivec2(62, 17), glm::ivec2(33, 46), glm::ivec2(62, 46),
                             glm::ivec2(48, 4), glm::ivec2(16, 32)})
            EXPECT_TRUE(near(frame.pixel(p.x, p.y), kBlue)) << p.x << "," << p.y;
    }
}

TEST_F(GlRenderTest, SkyFillsWhatTheSceneLeavesAndShadesByHeight) {
    Material sky(ShaderKind::Unlit, {0, 0, 1, 1});
    sky.setColor("_HorizonColor", {1, 1, 1, 1});
    Material red(ShaderKind::Unlit, {1, 0, 0, 1});
    DrawList list;
    CameraView cam = frontCamera();
    cam.projection = CameraView::perspective(90.0f, 1.0f, 0.1f, 100.0f);
    cam.clear = ClearMode::Sky;
    cam.sky = &sky;
    list.cameras.push_back(cam);
    list.items.push_back({&quad_, &red, at(0.0f), 0});
    const Picture frame = render(list);
    EXPECT_TRUE(near(frame.pixel(32, 32), kRed));                   // the quad stays in front
    EXPECT_TRUE(near(frame.pixel(0, 32), {255, 255, 255, 255}, 8)); // looking level: the horizon
    const Px top = frame.pixel(32, 0);                              // 45 degrees up: mostly zenith
    EXPECT_LT(top.r, 100);
    EXPECT_GT(top.b, 250);
}

// The warm-up draws every shader variant out of sight: a frame drawn after it, or with it asked
// for too late, is the frame drawn without it.
TEST_F(GlRenderTest, WarmUpLeavesNoTraceInTheFrame) {
    Material sky(ShaderKind::Unlit, {0, 0, 1, 1});
    Material red(ShaderKind::Unlit, {1, 0, 0, 1});
    DrawList list;
    CameraView cam = frontCamera();
    cam.projection = CameraView::perspective(90.0f, 1.0f, 0.1f, 100.0f);
    cam.clear = ClearMode::Sky;
    cam.sky = &sky;
    list.cameras.push_back(cam);
    list.items.push_back({&quad_, &red, at(0.0f), 0});
    Canvas2D canvas;
    canvas.quad({40.0f, 40.0f, 8.0f, 8.0f}, {0, 1, 0, 1});
    const Picture plain = render(list, &canvas);

    renderer_->beginFrame(context_->drawableSize());
    renderer_->drawScene(list);
    EXPECT_TRUE(renderer_->warmUp(1000)) << "after the frame's first draw it waits for the next frame";
    renderer_->drawCanvas(canvas);
    renderer_->endFrame();
    Picture late;
    ASSERT_TRUE(renderer_->readPixels(late));
    EXPECT_EQ(late.rgba, plain.rgba);

    renderer_->beginFrame(context_->drawableSize());
    EXPECT_FALSE(renderer_->warmUp(1000));
    EXPECT_FALSE(renderer_->warmUp(0)) << "nothing left once all of it is drawn";
    renderer_->drawScene(list);
    renderer_->drawCanvas(canvas);
    renderer_->endFrame();
    Picture warmed;
    ASSERT_TRUE(renderer_->readPixels(warmed));
    EXPECT_EQ(warmed.rgba, plain.rgba);
}

// Fog fades things toward the sky's horizon colour with distance, and only for cameras that
// show a sky: a radar or a clear-colour camera keeps its things' own colours.
TEST_F(GlRenderTest, FogFadesFarThingsIntoTheHorizonOnlyUnderASky) {
    struct Case {
        const char* what;
        ClearMode clear;
        float density;
        Px expected;
    };
    const Case cases[] = {
        {"no fog", ClearMode::Sky, 0.0f, kRed},
        {"thick fog, ten metres off", ClearMode::Sky, 1.0f, {255, 255, 255, 255}},
        {"thick fog asked of a camera without a sky", ClearMode::Color, 1.0f, kRed},
    };
    Material sky(ShaderKind::Unlit, {0, 0, 1, 1});
    sky.setColor("_HorizonColor", {1, 1, 1, 1});
    Material red(ShaderKind::Unlit, {1, 0, 0, 1});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawList list;
        CameraView cam = frontCamera();
        cam.clear = c.clear;
        cam.sky = &sky;
        cam.fogDensity = c.density;
        list.cameras.push_back(cam);
        list.items.push_back({&quad_, &red, at(0.0f), 0});
        const Picture frame = render(list);
        EXPECT_TRUE(near(frame.pixel(32, 32), c.expected, 4));
    }
}

TEST_F(GlRenderTest, NearerThingsHideFartherOnesAndBackFacesAreCulled) {
    Material red(ShaderKind::Unlit, {1, 0, 0, 1}), green(ShaderKind::Unlit, {0, 1, 0, 1});
    DrawList list;
    list.cameras.push_back(frontCamera());
    list.items.push_back({&quad_, &green, at(-2.5f, 0.0f, -1.0f), 0}); // nearer, drawn first
    list.items.push_back({&quad_, &red, at(-2.5f, 0.0f, 1.0f), 0});
    // Turned to face away from the camera: only its back is visible, so nothing is drawn.
    list.items.push_back({&quad_, &red, glm::rotate(at(2.5f), glm::pi<float>(), glm::vec3(0, 1, 0)), 0});
    const Picture frame = render(list);
    EXPECT_TRUE(near(frame.pixel(16, 32), kGreen));
    EXPECT_TRUE(near(frame.pixel(48, 32), kBlue));
}

// Things sharing a mesh go in one call and things outside the view are left out: each must
// still show in its own colour, and what merely reaches into the view from outside must show.
TEST_F(GlRenderTest, ThingsSharingAMeshKeepTheirColoursAndThoseReachingInFromOutsideShow) {
    Material red(ShaderKind::Unlit, {1, 0, 0, 1}), green(ShaderKind::Unlit, {0, 1, 0, 1});
    DrawList list;
    list.cameras.push_back(frontCamera());
    list.items.push_back({&quad_, &green, at(-3.0f), 0});
    list.items.push_back({&quad_, &red, at(7.0f, 0.0f, 0.0f, 8.0f), 0}); // centre outside, reaches x = 3
    list.items.push_back({&quad_, &green, at(0.0f, 0.0f, -20.0f), 0});   // behind the camera
    const Picture frame = render(list);
    EXPECT_TRUE(near(frame.pixel(13, 32), kGreen));
    EXPECT_TRUE(near(frame.pixel(58, 32), kRed));
    EXPECT_TRUE(near(frame.pixel(32, 32), kBlue));
}

TEST_F(GlRenderTest, CanvasQuadsUseTopLeftPixelsAndTextDrawsInsideItsBox) {
    std::string why;
    auto font = Font::load(HARBOR_ASSET_DIR "/fonts/DejaVuSans.ttf", 32, &why);
    ASSERT_NE(font, nullptr) << why;
    DrawList list;
    list.cameras.push_back(frontCamera(glm::vec4(0, 0, 0, 1)));
    Canvas2D canvas;
    canvas.quad({10, 4, 8, 6}, {1, 0, 0, 1});
    TextStyle style;
    style.size = 14.0f;
    const glm::vec2 origin(4.0f, 30.0f);
    const glm::vec2 size = canvas.text(*font, "Harbor", origin, style);
    const Picture frame = render(list, &canvas);

    EXPECT_TRUE(near(frame.pixel(13, 6), kRed));
    EXPECT_TRUE(near(frame.pixel(13, 11), kBlack)); // just below the quad
    EXPECT_TRUE(near(frame.pixel(9, 6), kBlack));   // just left of it
    int lit = 0, outside = 0;
    for (int y = 20; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            if (frame.pixel(x, y).g < 64) continue;
            ++lit;
            const bool inBox = x >= origin.x - 1 && x <= origin.x + size.x + 1 && y >= origin.y - 1 &&
                               y <= origin.y + size.y + 1;
            outside += inBox ? 0 : 1;
        }
    EXPECT_GT(lit, 40);
    EXPECT_EQ(outside, 0);
}

// The low settings draw the cameras at half size and stretch them onto the frame; the 2D is
// drawn after that at full size, so a one-pixel line stays one pixel wide.
TEST_F(GlRenderTest, BelowFullScaleOnlyTheSceneIsDrawnSmall) {
    Material red(ShaderKind::Unlit, {1, 0, 0, 1});
    DrawList list;
    list.cameras.push_back(frontCamera());
    list.items.push_back({&quad_, &red, at(-2.5f, 0.0f, 0.0f, 5.0f), 0}); // the left half
    Canvas2D canvas;
    canvas.quad({41, 0, 1, 64}, {0, 1, 0, 1});
    renderer_->setRenderScale(0.5f);
    const Picture frame = render(list, &canvas);
    ASSERT_EQ(frame.width, 64);
    ASSERT_EQ(frame.height, 64);
    EXPECT_TRUE(near(frame.pixel(10, 32), kRed));
    EXPECT_TRUE(near(frame.pixel(54, 32), kBlue));
    EXPECT_TRUE(near(frame.pixel(41, 20), kGreen));
    EXPECT_TRUE(near(frame.pixel(40, 20), kBlue));
    EXPECT_TRUE(near(frame.pixel(42, 20), kBlue));
}

TEST_F(GlRenderTest, ScreenshotWritesTheFrameAsPng) {
    Material red(ShaderKind::Unlit, {1, 0, 0, 1});
    DrawList list;
    list.cameras.push_back(frontCamera());
    list.items.push_back({&quad_, &red, at(2.5f), 0});
    const Picture frame = render(list);
    const std::string path = (std::filesystem::temp_directory_path() / "hp_render_shot.png").string();
    std::string why;
    ASSERT_TRUE(saveScreenshot(*renderer_, path, &why)) << why;
    Picture back;
    ASSERT_TRUE(readPicture(path, back, &why)) << why;
    std::remove(path.c_str());
    EXPECT_EQ(back.width, frame.width);
    EXPECT_EQ(back.height, frame.height);
    EXPECT_EQ(back.rgba, frame.rgba);
}

TEST_F(GlRenderTest, ParticlesDrawAsSpritesWhereTheyAre) {
    ParticleSettings settings;
    settings.speed = 0.0f;
    settings.speedJitter = 0.0f;
    settings.gravity = glm::vec3(0.0f);
    settings.startSize = settings.endSize = 2.0f;
    settings.colorOverLife = {glm::vec4(1.0f), glm::vec4(1.0f), glm::vec4(1.0f)};
    settings.rate = 0.0f;
    ParticleEmitter sparks(settings);
    sparks.burst(3, glm::translate(glm::mat4(1.0f), {2.5f, 0.0f, 0.0f}));
    struct Case {
        ShaderKind kind;
        glm::vec4 color;
        Px expected;
    };
    for (const Case& c : {Case{ShaderKind::Additive, {1, 0, 0, 1}, {255, 0, 255, 255}},
                          Case{ShaderKind::Transparent, {1, 0, 0, 0.5f}, {128, 0, 128, 255}}}) {
        Material material(c.kind, c.color);
        DrawList list;
        list.cameras.push_back(frontCamera());
        list.particles.push_back({&sparks, &material, 0});
        const Picture frame = render(list);
        // Three sprites on one spot: additive saturates, alpha blending layers up towards red.
        if (c.kind == ShaderKind::Additive) {
            EXPECT_TRUE(near(frame.pixel(48, 32), c.expected));
        } else {
            EXPECT_GT(frame.pixel(48, 32).r, 200);
        }
        EXPECT_TRUE(near(frame.pixel(16, 32), kBlue));
        EXPECT_TRUE(near(frame.pixel(48, 20), kBlue)); // above the 2 m sprite
    }
}

TEST_F(GlRenderTest, SpritesAreSoftRoundAndRibbonsJoinTheirPointsInOrder) {
    // 6.4 pixels a metre; the frame's centre is the origin.
    ParticleSettings settings;
    settings.gravity = glm::vec3(0.0f);
    settings.colorOverLife = {glm::vec4(1.0f), glm::vec4(1.0f), glm::vec4(1.0f)};
    settings.startSize = settings.endSize = 4.0f;
    ParticleEmitter sprite(settings);
    sprite.place({});
    settings.shape = ParticleShape::Ribbon;
    settings.startSize = settings.endSize = 1.0f;
    ParticleEmitter ribbon(settings);
    // An L: along x at y = 3, then down x = 3; a ribbon must not cut the corner.
    for (const glm::vec3 p : {glm::vec3(-3, 3, 0), glm::vec3(0, 3, 0), glm::vec3(3, 3, 0), glm::vec3(3, -3, 0)})
        ribbon.place({p});
    Material red(ShaderKind::Additive, {1, 0, 0, 1});
    DrawList list;
    list.cameras.push_back(frontCamera(glm::vec4(0, 0, 0, 1)));
    list.particles.push_back({&sprite, &red, 0});
    list.particles.push_back({&ribbon, &red, 0});
    const Picture frame = render(list);
    const auto redAt = [&](float x, float y) {
        return frame.pixel(32 + static_cast<int>(std::lround(x * 6.4f)), 32 - static_cast<int>(std::lround(y * 6.4f))).r;
    };
    EXPECT_GT(redAt(0, 0), 240);                     // full at the centre
    EXPECT_LT(redAt(1.5f, 0), 140);                  // fading towards its rim
    EXPECT_GT(redAt(1.5f, 0), 10);
    EXPECT_LT(redAt(1.6f, 1.6f), 8);                 // the square's corner stays clear
    EXPECT_GT(redAt(-1.5f, 3), 80);                  // along the ribbon's first leg
    EXPECT_GT(redAt(3, -1.5f), 80);                  // and down its second
    EXPECT_LT(redAt(2.0f, 2.0f), 8);                 // nothing across the corner
    EXPECT_LT(redAt(-1.5f, 3.45f), redAt(-1.5f, 3)); // soft across its width
}

TEST(NullRenderer, AcceptsAFrameAndHasNoPixels) {
    NullRenderer renderer;
    renderer.beginFrame({64, 64});
    renderer.drawScene(DrawList{});
    renderer.drawCanvas(Canvas2D{});
    renderer.endFrame();
    std::string why;
    EXPECT_FALSE(saveScreenshot(renderer, "/tmp/none.png", &why));
    EXPECT_EQ(why, "/tmp/none.png: the null renderer has no pixels to save");
}

// A block floating over a deck in a low sun from -x: its shadow falls on the deck toward +x by
// its height, the deck elsewhere keeps the sun, and the low setting (shadows off) draws none.
TEST_F(GlRenderTest, ACasterShadowsTheSurfaceUnderItTowardTheSunsTravelAndOnlyThere) {
    Mesh deck = primitives::plane(glm::vec2(16.0f), glm::ivec2(4));
    Mesh block = primitives::box(glm::vec3(2.0f));
    Picture white(1, 1, {255, 255, 255, 255});
    const auto texture = std::make_shared<Texture>(std::move(white));
    Material plain(ShaderKind::Lit, {1, 1, 1, 1}), textured(ShaderKind::Lit, {1, 1, 1, 1});
    textured.setTexture(texture);
    Material grey(ShaderKind::Lit, {0.5f, 0.5f, 0.5f, 1});
    DrawList list;
    CameraView cam; // looking straight down from 20 m, 16 m across
    cam.position = {0.0f, 20.0f, 0.0f};
    cam.view = CameraView::lookAt(cam.position, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
    cam.projection = CameraView::orthographic(8.0f, 1.0f, 0.1f, 100.0f);
    cam.clear = ClearMode::Sky;
    cam.clearColor = {0, 0, 0, 1};
    list.cameras.push_back(cam);
    list.lights.ambient = glm::vec3(0.2f);
    list.lights.sun = {glm::normalize(glm::vec3(1.0f, -1.0f, 0.0f)), glm::vec3(1.0f)};
    list.lights.hasSun = true;
    // The block spans y 2..4 over x, z in -1..1: its shadow on the deck spans x 1..5.
    const glm::mat4 viewProj = cam.projection * cam.view;
    const auto pixelAt = [&](glm::vec3 world) {
        const glm::vec4 clip = viewProj * glm::vec4(world, 1.0f);
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        return glm::ivec2(glm::floor((ndc * 0.5f + 0.5f) * 64.0f));
    };
    const auto red = [&](const Picture& frame, glm::vec3 world) {
        const glm::ivec2 p = pixelAt(world);
        return static_cast<int>(frame.pixel(p.x, 63 - p.y).r);
    };
    // Lit deck: 0.2 + 0.707 of the sun (0.91, 232); in the shadow the ambient alone (51).
    struct Case {
        const char* name;
        const Material* deck;
        bool shadows;
    } cases[] = {{"plain", &plain, true}, {"textured", &textured, true}, {"low setting", &plain, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list.items.clear();
        list.items.push_back({&deck, c.deck, glm::mat4(1.0f), 0});
        list.items.push_back({&block, &grey, glm::translate(glm::mat4(1.0f), {0.0f, 3.0f, 0.0f}), 0});
        renderer_->setShadows(c.shadows);
        const Picture frame = render(list);
        for (const glm::vec3 lit : {glm::vec3(-3, 0, 0), glm::vec3(3, 0, 4), glm::vec3(3, 0, -4), glm::vec3(6.5f, 0, 0)})
            EXPECT_GT(red(frame, lit), 215) << "at x " << lit.x << " z " << lit.z;
        for (const glm::vec3 under : {glm::vec3(2, 0, 0), glm::vec3(4, 0, 0.5f)})
            if (c.shadows) EXPECT_LT(red(frame, under), 70) << "at x " << under.x;
            else EXPECT_GT(red(frame, under), 215) << "at x " << under.x;
    }
}

} // namespace
} // namespace hp::test
