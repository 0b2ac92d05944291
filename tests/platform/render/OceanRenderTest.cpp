// The ocean grid seen from the side, looking a little down: the top of the water in each column
// must follow the wave formula of water/WaveSet.h, so the sea the player sees is the sea the hull
// floats on.
#include "RenderFixture.h"
#include "platform/render/Material.h"
#include "platform/render/Primitives.h"

#include <cmath>

namespace hp::test {
namespace {

constexpr int kW = 256, kH = 128;
constexpr float kPxPerMetre = kW / 10.0f; // the camera shows x in [-5, 5], y in [-2.5, 2.5]
constexpr float kPitch = 0.0873f;         // 5 degrees down: an edge-on sheet covers no pixels
constexpr float kFarEdge = 2.0f;          // the grid's far side (z), which makes the top outline

class OceanRenderTest : public RenderFixture {
  protected:
    OceanRenderTest() { size_ = {kW, kH}; }
};

// Height of the surface above world x for one wave along ±x: solves x = x0 + Q·a·dx·cos(f) for
// the rest point x0 (monotonic while Q·a·k < 1), then y = a·sin(f).
float surfaceHeight(const Wave& w, float scale, float t, float x) {
    const float k = 2.0f * 3.14159265f / w.wavelength, omega = std::sqrt(9.81f * k), a = w.amplitude * scale;
    const auto f = [&](float x0) { return k * w.direction.x * x0 - omega * t + w.phase; };
    float x0 = x;
    for (int i = 0; i < 50; ++i)
        x0 = x - w.steepness * a * w.direction.x * std::cos(f(x0));
    return a * std::sin(f(x0));
}

TEST_F(OceanRenderTest, SilhouetteFollowsTheWaveFormula) {
    struct Case {
        const char* what;
        Wave wave;
        float scale, time;
    };
    const Case cases[] = {
        {"sine wave", {{1.0f, 0.0f}, 1.0f, 8.0f, 0.0f, 0.3f}, 1.0f, 0.7f},
        {"steep crests", {{1.0f, 0.0f}, 1.0f, 8.0f, 0.8f, 0.0f}, 1.0f, 1.9f},
        {"running the other way, half scale", {{-1.0f, 0.0f}, 1.6f, 6.0f, 0.5f, 1.0f}, 0.5f, 2.3f},
    };
    Mesh grid = primitives::plane({14.0f, 4.0f}, {224, 4});
    Material water(ShaderKind::Lit, {1, 0, 0, 1});
    water.setColor("_HorizonColor", {1, 0, 0, 1});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WaveSet set;
        set.waves[0] = c.wave;
        set.count = 1;
        DrawList list;
        CameraView cam = frontCamera();
        cam.position = glm::vec3(0.0f, std::sin(kPitch), -std::cos(kPitch)) * 50.0f;
        cam.view = CameraView::lookAt(cam.position, {0.0f, 0.0f, 0.0f});
        cam.projection = CameraView::orthographic(2.5f, 2.0f, 0.1f, 100.0f);
        list.cameras.push_back(cam);
        list.lights.ambient = glm::vec3(1.0f);
        list.lights.hasSun = false;
        list.oceans.push_back({&grid, &water, glm::mat4(1.0f), OceanWaves::from(set, c.scale), c.time, 0});
        const Picture frame = render(list);
        for (int x = 4; x < kW; x += 9) {
            int top = 0;
            while (top < kH && frame.pixel(x, top).r < 128)
                ++top;
            ASSERT_LT(top, kH) << "no water in column " << x;
            const float worldX = (static_cast<float>(x) + 0.5f) / kPxPerMetre - 5.0f;
            const float up = surfaceHeight(c.wave, c.scale, c.time, worldX) * std::cos(kPitch) +
                             kFarEdge * std::sin(kPitch);
            const float expectedRow = (2.5f - up) * kPxPerMetre;
            EXPECT_NEAR(static_cast<float>(top), expectedRow, 1.5f) << "column " << x;
        }
    }
}

} // namespace
} // namespace hp::test
