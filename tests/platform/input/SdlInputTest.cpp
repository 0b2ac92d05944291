// SDL events translated into this frame's input; synthetic events, no window and no SDL_Init.
#include "platform/input/SdlInput.h"

#include "platform/input/InputSystem.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace hp {
namespace {

// A which of 0 stands for an ordinary mouse; SDL_TOUCH_MOUSEID marks the mouse events SDL makes
// out of touches.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}

// Only the scancode is filled in and keysym.sym stays zero, so the translation under test has to
// go by the physical key.
SDL_Event key(Uint32 type, SDL_Scancode code, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat;
    return e;
}

SDL_Event padButton(Uint32 type, SDL_GameControllerButton b) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.button = static_cast<Uint8>(b);
    return e;
}

SDL_Event padAxis(SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = value;
    return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1, not in pixels as for the mouse.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

class SdlInputTest : public ::testing::Test {
  protected:
    SdlInputTest() {
        // The size fixes the numbers expected below: SDL counts y downwards from the top row, the
        // game upwards from the bottom one, so y becomes 599 - y.
        sdl.setWindowSize(800, 600);
        input.addSource(sdl);
    }
    // One call is one frame: the events are all handled first and then polled once together. An
    // empty list is a frame in which nothing happened.
    void feed(std::initializer_list<SDL_Event> events) {
        for (const SDL_Event& e : events)
            sdl.handleEvent(&e);
        input.pollInput();
    }
    SdlInput sdl;
    InputSystem input;
};

TEST_F(SdlInputTest, MouseDragBecomesOneTouchWithYUp) {
    struct Frame {
        std::initializer_list<SDL_Event> events;
        int count;
        TouchPhase phase;
        glm::vec2 position, delta;
    };
    // Mouse y 50 becomes 599 - 50 = 549, and y 40 becomes 559. The two motions of the second frame
    // add up to (20, 10), positive in y because the mouse moved up the screen.
    const Frame frames[] = {
        {{mouseMotion(100, 50), mouseButton(SDL_MOUSEBUTTONDOWN, 100, 50)},
         1,
         TouchPhase::Began,
         {100, 549},
         {0, 0}},
        {{mouseMotion(110, 45), mouseMotion(120, 40)}, 1, TouchPhase::Moved, {120, 559}, {20, 10}},
        {{}, 1, TouchPhase::Stationary, {120, 559}, {0, 0}},
        {{mouseButton(SDL_MOUSEBUTTONUP, 120, 40)}, 1, TouchPhase::Ended, {120, 559}, {0, 0}},
        {{mouseMotion(300, 300)}, 0, TouchPhase::Ended, {}, {}}, // moving without the button is no touch
    };
    int n = 0;
    for (const Frame& f : frames) {
        feed(f.events);
        SCOPED_TRACE("frame " + std::to_string(++n));
        ASSERT_EQ(input.touchCount(), f.count);
        if (f.count == 0) continue;
        EXPECT_EQ(input.touch(0).fingerId, InputSystem::kMouseFinger);
        EXPECT_EQ(input.touch(0).phase, f.phase);
        EXPECT_EQ(input.touch(0).position, f.position);
        EXPECT_EQ(input.touch(0).deltaPosition, f.delta);
        EXPECT_EQ(input.mousePosition(), f.position);
    }
    // The pointer still follows the mouse when no touch exists: 599 - 300 = 299.
    EXPECT_EQ(input.mousePosition(), glm::vec2(300, 299));
}

TEST_F(SdlInputTest, HighDensityWindowReportsPixels) {
    // 400 by 300 window units cover 800 by 600 pixels, so x 100 becomes 200, and the top row
    // becomes pixel row 599.
    sdl.setWindowSize(400, 300, 800, 600);
    feed({mouseMotion(100, 0)});
    EXPECT_EQ(input.mousePosition(), glm::vec2(200, 599));
}

TEST_F(SdlInputTest, MouseEventsMadeFromTouchesAreNotCountedTwice) {
    feed({finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f),
          mouseButton(SDL_MOUSEBUTTONDOWN, 400, 300, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)});
    // Half of 800 is 400, and 599 - 300 is 299. The mouse event made from the same touch must add
    // neither a second touch nor a held button.
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).fingerId, 1); // real fingers start above the mouse's finger
    EXPECT_EQ(input.touch(0).position, glm::vec2(400, 299));
    EXPECT_FALSE(input.mouseButton(0));
    // Movement and release in one frame: the touch is Ended but still reports the way it moved,
    // 0.125 of 800 pixels.
    feed({finger(SDL_FINGERMOTION, 77, 0.625f, 0.5f), finger(SDL_FINGERUP, 77, 0.625f, 0.5f)});
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.touch(0).deltaPosition, glm::vec2(100, 0));
}

TEST_F(SdlInputTest, KeysAndBackKey) {
    struct Case {
        SDL_Scancode code;
        Key key;
    };
    // Escape and the Android back key share one Key, so each pass ends with the release; otherwise
    // the second pass would find Escape already held and see no down edge.
    for (const Case c : {Case{SDL_SCANCODE_ESCAPE, Key::Escape}, Case{SDL_SCANCODE_AC_BACK, Key::Escape},
                         Case{SDL_SCANCODE_W, Key::W}, Case{SDL_SCANCODE_LEFT, Key::Left},
                         Case{SDL_SCANCODE_F12, Key::F12}}) {
        SCOPED_TRACE(static_cast<int>(c.code));
        feed({key(SDL_KEYDOWN, c.code)});
        EXPECT_TRUE(input.keyDown(c.key));
        feed({key(SDL_KEYDOWN, c.code, 1)}); // auto-repeat is no new press
        EXPECT_FALSE(input.keyDown(c.key));
        EXPECT_TRUE(input.key(c.key));
        feed({key(SDL_KEYUP, c.code)});
        EXPECT_TRUE(input.keyUp(c.key));
        EXPECT_FALSE(input.key(c.key));
    }
}

TEST_F(SdlInputTest, GamepadPressesTheSameKeys) {
    feed({padButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B)});
    EXPECT_TRUE(input.keyDown(Key::Escape));
    feed({padButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_B)});

    // The stick and the pad both hold Up: the key goes up only when both let go.
    feed({padAxis(SDL_CONTROLLER_AXIS_LEFTY, -30000),
          padButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_UP)});
    EXPECT_TRUE(input.keyDown(Key::Up));
    // SDL's stick y is negative when pushed up, while stick() is positive: -30000 of 32768 reads
    // as about 0.92.
    EXPECT_GT(input.stick().y, 0.9f);
    feed({padButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_UP)});
    EXPECT_TRUE(input.key(Key::Up));
    feed({padAxis(SDL_CONTROLLER_AXIS_LEFTY, -13000)}); // between release and press: still held
    EXPECT_TRUE(input.key(Key::Up));
    feed({padAxis(SDL_CONTROLLER_AXIS_LEFTY, 0)});
    EXPECT_TRUE(input.keyUp(Key::Up));
    EXPECT_EQ(input.stick(), glm::vec2(0, 0));
}

TEST_F(SdlInputTest, WheelAndOtherEvents) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 2.0f;
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    feed({wheel});
    // A flipped wheel reports its movement with the opposite sign, so 2 notches count as -2.
    EXPECT_FLOAT_EQ(input.axis("Mouse ScrollWheel"), -2 * input.wheelAxisPerNotch);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // An event that is not input is reported as unhandled, which leaves quitting to the caller.
    EXPECT_FALSE(sdl.handleEvent(&quit));
}

} // namespace
} // namespace hp
