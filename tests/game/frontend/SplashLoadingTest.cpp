// The splash screen hands over to the menu once the intro and the promotion after it have
// played (or the intro could not play); the loading screen fills its bar and loads the chosen
// level at 91 % of the icon's run.
#include <gtest/gtest.h>

#include "game/GameClasses.h"
#include "TestWorld.h"
#include "game/core/GameManager.h"
#include "game/frontend/LevelSelectionScript.h"
#include "game/frontend/LoadingScript.h"
#include "game/frontend/SplashScript.h"
#include "platform/runtime/Log.h"
#include "platform/services/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/video/VideoPlayer.h"

namespace hp::test {
namespace {

// Sets the chosen level for one scope. The number is static and would otherwise carry over into
// later tests, so the destructor puts the former value back, even when an ASSERT leaves the test
// early.
struct ChosenLevel {
    // Member initialisers run before the constructor's body, so this saves the old value before it
    // is overwritten.
    int before = LevelSelectionScript::levelIndexNo;
    explicit ChosenLevel(int n) { LevelSelectionScript::levelIndexNo = n; }
    ~ChosenLevel() { LevelSelectionScript::levelIndexNo = before; }
};

class Screens : public ::testing::Test {
protected:
    // The classes must be registered before a scene is loaded, because scene data names its
    // components by type. It runs again for each test, so registering has to be repeatable.
    void SetUp() override { registerGameClasses(); }
    const std::string& scene() { return world.engine().scenes().activeName(); }
    TestWorld world;
};

TEST_F(Screens, TheSplashPlaysTheWholeIntroThenOpensTheMenu) {
    world.load("Splash");
    VideoPlayer* intro = world.find("Intro")->getComponent<VideoPlayer>();
    ASSERT_TRUE(intro->isPlaying());
    EXPECT_EQ(intro->file(), "Title.mp4");
    world.advance(3.5); // the intro runs 4 s
    EXPECT_EQ(scene(), "Splash");
    EXPECT_TRUE(intro->isPlaying());
    // Brings the clock to 4.5 s, past the end of the 4 s intro.
    world.advance(1.0);
    // Then the promotion of the maker's other games stands for 4 s and moves on to the menu.
    EXPECT_FALSE(intro->isPlaying());
    EXPECT_EQ(scene(), "Splash");
    EXPECT_TRUE(world.find("Intro/Promotion")->activeInHierarchy());
    // 7.9 s in all, just short of the 8 s that intro and promotion take together; the next 0.2 s
    // go past it.
    world.advance(3.4);
    EXPECT_EQ(scene(), "Splash");
    world.advance(0.2);
    EXPECT_EQ(scene(), "Menu");
    EXPECT_NE(GameManager::instance.get(), nullptr) << "the game state came along";
}

TEST_F(Screens, AnIntroThatCannotOpenStillReachesTheMenuWithOneLine) {
    LogCapture log;
    // With playOnAwake off, the player does not start by itself, so SplashScript has to ask for
    // the video and deal with the failure. An empty result from loadText means the scene was read
    // without complaint.
    ASSERT_TRUE(world.loadText(R"({ "objects": [ {"name": "Intro", "components": [
        {"type": "VideoPlayer", "file": "Missing.mp4", "playOnAwake": false, "endMessage": "IntroOver"},
        {"type": "SplashScript"}]} ] })").empty());
    // Two frames are far less than the intro's 4 s, so the failure itself must lead on to the
    // menu, not a wait.
    world.frames(2);
    EXPECT_EQ(scene(), "Menu");
    int lines = 0;
    // The comparison adds 1 for a line that names the file and 0 otherwise, so repeated complaints
    // would push the total above 1.
    for (const std::string& l : log.lines()) lines += l.find("Missing.mp4") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(Screens, StartGameOpensThePromotionOnlyWhenAsked) {
    for (bool promo : {false, true}) {
        world.load("Splash");
        // Both passes may add to the same list, so only its growth is compared.
        const std::size_t before = Application::current()->openedLinks().size();
        SplashScript::instance->StartGame(promo);
        world.frame();
        EXPECT_EQ(scene(), "Menu") << promo;
        const auto& links = Application::current()->openedLinks();
        ASSERT_EQ(links.size(), before + (promo ? 1 : 0)) << promo;
        if (promo) { EXPECT_EQ(links.back(), Application::current()->config().crossPromoLink); }
    }
}

TEST_F(Screens, TheIconStepsAlongTheBarAndTheLevelLoadsOnceAtNinetyOne) {
    struct Case {
        int level;
        float travel;
        int step;
        bool loads;
    };
    // The step is the travel in whole hundredths, cut off and not rounded: 0.905 gives 90 and does
    // not load yet, 0.91 gives 91 and does. A report that jumps straight to 1.0 passes the mark
    // and loads as well.
    for (const Case& c : {Case{2, 0.0f, 0, false}, Case{2, 0.5f, 50, false}, Case{2, 0.905f, 90, false},
                          Case{2, 0.91f, 91, true}, Case{10, 1.0f, 100, true}}) {
        ChosenLevel chosen(c.level);
        world.load("Splash");
        world.load("Loading");
        auto* screen = static_cast<LoadingScript*>(world.find("LoadingCanvas")->getComponent("LoadingScript"));
        const float y = screen->truck->transform().localPosition().y;
        screen->truckRunning(c.travel);
        screen->truckRunning(c.travel); // a second report at 91 must not ask again
        EXPECT_EQ(screen->temp1, c.step);
        // Each step moves the icon 3.7 units from its starting place, so step 50 puts it 185 units
        // along. Reporting the same travel twice must not add up.
        EXPECT_FLOAT_EQ(screen->truck->transform().localPosition().x, screen->tempTruckPos + 3.7f * c.step);
        EXPECT_FLOAT_EQ(screen->truck->transform().localPosition().y, y);
        // The flag is set when the level is asked for and keeps the second report from asking
        // again.
        EXPECT_EQ(screen->onlyOnce, c.loads);
        // Time enough for a requested load, but far too short for the screen's own clock, which
        // needs about five seconds, to reach the mark by itself.
        world.advance(0.15);
        const std::string want = c.loads ? "Level" + std::to_string(c.level) : "Loading";
        EXPECT_EQ(scene(), want) << c.travel;
    }
}

TEST_F(Screens, TheBarFillsWithAWholePercentage) {
    world.load("Loading");
    auto* screen = static_cast<LoadingScript*>(world.find("LoadingCanvas")->getComponent("LoadingScript"));
    // The percentage is cut off, so 0.999 shows 99% and only a full bar shows 100%. As a float,
    // 0.57 lies slightly below its decimal value: multiplied by 100 in float it rounds to 57, but
    // in double it would be cut to 56.
    for (auto [value, label] : {std::pair{0.0f, "0%"}, {0.57f, "57%"}, {0.999f, "99%"}, {1.0f, "100%"}}) {
        screen->loaderFilling(value);
        EXPECT_EQ(screen->loadingPercentage->text(), label);
        EXPECT_FLOAT_EQ(screen->fillBar->getComponent<Image>()->fillAmount(), value);
    }
}

TEST_F(Screens, OnItsOwnClockTheLoadingScreenLoadsTheLevelAfterAboutFiveSeconds) {
    ChosenLevel chosen(2);
    world.load("Splash");
    world.load("Loading");
    auto* screen = static_cast<LoadingScript*>(world.find("LoadingCanvas")->getComponent("LoadingScript"));
    // The two waits bracket the moment of loading: not yet at 4.8 s, done by 5.1 s. No progress is
    // reported by hand here, so the screen has to drive both the icon and the bar.
    world.advance(4.8);
    EXPECT_EQ(scene(), "Loading");
    EXPECT_LT(screen->temp1, 91);
    EXPECT_GT(screen->temp, 75) << "the slower bar is well on its way";
    world.advance(0.3);
    EXPECT_EQ(scene(), "Level2");
}

} // namespace
} // namespace hp::test
