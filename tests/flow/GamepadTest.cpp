// A gamepad through SDL itself: a virtual controller attached to SDL's game controller
// subsystem, its buttons and stick set the way a driver would, its events read by the game's
// SDL input source. Nothing here calls a handler or feeds a made-up event.
#include "ChosenLevel.h"
#include "game/GameClasses.h"
#include "TestWorld.h"
#include "platform/app/AwayPause.h"
#include "game/hud/IngameUiManager.h"
#include "platform/input/SdlInput.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Slider.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace hp::test {
namespace {

class VirtualPad : public ::testing::Test {
  protected:
    void SetUp() override {
        registerGameClasses();
        sdl_.openDevices(); // starts the game controller subsystem, as the program does
        ASSERT_TRUE(SDL_WasInit(SDL_INIT_GAMECONTROLLER)) << SDL_GetError();
        world.host().input().addSource(sdl_);
        index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(index_, 0) << SDL_GetError();
        pad_ = SDL_JoystickOpen(index_);
        ASSERT_NE(pad_, nullptr) << SDL_GetError();
        frame(); // the hot-plug event opens it
    }
    void TearDown() override {
        world.host().input().removeSource(sdl_);
        if (pad_) SDL_JoystickClose(pad_);
        if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
    }

    void frame() {
        SDL_JoystickUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e))
            sdl_.handleEvent(&e);
        world.frame();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }
    void press(SDL_GameControllerButton b) {
        SDL_JoystickSetVirtualButton(pad_, b, 1);
        frames(2);
        SDL_JoystickSetVirtualButton(pad_, b, 0);
        frames(3);
    }
    void stick(float x, float y) { // y up
        SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(x * 32767));
        SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(-y * 32767));
    }
    /// Walks the focus with the pad (down, right, up, left, a few steps each) onto `name`.
    bool focusOn(const std::string& name) {
        auto at = [&] {
            GameObject* f = world.host().focus().focused();
            return f && f->name() == name;
        };
        const SDL_GameControllerButton ways[] = {SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
                                                 SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_LEFT};
        for (int round = 0; round < 2; ++round)
            for (SDL_GameControllerButton way : ways)
                for (int i = 0; i < 6 && !at(); ++i) press(way);
        return at();
    }
    bool open(const char* popupRoot) {
        GameObject* root = world.find(popupRoot);
        return root && root->transform().childCount() > 0 &&
               root->transform().child(0)->gameObject().activeSelf();
    }

    SdlInput sdl_; // outlives the world that polls it
    TestWorld world;
    int index_ = -1;
    SDL_Joystick* pad_ = nullptr;
};

TEST_F(VirtualPad, SailsALevelWithTheStickAndWorksTheHudButtons) {
    ChosenLevel chosen(2);
    world.load("Splash");
    world.load("Level2");
    IngameUiManager* hud = IngameUiManager::instance.get();
    ASSERT_NE(hud, nullptr);
    frames(30);
    GameObject* ship = hud->playerObj.get();
    ASSERT_NE(ship, nullptr);
    const glm::vec3 start = ship->transform().position();

    stick(0.0f, 1.0f); // full ahead: the stick holds Up, which pushes the lever
    frames(240);
    stick(0.0f, 0.0f);
    frames(2);
    EXPECT_GT(hud->MainViewScroll->value(), 0.9f);
    EXPECT_GT(glm::distance(ship->transform().position(), start), 10.0f) << "the ship did not get under way";
    EXPECT_FALSE(world.host().focus().navigating()) << "the arrows steer while the wheel is showing";

    const int view = hud->camCount;
    press(SDL_CONTROLLER_BUTTON_X); // camera
    EXPECT_EQ(hud->camCount, (view + 1) % 4);

    press(SDL_CONTROLLER_BUTTON_START); // pause
    frames(60);                         // the pop-up slides in
    EXPECT_TRUE(open("PausePanel"));
    EXPECT_TRUE(world.host().focus().navigating()) << "the pause pop-up covers the wheel";
    press(SDL_CONTROLLER_BUTTON_START); // and resume
    frames(60);
    EXPECT_FALSE(open("PausePanel"));
}

TEST_F(VirtualPad, RunsEveryMenuAndPopUpFromTheMenuToTheLoadingScreen) {
    world.load("Splash");
    world.load("Menu");
    frames(240);                    // the title and tap-to-continue are up
    press(SDL_CONTROLLER_BUTTON_B); // back: offers to quit
    EXPECT_TRUE(open("ExitPopup"));
    press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_FALSE(open("ExitPopup"));

    // With the pad alone: focus a control, move among them, and every press of A taps one.
    press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    ASSERT_NE(world.host().focus().focused(), nullptr);
    ASSERT_TRUE(world.host().focus().highlight().has_value());
    // Into the settings and back: the pop-up takes the focus, its first switch flips, B closes.
    for (int i = 0;
         i < 6 && world.host().focus().focused() && world.host().focus().focused()->name() != "SettingsBtn";
         ++i)
        press(i < 2 ? SDL_CONTROLLER_BUTTON_DPAD_DOWN : SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    ASSERT_NE(world.host().focus().focused(), nullptr);
    ASSERT_EQ(world.host().focus().focused()->name(), "SettingsBtn");
    press(SDL_CONTROLLER_BUTTON_A);
    frames(30);
    ASSERT_TRUE(open("SettingPopup"));
    press(SDL_CONTROLLER_BUTTON_DPAD_UP); // the pop-up's top left: the sound-effects switch
    EXPECT_EQ(world.host().focus().focused()->name(), "MusicBtn");
    const int effects = world.prefs().getInt("Music");
    press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_NE(world.prefs().getInt("Music"), effects);
    press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_FALSE(open("SettingPopup"));
    bool left = false;
    for (int i = 0; i < 12 && !left; ++i) {
        ASSERT_NE(world.host().focus().focused(), nullptr);
        const std::string name = world.host().focus().focused()->name();
        if (name == "TapToContinue") {
            press(SDL_CONTROLLER_BUTTON_A);
            frames(30);
            left = world.engine().scenes().activeName() == "ShipSelection";
            EXPECT_EQ(world.host().focus().focused(), nullptr) << "the menu's controls went with the menu";
        } else {
            press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        }
    }
    ASSERT_TRUE(left) << "tap to continue was never reached and pressed";

    // Ship selection, level selection and the level's brief, by the pad alone.
    frames(60);
    ASSERT_TRUE(focusOn("PlayBtn"));
    press(SDL_CONTROLLER_BUTTON_A);
    frames(30);
    ASSERT_EQ(world.engine().scenes().activeName(), "LevelSelection");
    frames(60);
    ASSERT_TRUE(focusOn("Level1"));
    press(SDL_CONTROLLER_BUTTON_A);
    frames(20);
    ASSERT_TRUE(focusOn("PlayButton"));
    press(SDL_CONTROLLER_BUTTON_A);
    frames(30);
    EXPECT_EQ(world.engine().scenes().activeName(), "Loading");
}

TEST_F(VirtualPad, UnpluggingLetsGoOfWhatThePadHeld) {
    stick(0.0f, 1.0f);
    frames(2);
    EXPECT_TRUE(world.host().input().key(Key::Up));
    SDL_JoystickClose(pad_);
    pad_ = nullptr;
    SDL_JoystickDetachVirtual(index_);
    index_ = -1;
    frames(2);
    EXPECT_FALSE(world.host().input().key(Key::Up));
    EXPECT_EQ(world.host().input().stick(), glm::vec2(0.0f));
}

} // namespace
} // namespace hp::test

namespace hp::test {
namespace {

TEST(AwayPause, LeavingTheWindowPausesTheLevelAndSilencesIt) {
    registerGameClasses();
    ChosenLevel chosen(2);
    TestWorld world;
    world.load("Splash");
    world.load("Level2");
    world.frames(30);
    auto pauseOpen = [&] {
        return world.find("PausePanel")->transform().child(0)->gameObject().activeSelf();
    };
    AwayPause away(world.host());

    away.windowLeft(false); // the player turned the setting off
    world.frames(30);
    EXPECT_FALSE(away.away());
    EXPECT_FALSE(pauseOpen());

    world.host().audio().setVolume(0.8f);
    away.windowLeft(true);
    world.frames(60);
    EXPECT_TRUE(pauseOpen()) << "the level's own pause, as a tap on its button";
    EXPECT_FLOAT_EQ(world.host().audio().volume(), 0.0f);
    away.windowBack();
    EXPECT_FLOAT_EQ(world.host().audio().volume(), 0.8f);
    world.frames(10);
    EXPECT_TRUE(pauseOpen()) << "the player resumes, not the window";
}

} // namespace
} // namespace hp::test
