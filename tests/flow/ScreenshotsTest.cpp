// Level 2 drawn offscreen in each of the four views and with each outcome panel: every picture
// has something in it and no two are alike. Level 3's squall: a lightning strike shows in every
// view.
#include <gtest/gtest.h>

#include "GameClasses.h"
#include "app/GameHost.h"
#include "hud/HudLinks.h"
#include "hud/IngameUiManager.h"
#include "level/LevelManager.h"
#include "render/GlRenderer.h"
#include "render/OffscreenContext.h"
#include "store/GameStore.h"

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

TEST(Screenshots, EveryViewAndPanelOfLevel2ShowsSomethingOfItsOwn) {
    std::string why;
    auto context = OffscreenContext::create(480, 270, &why);
    if (!context) GTEST_SKIP() << "no GL context: " << why;
    auto renderer = GlRenderer::create(*context, &why);
    ASSERT_NE(renderer, nullptr) << why;
    registerGameClasses();
    Prefs prefs = Prefs::inMemory();
    GameStore::install(&prefs);
    int level = 2;
    HudLinks::levelIndexNo = &level;
    std::vector<std::pair<std::string, Picture>> shots;
    {
        GameHost host(HostSettings{HARBOR_ASSET_DIR, true, renderer.get(), context.get()});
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
        GameHost host(HostSettings{HARBOR_ASSET_DIR, true, renderer.get(), context.get()});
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
    HudLinks::levelIndexNo = nullptr;
    GameStore::install(nullptr);

    ASSERT_EQ(shots.size(), 6u);
    for (const auto& [what, picture] : shots) EXPECT_GT(variety(picture), 0.05) << what << " looks blank";
    for (std::size_t i = 0; i < shots.size(); ++i)
        for (std::size_t j = i + 1; j < shots.size(); ++j)
            EXPECT_GT(difference(shots[i].second, shots[j].second), 0.02)
                << shots[i].first << " and " << shots[j].first << " look alike";
}

TEST(Screenshots, LightningStrikesInEveryViewOfTheSquall) {
    std::string why;
    auto context = OffscreenContext::create(480, 270, &why);
    if (!context) GTEST_SKIP() << "no GL context: " << why;
    auto renderer = GlRenderer::create(*context, &why);
    ASSERT_NE(renderer, nullptr) << why;
    registerGameClasses();
    Prefs prefs = Prefs::inMemory();
    GameStore::install(&prefs);
    int level = 3;
    HudLinks::levelIndexNo = &level;
    struct Shot {
        std::string what;
        Picture strike, between;
    };
    std::vector<Shot> shots;
    Picture calm;
    {
        GameHost host(HostSettings{HARBOR_ASSET_DIR, true, renderer.get(), context.get()});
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
    HudLinks::levelIndexNo = nullptr;
    GameStore::install(nullptr);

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
