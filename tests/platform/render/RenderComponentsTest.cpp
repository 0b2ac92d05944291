// The scene components through the engine's frame: a loaded scene is drawn by its camera with its
// layer mask, colours set by property name show in the next frame, deactivated objects vanish,
// and bad names in a scene are reported at load.
#include "AllocationCounter.h"
#include "RenderFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/RenderClasses.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Layers.h"
#include "platform/runtime/SceneLoader.h"
#include "platform/ui/UiClasses.h"
#include "platform/ui/UiSystem.h"
#include "platform/water/OceanSurface.h"
#include "platform/water/WaterClasses.h"

#include <gmock/gmock.h>

namespace hp::test {
namespace {

using ::testing::ElementsAre;
using Px = glm::u8vec4;
constexpr Px kBlue{0, 0, 255, 255}, kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255};

class RenderComponentsTest : public RenderFixture {
  protected:
    void SetUp() override {
        RenderFixture::SetUp();
        if (IsSkipped()) return;
        registerRenderClasses();
        system_ = std::make_unique<RenderSystem>(*renderer_, context_.get(), HARBOR_ASSET_DIR);
        engine_.addSubsystem(*system_);
    }
    void TearDown() override {
        if (system_) engine_.removeSubsystem(*system_);
    }
    Picture frame() {
        engine_.frame(0.02f);
        Picture out;
        EXPECT_TRUE(renderer_->readPixels(out));
        return out;
    }

    Engine engine_;
    SceneLoader loader_{engine_, HARBOR_FIXTURE_DIR};
    std::unique_ptr<RenderSystem> system_;
};

TEST_F(RenderComponentsTest, LoadedSceneDrawsThroughItsCamera) {
    ASSERT_TRUE(loader_.loadScene("Lookout"));
    Picture f = frame();
    EXPECT_TRUE(near(f.pixel(48, 32), kRed));   // Buoy, Default layer
    EXPECT_TRUE(near(f.pixel(16, 16), kGreen)); // Blip, Radar layer, green through "_TintColor"
    EXPECT_TRUE(near(f.pixel(16, 48), kBlue));  // Label is on the UI layer, which the camera skips
    EXPECT_EQ(Camera::main(), engine_.find("Main Camera")->getComponent<Camera>());

    GameObject* buoy = engine_.find("Buoy");
    buoy->getComponent<MeshRenderer>()->material().setColor("_Color", {0, 1, 0, 1});
    f = frame();
    EXPECT_TRUE(near(f.pixel(48, 32), kGreen));

    buoy->setActive(false);
    f = frame();
    EXPECT_TRUE(near(f.pixel(48, 32), kBlue));

    engine_.find("Main Camera")->getComponent<Camera>()->cullingMask.bits = 0xffffffffu;
    f = frame();
    EXPECT_TRUE(near(f.pixel(16, 48), Px{255, 255, 0, 255}));
}

TEST_F(RenderComponentsTest, APartOnItsParentsLayerShowsAndHidesWithIt) {
    ASSERT_TRUE(loader_.loadScene("Lookout"));
    // The blip's dot is authored on the UI layer, which the camera skips, but draws on the blip's.
    Picture f = frame();
    EXPECT_TRUE(near(f.pixel(19, 13), Px{255, 255, 255, 255}));
    engine_.find("Blip")->setLayer(Layers::Invisible);
    f = frame();
    EXPECT_TRUE(near(f.pixel(19, 13), kBlue));
    EXPECT_TRUE(near(f.pixel(16, 16), kBlue));
}

TEST_F(RenderComponentsTest, InterfaceCanvasDrawsOverTheScene) {
    registerUiClasses();
    UiSystem ui(engine_);
    engine_.addSubsystem(ui);
    std::string why;
    std::shared_ptr<const Font> font = Font::load(HARBOR_ASSET_DIR "/fonts/DejaVuSans.ttf", 32, &why);
    ASSERT_NE(font, nullptr) << why;
    system_->setInterface(&ui, font);
    ASSERT_TRUE(loader_.loadScene("HudOverlay"));
    frame(); // the interface learns the frame size here
    const Picture f = frame();
    EXPECT_EQ(ui.screenWidth(), 64);
    EXPECT_TRUE(near(f.pixel(10, 8), kRed)); // 4 px in from the top left, 20 x 10
    EXPECT_TRUE(near(f.pixel(10, 16), kBlue));
    EXPECT_TRUE(near(f.pixel(30, 8), kBlue));
    system_->setInterface(nullptr, nullptr);
}

TEST_F(RenderComponentsTest, CameraCanvasDrawsRightAfterItsCamera) {
    registerUiClasses();
    UiSystem ui(engine_);
    engine_.addSubsystem(ui);
    std::string why;
    std::shared_ptr<const Font> font = Font::load(HARBOR_ASSET_DIR "/fonts/DejaVuSans.ttf", 32, &why);
    ASSERT_NE(font, nullptr) << why;
    system_->setInterface(&ui, font);
    ASSERT_TRUE(loader_.loadScene("CameraCanvas"));
    frame();
    const Picture f = frame();
    EXPECT_TRUE(near(f.pixel(16, 32), kRed));   // the canvas covers the main camera's frame...
    EXPECT_TRUE(near(f.pixel(48, 32), kGreen)); // ...and the later camera draws over its half
    system_->setInterface(nullptr, nullptr);
}

TEST_F(RenderComponentsTest, ActiveSeaIsDrawnUnderTheCameraWithItsWaves) {
    registerWaterClasses();
    ASSERT_TRUE(loader_.loadScene("OpenSea"));
    const Picture f = frame();        // looking straight down, far from the origin
    EXPECT_GT(f.pixel(32, 32).r, 60); // red water in ambient light
    EXPECT_LT(f.pixel(32, 32).b, 30);
    const DrawList& list = system_->lastDrawList();
    ASSERT_EQ(list.oceans.size(), 1u);
    const OceanDraw& sea = list.oceans[0];
    EXPECT_EQ(glm::vec3(sea.model[3]), glm::vec3(5000, 0, 3000));
    const Ocean& ocean = engine_.find("Sea")->getComponent<OceanSurface>()->ocean();
    ASSERT_EQ(sea.waves.count, ocean.waves().count);
    EXPECT_FLOAT_EQ(sea.waves.waveA[0].z, ocean.waves().waves[0].amplitude * 2.0f);
    EXPECT_FLOAT_EQ(sea.time, static_cast<float>(engine_.time().time));
}

TEST_F(RenderComponentsTest, SteadyFrameDoesNotAllocate) {
    registerUiClasses();
    UiSystem ui(engine_);
    engine_.addSubsystem(ui);
    std::string why;
    std::shared_ptr<const Font> font = Font::load(HARBOR_ASSET_DIR "/fonts/DejaVuSans.ttf", 32, &why);
    ASSERT_NE(font, nullptr) << why;
    system_->setInterface(&ui, font);
    ASSERT_TRUE(loader_.loadScene("Lookout"));
    ASSERT_TRUE(loader_.loadScene("HudOverlay"));
    const TextStyle style;
    const auto drawFrame = [&] {
        system_->overlay().quad({2, 2, 10, 4}, {1, 1, 1, 1});
        system_->overlay().text(*font, "Speed 12 kn", {2, 40}, style);
        engine_.frame(0.02f);
    };
    // First uploads and shader variants, the renderer's warm-up of every variant included.
    for (int i = 0; i < 3 || renderer_->warmUp(0); ++i)
        drawFrame();
    const std::size_t before = allocationCount();
    for (int i = 0; i < 10; ++i)
        drawFrame();
    EXPECT_EQ(allocationCount() - before, 0u);
    system_->setInterface(nullptr, nullptr);
}

TEST(RenderComponents, BadNamesAreReportedWithFileObjectAndField) {
    registerRenderClasses();
    Engine engine;
    SceneLoader loader(engine, HARBOR_FIXTURE_DIR);
    EXPECT_FALSE(loader.loadScene("BadRender"));
    EXPECT_THAT(
        loader.lastErrors(),
        ElementsAre("scenes/BadRender.json: Cam: components[0].Camera.clearFlags: unknown value "
                    "\"sometimes\" (one of color, skybox, depth, nothing)",
                    "scenes/BadRender.json: Cam: components[0].Camera.cullingMask: no layer named \"Clouds\"",
                    "scenes/BadRender.json: Teapot: components[0].MeshRenderer.mesh: no mesh named 'Teapot'",
                    "scenes/BadRender.json: Teapot: components[0].MeshRenderer.shader: unknown value "
                    "\"glossy\" (one of unlit, lit, transparent, additive)"));
}

TEST(RenderSystemHeadless, RunsFramesWithTheNullRendererAndReportsTheScreenshot) {
    registerRenderClasses();
    Engine engine;
    NullRenderer renderer;
    RenderSystem system(renderer, nullptr, HARBOR_ASSET_DIR, {320, 200});
    engine.addSubsystem(system);
    SceneLoader loader(engine, HARBOR_FIXTURE_DIR);
    ASSERT_TRUE(loader.loadScene("Lookout"));
    system.requestScreenshot("/tmp/hp-null-shot.png");
    engine.frame(0.02f);
    EXPECT_EQ(system.lastDrawList().cameras.size(), 1u);
    EXPECT_EQ(system.lastDrawList().items.size(), 4u); // buoy, blip and its dot, label
    EXPECT_EQ(system.lastScreenshotError(), "/tmp/hp-null-shot.png: the null renderer has no pixels to save");
    engine.removeSubsystem(system);
}

// A night harbour switches on more point lights than the shaders take: the nearest to the eye
// count, whatever order they were switched on in.
TEST(RenderSystemHeadless, MorePointLightsThanSlotsKeepsTheNearestToTheCamera) {
    registerRenderClasses();
    Engine engine;
    NullRenderer renderer;
    RenderSystem system(renderer, nullptr, HARBOR_ASSET_DIR, {320, 200});
    engine.addSubsystem(system);
    GameObject& eye = engine.createObject("Eye");
    eye.setTag("MainCamera");
    eye.transform().setPosition({100.0f, 5.0f, 0.0f});
    eye.addComponent<Camera>();
    // Switched on farthest first; distances from the eye 60, 50, ... 10.
    for (int i = 0; i < kMaxPointLights + 2; ++i) {
        GameObject& go = engine.createObject("Lamp" + std::to_string(i));
        go.transform().setPosition({100.0f + 10.0f * static_cast<float>(kMaxPointLights + 2 - i), 5.0f, 0.0f});
        go.addComponent<Light>().type = LightType::Point;
    }
    engine.frame(0.02f);
    const LightSet& lights = system.lastDrawList().lights;
    ASSERT_EQ(lights.pointCount, kMaxPointLights);
    for (int i = 0; i < kMaxPointLights; ++i)
        EXPECT_FLOAT_EQ(lights.points[static_cast<std::size_t>(i)].position.x, 110.0f + 10.0f * static_cast<float>(i));
    engine.removeSubsystem(system);
}

} // namespace
} // namespace hp::test
