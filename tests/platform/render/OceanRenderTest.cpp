// The ocean grid seen from the side, looking a little down: the top of the water in each column
// must follow the wave formula of water/WaveSet.h, so the sea the player sees is the sea the hull
// floats on. And the sky, drawn only above the sea's far edge, must meet it without a gap.
#include "RenderFixture.h"
#include "platform/render/Material.h"
#include "platform/render/Primitives.h"

#include <cmath>
#include <glm/ext/matrix_transform.hpp>
#include <glm/trigonometric.hpp>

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

namespace hp::test {
namespace {

// A small frame over a three-wave chop, lit by a high sun, for the tests of what part of the
// sea and sky the renderer draws.
class SeaViewTest : public RenderFixture {
  protected:
    SeaViewTest() {
        size_ = {160, 90};
        sea_.setColor("_HorizonColor", {0.6f, 0.75f, 0.9f, 1.0f});
    }
    static WaveSet chop(float firstAmplitude, float firstSteepness) {
        WaveSet waves;
        waves.count = 3;
        waves.waves[0] = {{1.0f, 0.0f}, firstAmplitude, 30.0f, firstSteepness, 0.0f};
        waves.waves[1] = {{0.6f, 0.8f}, 0.5f, 18.0f, 0.5f, 1.0f};
        waves.waves[2] = {{-0.3f, 0.95f}, 0.3f, 9.0f, 0.4f, 2.0f};
        return waves;
    }
    /// The camera over `grid` (an oceanGrid of `rings` and `spokes`, 400 m across) at 3 s.
    DrawList seaView(const CameraView& cam, const Mesh& grid, int rings, int spokes, const WaveSet& waves) {
        DrawList list;
        list.cameras.push_back(cam);
        list.lights.ambient = glm::vec3(0.4f);
        list.lights.sun = {glm::normalize(glm::vec3(0.3f, -1.0f, 0.4f)), glm::vec3(0.8f)};
        list.lights.hasSun = true;
        OceanDraw& o = list.oceans.emplace_back();
        o.grid = &grid;
        o.material = &sea_;
        o.waves = OceanWaves::from(waves, 1.0f);
        o.time = 3.0f;
        o.gridRadius = 400.0f;
        o.gridRings = rings;
        o.gridSpokes = spokes;
        return list;
    }
    Material sea_{ShaderKind::Lit, {0.05f, 0.25f, 0.4f, 1.0f}};
};

// The sky is drawn only above the sea's far edge; whatever the eye's height, tilt and distance
// from the grid's centre, no pixel may be left at the frame's black between the two.
TEST_F(SeaViewTest, NoPixelIsLeftBetweenSeaAndSky) {
    struct Case {
        const char* what;
        glm::vec3 eye, target;
        float far, rollDegrees;
    };
    const Case cases[] = {
        {"low over the water, at the horizon", {0.0f, 3.0f, 0.0f}, {0.0f, 2.0f, 100.0f}, 1500.0f, 0.0f},
        {"high, looking steeply down", {0.0f, 120.0f, 0.0f}, {0.0f, 0.0f, 60.0f}, 1500.0f, 0.0f},
        {"leaning over", {0.0f, 4.0f, 0.0f}, {30.0f, 1.0f, 100.0f}, 1500.0f, 25.0f},
        {"far plane short of the grid's edge", {0.0f, 3.0f, 0.0f}, {0.0f, 2.0f, 100.0f}, 150.0f, 0.0f},
        {"near the grid's edge", {380.0f, 5.0f, 0.0f}, {500.0f, 4.0f, 0.0f}, 1500.0f, 0.0f},
    };
    const WaveSet waves = chop(0.8f, 0.6f);
    const Mesh grid = primitives::oceanGrid(400.0f, 64, 96);
    Material sky(ShaderKind::Unlit, {0.3f, 0.5f, 0.85f, 1.0f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CameraView cam;
        cam.position = c.eye;
        cam.view = glm::rotate(glm::mat4(1.0f), glm::radians(c.rollDegrees), glm::vec3(0.0f, 0.0f, 1.0f)) *
                   CameraView::lookAt(c.eye, c.target);
        cam.projection = CameraView::perspective(60.0f, 160.0f / 90.0f, 0.3f, c.far);
        cam.clear = ClearMode::Sky;
        cam.sky = &sky;
        const Picture frame = render(seaView(cam, grid, 64, 96, waves));
        int black = 0;
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x) {
                const glm::u8vec4 p = frame.pixel(x, y);
                black += p.r + p.g + p.b < 6 ? 1 : 0;
            }
        EXPECT_EQ(black, 0);
    }
}

// The renderer leaves out the grid's wedges a camera does not see; whichever way it looks, from
// wherever over the grid, the frame must be the one the whole grid gives.
TEST_F(SeaViewTest, LeavingOutWedgesOutOfViewChangesNoPixel) {
    struct Case {
        const char* what;
        glm::vec3 eye, target;
        float fovDegrees;
    };
    const Case cases[] = {
        {"low, looking along a spoke", {0.0f, 3.0f, 0.0f}, {0.0f, 2.0f, 100.0f}, 60.0f},
        {"low, between spokes", {0.5f, 2.0f, -0.3f}, {-80.0f, 0.0f, -37.0f}, 60.0f},
        {"high, looking steeply down", {0.0f, 120.0f, 0.0f}, {10.0f, 0.0f, 30.0f}, 60.0f},
        {"straight down", {0.0f, 40.0f, 0.0f}, {0.0f, 0.0f, 0.01f}, 60.0f},
        {"wide, looking up at the horizon", {0.0f, 1.5f, 0.0f}, {100.0f, 10.0f, 20.0f}, 110.0f},
        {"off the centre, back toward it", {300.0f, 6.0f, 100.0f}, {0.0f, 0.0f, 0.0f}, 50.0f},
        {"narrow, in the troughs", {0.0f, 0.4f, 0.0f}, {-30.0f, 0.0f, 100.0f}, 20.0f},
    };
    const WaveSet waves = chop(1.2f, 0.8f);
    const Mesh grid = primitives::oceanGrid(400.0f, 48, 72);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CameraView cam;
        cam.position = c.eye;
        cam.view = CameraView::lookAt(c.eye, c.target);
        cam.projection = CameraView::perspective(c.fovDegrees, 160.0f / 90.0f, 0.3f, 1500.0f);
        DrawList list = seaView(cam, grid, 48, 72, waves);
        list.oceans.back().model = glm::translate(glm::mat4(1.0f), {2.0f, 0.0f, -1.0f});
        const Picture culled = render(list);
        list.oceans.back().gridRings = 0; // not known as an oceanGrid: drawn whole
        const Picture whole = render(list);
        int differ = 0, water = 0;
        for (int y = 0; y < whole.height; ++y)
            for (int x = 0; x < whole.width; ++x) {
                differ += culled.pixel(x, y) != whole.pixel(x, y) ? 1 : 0;
                water += whole.pixel(x, y).b > 20 ? 1 : 0;
            }
        EXPECT_GT(water, 0) << "no sea in view";
        EXPECT_EQ(differ, 0);
    }
}

} // namespace
} // namespace hp::test
