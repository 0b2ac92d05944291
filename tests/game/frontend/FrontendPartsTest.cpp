// The front end's small parts: the pop-in of pop-ups, the share and rate controls, the stand-alone
// back key and the loading spinners.
#include <gtest/gtest.h>

#include "game/GameClasses.h"
#include "TestWorld.h"
#include "platform/anim/Animator.h"
#include "game/frontend/BackButton.h"
#include "game/frontend/Popups.h"
#include "game/frontend/ShareAndRate.h"
#include "platform/input/Key.h"
#include "platform/runtime/Log.h"
#include "platform/services/Application.h"

namespace hp::test {
namespace {

// Each test writes the few objects it needs as text, and scene loads them and runs one frame
// before the test looks at anything.
class Parts : public ::testing::Test {
protected:
    void SetUp() override { registerGameClasses(); }
    void scene(const std::string& objects) {
        const auto problems = world.loadText(R"({ "objects": [ )" + objects + " ] }");
        ASSERT_TRUE(problems.empty()) << problems.front();
        world.frame();
    }
    TestWorld world;
};

TEST_F(Parts, APopInRestartsFromNothingAndWakesTheAnimatorOnlyAtTheLastEnd) {
    scene(R"({"name": "Pop", "active": false, "components": [
        {"type": "Animator", "controller": {"default": "idle", "states": [{"name": "idle"}]}},
        {"type": "ScaleEffectHandler", "myAnimator": "Pop", "scaleTime": 0.5, "scaleDelay": 0.1}]})");
    // The object starts inactive, so it is fetched with findAny. Its pop-in takes 0.6 s in all, a
    // delay of 0.1 and then 0.5 of scaling.
    GameObject& pop = *world.engine().findAny("Pop");
    Animator& anim = *pop.getComponent<Animator>();
    LogCapture log;
    pop.setActive(true);
    EXPECT_EQ(log.count("In Enable"), 1);
    EXPECT_FALSE(anim.enabled());
    EXPECT_EQ(pop.transform().localScale().x, 0.0f) << "put at nothing at once";
    world.advance(0.4);
    EXPECT_GT(pop.transform().localScale().x, 0.5f);
    pop.setActive(false);
    pop.setActive(true); // again before the first pop-in ended
    EXPECT_EQ(pop.transform().localScale().x, 0.0f) << "started afresh";
    // This is 0.8 s after the first activation but only 0.4 s after the second. A pop-in left over
    // from the first would have ended at 0.6 s and woken the animator by now.
    world.advance(0.4);
    EXPECT_FALSE(anim.enabled()) << "the first pop-in was discarded, not completed";
    world.advance(0.4);
    EXPECT_TRUE(anim.enabled());
    EXPECT_FLOAT_EQ(pop.transform().localScale().x, 1.0f);
}

TEST_F(Parts, ShareGoesOutAtTheEndOfTheFrameAndRatingOpensTheStoreApp) {
    scene(R"({"name": "Share", "components": [{"type": "ShareAndRate"}]})");
    auto& share = *world.find("Share")->getComponent<ShareAndRate>();
    Application& app = *Application::current();
    LogCapture log;
    share.OnAndroidTextSharingClick();
    // The share is only sent at the end of the frame, so the log is read after one has run.
    world.frame();
    EXPECT_TRUE(log.contains("share: " + app.productName() + ": " + app.config().storeWebPrefix + app.packageId()));

    share.RateUs();
    EXPECT_EQ(world.prefs().getInt("IsRateUs"), 1);
    ASSERT_FALSE(app.openedLinks().empty());
    EXPECT_EQ(app.openedLinks().back(), app.config().storeAppLink());
    EXPECT_EQ(world.prefs().getInt("TotalCoins"), 0) << "no coins for this one";
}

TEST_F(Parts, TheStandAloneBackKeyOffersToQuitThenClosesThatOffer) {
    // The key handler is given no references; it has to find the pop-ups by name, which the last
    // check confirms for ExitPopup. Each pop-up's Panel starts inactive, so all three begin
    // closed.
    scene(R"({"name": "Keys", "components": [{"type": "BackButton"}]},
             {"name": "SettingPopup", "children": [{"name": "Panel", "active": false}]},
             {"name": "RateUsPopup", "children": [{"name": "Panel", "active": false}]},
             {"name": "ExitPopup", "children": [{"name": "Panel", "active": false}]})");
    EXPECT_EQ(BackButton::instance.get(), world.find("Keys")->getComponent<BackButton>());
    // The same key does both jobs: the first press opens the offer to quit and the second closes
    // it.
    for (bool open : {true, false}) {
        world.input().pressKey(Key::Escape);
        world.frames(2);
        EXPECT_EQ(Popups::isOpen(world.find("ExitPopup")), open);
    }
    EXPECT_EQ(BackButton::instance->ExitPopup.get(), world.find("ExitPopup"));
}

TEST_F(Parts, SpinnersTurnClockwiseAtTheirOwnRate) {
    scene(R"({"name": "Wheel", "components": [{"type": "loadingWheel"}]},
             {"name": "Rotate", "components": [{"type": "LoadingRotate"}]})");
    // The starting angles are read after the loading frame, which may already have turned the
    // spinners.
    const float z0 = world.find("Wheel")->transform().localEulerAngles().z;
    const float r0 = world.find("Rotate")->transform().localEulerAngles().z;
    world.frames(5); // a tenth of a second
    // Clockwise means a falling z angle. The wheel turns 30 degrees in 0.1 s, a rate of 300 per
    // second, and the other one 20, a rate of 200. Adding 360 before fmod keeps the expected angle
    // positive: from 0 it becomes 330, not -30.
    EXPECT_NEAR(world.find("Wheel")->transform().localEulerAngles().z, std::fmod(z0 - 30.0f + 360.0f, 360.0f), 0.01f);
    EXPECT_NEAR(world.find("Rotate")->transform().localEulerAngles().z, std::fmod(r0 - 20.0f + 360.0f, 360.0f), 0.01f);
}

} // namespace
} // namespace hp::test
