// Level 2 drawn offscreen in each of the four views and with each outcome panel: every picture
// has something in it and no two are alike. Level 3's squall: a lightning strike shows in every
// view.
#include "game/GameClasses.h"
#include "platform/app/GameHost.h"
#include "game/core/ChosenLevel.h"
#include "game/hud/IngameUiManager.h"
#include "game/level/LevelManager.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/OffscreenContext.h"
#include "platform/store/GameStore.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

namespace hp::test {
namespace {

/// Share of pixels that differ noticeably between two pictures of one size.
double difference(const Picture& a, const Picture& b) {
    std::size_t differ = 0;
    for (std::size_t i = 0; i + 3 < a.rgba.size(); i += 4) {
        int d = 0;
        for (int c = 0; c < 3; ++c) d += std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c]));
        differ += d > 30;
    }
    return double(differ) / double(a.rgba.size() / 4);
}

/// Share of pixels unlike the picture's first pixel (a blank frame is one colour).
double variety(const Picture& p) {
    std::size_t unlike = 0;
    for (std::size_t i = 0; i + 3 < p.rgba.size(); i += 4) {
        int d = 0;
        for (int c = 0; c < 3; ++c) d += std::abs(int(p.rgba[i + c]) - int(p.rgba[c]));
        unlike += d > 30;
    }
    return double(unlike) / double(p.rgba.size() / 4);
}

/// An offscreen GL surface, a store in memory and the chosen level, for one test's hosts.
struct Offscreen {
    std::unique_ptr<OffscreenContext> context;
    std::unique_ptr<GlRenderer> renderer;
    Prefs prefs = Prefs::inMemory();
    int level;
    int levelBefore = ChosenLevel::number;

    /// Null, with the reason, on a machine without GL; `renderer` is null, with the reason, when
    /// there is a context but it cannot draw.
    static std::unique_ptr<Offscreen> open(int width, int height, int level, std::string& why) {
        auto o = std::make_unique<Offscreen>(level);
        o->context = OffscreenContext::create(width, height, &why);
        if (!o->context) return nullptr;
        o->renderer = GlRenderer::create(*o->context, &why);
        registerGameClasses();
        GameStore::install(&o->prefs);
        ChosenLevel::number = o->level;
        return o;
    }
    explicit Offscreen(int n) : level(n) {}
    ~Offscreen() {
        ChosenLevel::number = levelBefore;
        GameStore::install(nullptr);
    }
    HostSettings host() const { return HostSettings{HARBOR_ASSET_DIR, true, renderer.get(), context.get()}; }
};

TEST(Screenshots, EveryViewAndPanelOfLevel2ShowsSomethingOfItsOwn) {
    std::string why;
    auto gl = Offscreen::open(480, 270, 2, why);
    if (!gl) GTEST_SKIP() << "no GL context: " << why;
    ASSERT_NE(gl->renderer, nullptr) << why;
    GlRenderer* renderer = gl->renderer.get();
    std::vector<std::pair<std::string, Picture>> shots;
    {
        GameHost host(gl->host());
        ASSERT_TRUE(host.installScenes());
        auto run = [&](double seconds) {
            for (double t = 0; t < seconds; t += 0.1) host.engine().frame(0.1f); // few frames: each is drawn
        };
        auto shoot = [&](const std::string& what) {
            Picture p;
            ASSERT_TRUE(renderer->readPixels(p));
            shots.emplace_back(what, std::move(p));
        };
        host.engine().scenes().load("Splash");
        run(0.1);
        host.engine().scenes().load("Level2");
        run(3.0);
        IngameUiManager* hud = IngameUiManager::instance.get();
        ASSERT_NE(hud, nullptr);
        for (int view = 0; view < 4; ++view) {
            shoot("view " + std::to_string(hud->camCount));
            hud->SwitchCamCount();
            run(1.0);
        }
        ASSERT_EQ(hud->camCount, 0);
        hud->fuelBarValue(0.0f); // the tank runs dry: the failed panel
        run(5.0);
        ASSERT_TRUE(hud->levelFailedScreen && hud->levelFailedScreen->activeInHierarchy());
        shoot("failed panel");
    }
    {
        GameHost host(gl->host());
        ASSERT_TRUE(host.installScenes());
        host.engine().scenes().load("Level2");
        for (int i = 0; i < 30; ++i) host.engine().frame(0.1f);
        IngameUiManager* hud = IngameUiManager::instance.get();
        ASSERT_NE(hud, nullptr);
        hud->isGameOver = true;
        hud->startSequence("showLevelCompleteScreen");
        for (int i = 0; i < 50; ++i) host.engine().frame(0.1f);
        ASSERT_TRUE(hud->levelCompleteScreen && hud->levelCompleteScreen->activeInHierarchy());
        Picture p;
        ASSERT_TRUE(renderer->readPixels(p));
        shots.emplace_back("complete panel", std::move(p));
    }

    ASSERT_EQ(shots.size(), 6u);
    for (const auto& [what, picture] : shots) EXPECT_GT(variety(picture), 0.05) << what << " looks blank";
    for (std::size_t i = 0; i < shots.size(); ++i)
        for (std::size_t j = i + 1; j < shots.size(); ++j)
            EXPECT_GT(difference(shots[i].second, shots[j].second), 0.02)
                << shots[i].first << " and " << shots[j].first << " look alike";
}

/// What the radar's disc shows in a frame: its pixels sorted by what they look like.
struct RadarLook {
    int bezel = 0, bezelSamples = 0; // rays out from the centre that cross the light bezel
    int corners = 0;                 // corners of the disc's square that show something else
    double background = 0.0;         // share of the inner disc in the radar's background colour
    int gold = 0, green = 0, white = 0;
};

RadarLook lookAtRadar(const Picture& p, const Camera& radar, Color bezelColour) {
    const glm::ivec2 size(p.width, p.height);
    const glm::ivec4 r = radar.view(size).pixelRect(size); // from the bottom left
    const glm::vec2 c(r.x + 0.5f * r.z, size.y - (r.y + 0.5f * r.w));
    const float radius = 0.5f * r.z;
    const glm::vec4 bg = radar.backgroundColor * 255.0f, bezel = bezelColour * 255.0f;
    auto at = [&](glm::vec2 q) { return p.pixel(int(q.x), int(q.y)); };
    auto like = [](glm::u8vec4 a, glm::vec4 b, float tolerance) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
               std::abs(a.b - b.b) <= tolerance;
    };
    auto light = [](glm::u8vec4 a) { return a.r > 190 && a.g > 190 && a.b > 190; };
    RadarLook look;
    for (float degrees : {0.0f, 45.0f, 135.0f, 180.0f, 225.0f, 270.0f, 315.0f}) { // 90 is the north tab
        const float a = glm::radians(degrees);
        ++look.bezelSamples;
        bool found = false;
        for (float f = 0.88f; f <= 1.0f && !found; f += 0.01f)
            found = light(at(c + f * radius * glm::vec2(std::cos(a), -std::sin(a))));
        look.bezel += found;
    }
    for (glm::vec2 corner : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(-1, 1), glm::vec2(1, 1)}) {
        const glm::u8vec4 q = at(c + corner * (radius - 2.0f));
        look.corners += !like(q, bg, 12.0f) && !like(q, bezel, 12.0f);
    }
    int inner = 0, plain = 0;
    for (int y = int(c.y - radius); y <= int(c.y + radius); ++y)
        for (int x = int(c.x - radius); x <= int(c.x + radius); ++x) {
            const float d = glm::length(glm::vec2(x + 0.5f, y + 0.5f) - c) / radius;
            if (d > 0.9f) continue;
            const glm::u8vec4 q = p.pixel(x, y);
            ++inner;
            plain += like(q, bg, 12.0f);
            look.gold += q.r > 200 && q.g > 150 && q.g < 235 && q.b < 120;
            look.green += q.g > 150 && q.r < 90 && q.b < 140;
            look.white += d < 0.15f && q.r > 220 && q.g > 220 && q.b > 220;
        }
    look.background = inner ? double(plain) / inner : 0.0;
    return look;
}

TEST(Screenshots, TheRadarIsAFramedDiscWithItsIconsWhereverTheViewAndScreenPutIt) {
    std::string why;
    auto gl = Offscreen::open(640, 360, 2, why);
    if (!gl) GTEST_SKIP() << "no GL context: " << why;
    ASSERT_NE(gl->renderer, nullptr) << why;
    GlRenderer* renderer = gl->renderer.get();
    {
        GameHost host(gl->host());
        ASSERT_TRUE(host.installScenes());
        host.engine().scenes().load("Splash");
        host.engine().frame(0.1f);
        host.engine().scenes().load("Level2");
        // Long frames (a third of a second each, the cap): few frames to draw past the fade-in.
        for (int i = 0; i < 10; ++i)
            host.engine().frame(1.0f / 3.0f);
        IngameUiManager* hud = IngameUiManager::instance.get();
        ASSERT_NE(hud, nullptr);
        const Camera* radar = host.engine().findAny("RadarCam")->getComponent<Camera>();
        const Color bezel = host.engine().findAny("Bezel")->getComponent<Image>()->color();
        struct Case {
            glm::ivec2 screen;
            int view; // camCount: 0 follow, 1 cabin
        };
        // 16:9, then a 4:3 tablet (half size), in both places the radar goes. Held upright a level
        // shows the turn-your-phone card instead.
        const Case cases[] = {{{640, 360}, 0}, {{640, 360}, 1}, {{640, 480}, 1}, {{640, 480}, 0}};
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.screen.x << " x " << c.screen.y << ", view " << c.view);
            gl->context->resize(c.screen.x, c.screen.y);
            while (hud->camCount != c.view)
                hud->SwitchCamCount();
            host.engine().frame(0.1f); // the interface takes the new screen size at this frame's drawing
            host.engine().frame(0.1f);
            Picture p;
            ASSERT_TRUE(renderer->readPixels(p));
            ASSERT_EQ(p.width, c.screen.x);
            const RadarLook look = lookAtRadar(p, *radar, bezel);
            EXPECT_EQ(look.bezel, look.bezelSamples) << "the bezel runs round the disc";
            EXPECT_EQ(look.corners, 4) << "the square's corners show the view behind";
            EXPECT_GT(look.background, 0.6) << "the disc is the radar's sea";
            EXPECT_GT(look.gold, 10) << "medal stars";
            EXPECT_GT(look.green, 5) << "the berth";
            EXPECT_GT(look.white, 3) << "the ship's arrow at the centre";
        }
    }
}

TEST(Screenshots, LightningStrikesInEveryViewOfTheSquall) {
    std::string why;
    auto gl = Offscreen::open(480, 270, 3, why);
    if (!gl) GTEST_SKIP() << "no GL context: " << why;
    ASSERT_NE(gl->renderer, nullptr) << why;
    GlRenderer* renderer = gl->renderer.get();
    struct Shot {
        std::string what;
        Picture strike, between;
    };
    std::vector<Shot> shots;
    Picture calm;
    {
        GameHost host(gl->host());
        ASSERT_TRUE(host.installScenes());
        auto run = [&](double seconds) {
            for (double t = 0; t < seconds; t += 0.1) host.engine().frame(0.1f);
        };
        auto read = [&](Picture& p) { ASSERT_TRUE(renderer->readPixels(p)); };
        host.engine().scenes().load("Level3");
        run(2.0);
        read(calm);
        IngameUiManager* hud = IngameUiManager::instance.get();
        LevelManager* weather = LevelManager::instance.get();
        ASSERT_TRUE(hud && weather);
        weather->StormTideOn();
        run(5.5);
        for (int view = 0; view < 4; ++view) {
            Shot s{"view " + std::to_string(hud->camCount), {}, {}};
            // Switched on afresh, each view's effect starts with a strike.
            weather->OffLightningEffect();
            weather->TurnONLightningEffect();
            host.engine().frame(0.02f);
            read(s.strike);
            run(0.5); // between two strikes
            read(s.between);
            shots.push_back(std::move(s));
            hud->SwitchCamCount();
            run(1.0);
        }
    }

    const std::string dir = ::testing::TempDir();
    ASSERT_TRUE(writePng(calm, dir + "level3_calm.png", &why)) << why;
    for (std::size_t i = 0; i < shots.size(); ++i) {
        SCOPED_TRACE(shots[i].what);
        ASSERT_TRUE(writePng(shots[i].strike, dir + "level3_strike_" + std::to_string(i) + ".png", &why)) << why;
        EXPECT_GT(variety(shots[i].strike), 0.05) << "looks blank";
        EXPECT_GT(difference(shots[i].strike, shots[i].between), 0.3) << "no strike to be seen";
        if (i == 0) {
            EXPECT_GT(difference(shots[i].strike, calm), 0.3) << "the squall looks like calm water";
        }
    }
}

} // namespace
} // namespace hp::test
