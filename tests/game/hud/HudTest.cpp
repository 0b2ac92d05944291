// The level HUD: the ship it spawns, the fades, its buttons, the back key and the gauges.
#include "HudWorld.h"

#include "AllocationCounter.h"
#include "game/hud/Pause.h"
#include "platform/input/ScriptedInput.h"
#include "platform/runtime/Log.h"
#include "platform/ui/Slider.h"
#include "platform/water/Buoyancy.h"

namespace hp::test {
namespace {

using Hud = HudWorld;

// Covers the two ways a ship is chosen. With no TruckID stored the level falls back to 0 and
// spawns Player1, while a stored 1 spawns Player2. No frame runs between the load and the checks,
// so the ship, the panel and both log lines must all come from loading the scene.
TEST_F(Hud, SpawnsTheChosenShipAtPlayerPosAndShowsTheGaugesOnTheFirstRunOnly) {
    dropWorld();
    struct Case {
        bool stored;
        int truck, firstRun;
        const char* ship;
        bool panel;
    };
    for (const Case c : {Case{false, 0, 0, "Player1", false}, Case{true, 1, 1, "Player2", true}}) {
        SCOPED_TRACE(c.ship);
        TestWorld w{HARBOR_FIXTURE_DIR};
        // The first case leaves the key out of the store, so the default is tested and not a
        // stored 0.
        if (c.stored) w.prefs().setInt("TruckID", c.truck);
        w.prefs().setInt("FirstRun", c.firstRun);
        LogCapture log;
        w.load("Level3");
        IngameUiManager* u = IngameUiManager::instance.get();
        ASSERT_TRUE(u && u->playerObj);
        EXPECT_EQ(u->playerObj->name(), c.ship);
        EXPECT_EQ(u->playerObj->transform().position(), glm::vec3(5, 0, 7));
        EXPECT_FALSE(u->playerObj->transform().find("blastEffect")->gameObject().activeSelf());
        EXPECT_EQ(u->DamagePanel->activeSelf(), c.panel);
        EXPECT_EQ(log.count("first run=" + std::to_string(c.firstRun)), 1);
        EXPECT_EQ(log.count("truckid=" + std::to_string(c.truck)), 1);
    }
}

// The HUD is listed before the panel and the spawn point it needs. Its lookups therefore have to
// work on objects that come later in the list, and without a frame having run.
TEST_F(Hud, CreationFindsItsObjectsWhereverTheSceneListsThem) {
    const auto problems = world.loadText(R"({ "objects": [
        { "name": "HUD", "components": [ { "type": "IngameUiManager" } ] },
        { "name": "Damage_Fuel_Star" },
        { "name": "PlayerPos", "position": [1, 2, 3] } ] })");
    // The message after << is evaluated only when the check fails, so front() is not reached on an
    // empty list.
    ASSERT_TRUE(problems.empty()) << problems.front();
    IngameUiManager* u = IngameUiManager::instance.get();
    ASSERT_TRUE(u && u->playerObj && u->DamagePanel);
    EXPECT_EQ(u->playerObj->transform().position(), glm::vec3(1, 2, 3));
    EXPECT_FALSE(u->DamagePanel->activeSelf());
}

TEST_F(Hud, StartOfPlayFindsItsObjectsStartsTheSeaAndCapsTheFrameRate) {
    start({{"Music", 1}});
    EXPECT_EQ(hud->parking.get(), world.find("ParkHere"));
    EXPECT_EQ(hud->arrow.get(), world.find("arrow"));
    EXPECT_FALSE(hud->fuelBar->gameObject().getComponent<Animator>()->enabled());
    EXPECT_TRUE(sound("Sea").isPlaying());
    EXPECT_EQ(Time::targetFrameRate(), 40);
    EXPECT_EQ(Time::vSyncCount(), 0);
}

TEST_F(Hud, ASteadyLevelFrameAllocatesNothingInTheHudOrTheSound) {
    start({{"Music", 1}, {"BGMusic", 1}});
    world.advance(13.0); // the opening fade and the speech are over
    // Counted only after the warm-up, so what the start of play allocates once is left out. The
    // next 50 frames must then add nothing at all.
    const std::size_t before = allocationCount();
    world.frames(50);
    EXPECT_EQ(allocationCount(), before);
    EXPECT_LT(hud->newValue, 1.0f); // the gauges did run
}

TEST_F(Hud, TheScreenOpensFromBlackAndTheBlinkClosesAndReopensIt) {
    start();
    auto alpha = [&] { return hud->blackBG->getComponent<Image>()->color().a; };
    world.advance(0.9);
    EXPECT_FLOAT_EQ(alpha(), 1.0f); // a one-second hold first
    world.advance(2.3);
    EXPECT_FLOAT_EQ(alpha(), 0.0f);
    hud->screenEyesBlinkEffect();
    world.advance(3.1);
    EXPECT_FLOAT_EQ(alpha(), 1.0f); // closed, holding
    world.advance(1.0);
    EXPECT_LT(alpha(), 1.0f);
    world.advance(2.1);
    EXPECT_FLOAT_EQ(alpha(), 0.0f);
}

TEST_F(Hud, ButtonsDoTheirWorkAndUnknownNamesNothing) {
    start({{"Music", 1}});
    hud->OnPause();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.01f);
    EXPECT_EQ(sound("Sea").volume(), 0.0f);
    hud->OnButtonClick("pNEXT");
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(sound("Sea").volume(), 1.0f);
    // Names are matched exactly, case included. The speed of 0.5 is neither the paused 0.01 nor
    // the normal 1, so a button that touched the time either way would show up here.
    for (const char* name : {"", "PNEXT", "pnext", "Home"}) {
        Time::setTimeScale(0.5f);
        hud->OnButtonClick(name);
        EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f) << name;
    }
    hud->OnButtonClick("pCLOSE");
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    // The count starts at 0 and wraps after 3, yet each call, the wrapping one too, asks for one
    // camera switch.
    for (int i = 0; i < 5; ++i) hud->SwitchCamCount();
    EXPECT_EQ(hud->camCount, 1); // 1 2 3 0 1
    EXPECT_EQ(cameraSwitches, 5);

    Time::setTimeScale(0.01f);
    hud->OnButtonClick("pHOME");
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    // The scene changes during the next frame, so the boat, reached through the HUD, has to be
    // read before it.
    EXPECT_TRUE(boat().retry);
    EXPECT_FLOAT_EQ(sound("Music").volume(), 0.35f);
    EXPECT_EQ(interstitials, 1);
    world.frame();
    EXPECT_EQ(world.engine().scenes().activeName(), "Menu");
}

// The same four buttons are pressed twice, first without a tutorial and then with one. The first
// round must get by without a tutorial and leave the gauges hidden. In the second the calls are
// compared in order, and the gauges are shown although FirstRun is still not stored.
TEST_F(Hud, TutorialButtonsReachTheTutorialOnlyWhenOneIsPresent) {
    start({{"Music", 1}});
    RecordingTutorial t;
    tutorial(nullptr);
    for (const char* b : {"steer", "stopBtn", "hornBtn", "pNEXT"}) hud->OnButtonClick(b);
    EXPECT_FALSE(hud->DamagePanel->activeSelf()); // FirstRun is not 1
    tutorial(&t);
    for (const char* b : {"steer", "stopBtn", "hornBtn", "pNEXT"}) hud->OnButtonClick(b);
    EXPECT_EQ(t.calls, (std::vector<std::string>{"hide:", "hide:stop", "show:throttle", "hide:"}));
    EXPECT_TRUE(hud->DamagePanel->activeSelf());
}

TEST_F(Hud, RetryReloadsTheLevelThatIsLoaded) {
    start();
    Time::setTimeScale(0.01f);
    hud->OnButtonClick("pRETRY");
    world.frame();
    EXPECT_EQ(world.engine().scenes().activeName(), "Level3");
    // The instance is asked for again because hud still points at the HUD of the level that was
    // replaced.
    EXPECT_NE(IngameUiManager::instance.get(), nullptr);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(interstitials, 1);
}

TEST_F(Hud, TheBackKeyClosesAShowingPausePopupAtOnceAndIsIgnoredOtherwise) {
    start();
    GameObject& popup = obj("Popup");
    LogCapture log;
    // Escape stays down from here until after the pop-up has been up for a second. The single log
    // line at the end shows that holding the key does not close the pop-up; only a new press does.
    world.input().keyDown(Key::Escape);
    world.frame();
    EXPECT_EQ(log.count("inside pause"), 0);

    hud->OnPause();
    popup.setActive(true);
    world.advance(1.0);
    world.input().keyUp(Key::Escape);
    // The release gets a frame of its own, so the next keyDown counts as a new press.
    world.frame();
    world.input().keyDown(Key::Escape);
    world.frame();
    EXPECT_EQ(log.count("inside pause"), 1);
    EXPECT_FALSE(popup.activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(Hud, PauseCreepsAtAHundredthThenStopsOnceThePopupHasOpenedAndResumeRestores) {
    start();
    GameObject& popup = obj("Popup");
    hud->OnPause();
    popup.setActive(true);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.01f);
    // The entry runs on real time, or at a hundredth of speed the pop-up would take minutes.
    world.advance(0.9);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.01f);
    // The full stop has to fall between 0.9 s and 2.4 s after the pop-up appeared, once its entry
    // is over.
    world.advance(1.5);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(obj("Resume").transform().localScale(), glm::vec3(1.0f));
    const float fuel = hud->newValue;
    world.advance(1.0);
    EXPECT_FLOAT_EQ(hud->newValue, fuel); // stood still
    popup.getComponent<Pause>()->Resume();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    // Resume restores the speed at once, but the pop-up gets 1.5 s to leave before it is checked.
    world.advance(1.5);
    EXPECT_FALSE(popup.activeSelf());
}

// Resumes half a second into the entry, whose end would otherwise set the speed to 0. The 3 s wait
// runs past the moment of that stop, so a stop left pending would be caught.
TEST_F(Hud, AResumeBeforeTheEntryEndsLeavesTimeRunning) {
    start();
    GameObject& popup = obj("Popup");
    popup.setActive(true);
    world.advance(0.5);
    popup.getComponent<Pause>()->Resume();
    world.advance(3.0);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(popup.activeSelf());
}

// The tank drains by 0.007 per second: from 1.0 to 0.3 takes 0.7 / 0.007 = 100 s, and to empty 1 /
// 0.007 = 142.9 s. The tolerance of 0.3 s is three of the 0.1 s frames, and the 200 s limit ends
// the loop if the fuel never runs out.
TEST_F(Hud, AFullTankRunsDryAfterAbout143SecondsTurningRedBelowThreeTenths) {
    start();
    const float dt = 0.1f;
    double t = 0.0;
    bool sawRed = false;
    while (!hud->isGameOver && t < 200.0) {
        world.frame(dt);
        t += dt;
        if (!sawRed && fuelFill() < 0.3f) {
            sawRed = true;
            EXPECT_NEAR(t, 100.0, 0.3);
            EXPECT_EQ(hud->fuelBar->color(), Color(1, 0, 0, 1));
        }
    }
    EXPECT_NEAR(t, 142.9, 0.3);
    EXPECT_TRUE(hud->isFuelOver);
}

TEST_F(Hud, RefuellingFillsTheTankWhitensTheGaugeAndFlashesForTwoSeconds) {
    start();
    hud->newValue = 0.1f;
    // Writing newValue changes the tank only; the gauge is repainted from it during a frame. The
    // same holds for the white colour after Refueling.
    world.frame();
    EXPECT_EQ(hud->fuelBar->color(), Color(1, 0, 0, 1));
    auto* flash = hud->fuelBar->gameObject().getComponent<Animator>();
    hud->Refueling();
    EXPECT_FLOAT_EQ(hud->newValue, 1.0f);
    EXPECT_TRUE(flash->enabled());
    world.frame();
    EXPECT_EQ(hud->fuelBar->color(), Color(1, 1, 1, 1));
    world.advance(1.9);
    EXPECT_TRUE(flash->enabled());
    world.advance(0.2);
    EXPECT_FALSE(flash->enabled());
}

// The hull goes from 1 to 0.4, and the second hit of 0.6 is held at 0 instead of going to -0.2.
// Warnings are not extended: the hits fall at 0 s and 2 s, and at 3.1 s the first hit's timer has
// already switched the icon off, though the second would have lasted until 5 s.
TEST_F(Hud, HitsEmptyTheHullWithinBoundsAndEachWarningEndsThreeSecondsLater) {
    start();
    auto* icon = hud->DamageIcon->gameObject().getComponent<Animator>();
    hud->damageControl(0.6f);
    EXPECT_TRUE(icon->getBool("db"));
    EXPECT_FLOAT_EQ(hud->damageBar->fillAmount(), 0.4f);
    world.advance(2.0);
    hud->damageControl(0.6f);
    EXPECT_FLOAT_EQ(hud->damageBar->fillAmount(), 0.0f);
    EXPECT_FALSE(hud->isGameOver); // decided by the next gauge step
    world.advance(1.1);
    EXPECT_FALSE(icon->getBool("db")); // the first hit's timer
    EXPECT_TRUE(hud->isGameOver);
    EXPECT_FALSE(hud->isFuelOver);
    hud->damageControl(0.2f); // nothing left to lose
    EXPECT_FALSE(icon->getBool("db"));
}

// isGameOver is set by hand, as it would be after parking. Four seconds is longer than a failure
// needs to switch the camera and show its panel, so neither may have happened by then.
TEST_F(Hud, AfterParkingHitsStillCountButStartNoFailure) {
    start();
    hud->isGameOver = true;
    hud->damageControl(1.0f);
    EXPECT_FLOAT_EQ(hud->damageBar->fillAmount(), 0.0f);
    world.advance(4.0);
    EXPECT_EQ(cameraSwitches, 0);
    EXPECT_FALSE(world.engine().findAny("Failed")->activeSelf());
}

// fuelBarValue paints the gauge and can start the failure, but it leaves the tank alone, so the
// next frame shows the nearly full tank again. When the tank itself then runs dry the level is
// decided, but the failure already started is not presented a second time, hence one camera
// switch.
TEST_F(Hud, AGaugeSetToZeroFailsByFuelOnceWithoutDecidingTheLevel) {
    start();
    hud->fuelBarValue(0.2f);
    EXPECT_EQ(hud->fuelBar->color(), Color(1, 0, 0, 1));
    hud->fuelBarValue(0.0f);
    EXPECT_TRUE(hud->isFuelOver);
    EXPECT_FALSE(hud->isGameOver);
    world.frame();
    EXPECT_GT(fuelFill(), 0.9f); // repainted from the tank
    hud->newValue = 0.0001f;    // the tank then runs dry as well
    world.advance(4.0);
    EXPECT_TRUE(hud->isGameOver);
    EXPECT_EQ(cameraSwitches, 1);
}

// At 1.5 s the opening fade is partly done, so a hold is visible as an unchanging alpha. With a
// delay of 2 s it must still be the same after 1.9 s and moving again by 2.2 s.
TEST_F(Hud, PauseAndResumeFuelBarHoldsEveryTweenForItsDelay) {
    start();
    auto alpha = [&] { return hud->blackBG->getComponent<Image>()->color().a; };
    world.advance(1.5); // the opening fade is under way
    const float held = alpha();
    hud->startSequence("pauseAndResumeFuelBar", MethodArg::of(2.0f));
    world.advance(1.9);
    EXPECT_FLOAT_EQ(alpha(), held);
    world.advance(0.3);
    EXPECT_LT(alpha(), held);
}

} // namespace
} // namespace hp::test
