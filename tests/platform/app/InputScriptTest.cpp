// Timed input scripts: what they accept, and that they act through the real input path.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "game/GameClasses.h"
#include "TestWorld.h"
#include "platform/app/InputRecorder.h"
#include "platform/app/InputScript.h"
#include "platform/input/Input.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SteeringWheel.h"
#include "platform/ui/UiSystem.h"

namespace hp::test {
namespace {

TEST(InputScript, ReadsItsLinesAndRejectsBadOnesByLine) {
    std::vector<std::string> errors;
    // Seven lines go in and five commands come out, because the comment and the blank line give
    // none. The indices below count commands, not lines: ok[1] is the wheel and ok[3] the tap.
    const auto ok = parseInputScript("# a run\n2.5 lever 1.0\n4 wheel -0.4\n6 button pRETRY\n\n7 tap 640 360\n8 key back\n",
                                     "run.txt", errors);
    EXPECT_TRUE(errors.empty());
    ASSERT_EQ(ok.size(), 5u);
    EXPECT_EQ(ok[1].kind, InputCommand::Kind::Wheel);
    EXPECT_FLOAT_EQ(ok[1].value, -0.4f);
    EXPECT_EQ(ok[3].at, glm::vec2(640, 360));

    struct Case {
        const char* text;
        const char* error;
    };
    for (const Case& c : {
             Case{"soon lever 1", "run.txt:1: expected a time in seconds, got 'soon'"},
             Case{"1 lever 2", "run.txt:1: expected 'lever 0..1', 'wheel -1..1', 'button NAME', 'tap X Y' or 'key NAME'"},
             Case{"1 key f13", "run.txt:1: expected 'lever 0..1', 'wheel -1..1', 'button NAME', 'tap X Y' or 'key NAME'"},
             Case{"2 tap 1 2\n1 tap 3 4", "run.txt:2: time 1 comes before the line above"},
         }) {
        errors.clear();
        EXPECT_TRUE(parseInputScript(c.text, "run.txt", errors).empty()) << c.text;
        EXPECT_EQ(errors, std::vector<std::string>{c.error}) << c.text;
    }
}

// Loads the SeaTrial scene and plays a script into it through the world's own input. A test calls
// play first and then advances the world, as the script acts while frames run.
class Scripted : public ::testing::Test {
protected:
    void SetUp() override {
        registerGameClasses();
        world.load("SeaTrial");
    }
    void play(const char* text) {
        std::vector<std::string> errors;
        // The new player is built before the assignment lets go of the old one. A test that needs
        // the old one gone first has to reset it itself.
        player = std::make_unique<InputScriptPlayer>(world.engine(), world.input(), world.host().ui(),
                                                     parseInputScript(text, "t", errors));
        ASSERT_TRUE(errors.empty());
    }
    /// One engine at a time: a test that builds a second world drops the fixture's first.
    void dropWorld() {
        // The player was built on this world's engine, input and interface, so it goes first.
        // After this call the world reference no longer names a living object and must not be
        // used.
        player.reset();
        held_.reset();
    }
    // An optional, so that the world can be destroyed before the fixture is. The order of these
    // members matters: world binds to what held_ contains, and player comes last so that it is
    // destroyed first.
    std::optional<TestWorld> held_{std::in_place};
    TestWorld& world = *held_;
    std::unique_ptr<InputScriptPlayer> player;
};

TEST_F(Scripted, TheLeverIsDraggedToItsValueAndTheAxisFollows) {
    auto* lever = world.find("HUD/MainViewScroll")->getComponent<Slider>();
    play("0.2 lever 1\n1.0 lever 0.25\n");
    // This stops between the two script lines, at 0.6 s, when the drag begun at 0.2 s must have
    // arrived. The second advance ends at 1.4 s, after the drag begun at 1.0 s.
    world.advance(0.6);
    EXPECT_FLOAT_EQ(lever->value(), 1.0f);
    EXPECT_FLOAT_EQ(Input::getAxis("Vertical"), 1.0f);
    world.advance(0.8);
    EXPECT_NEAR(lever->value(), 0.25f, 0.01f);
    EXPECT_TRUE(player->finished());
}

TEST_F(Scripted, TheWheelIsHeldWhereTheScriptPutsItAndLetGo) {
    play("0.2 wheel 0.5\n2.0 wheel 0\n");
    world.advance(1.5);
    // Read at 1.5 s, well after the line at 0.2 s, so the wheel must be held at its value and not
    // spring back. The second reading, at 3 s, comes one second after the script puts it back to
    // 0.
    EXPECT_NEAR(world.host().ui().steeringWheelValue(), 0.5f, 0.02f);
    world.advance(1.5);
    EXPECT_NEAR(world.host().ui().steeringWheelValue(), 0.0f, 0.02f);
    EXPECT_TRUE(player->finished());
}

// A wheel that goes while it is held (a level's screen closing) has the finger lifted off it:
// the next pair of hands, on the next wheel, takes it as a fresh touch.
TEST_F(Scripted, AWheelThatGoesWhileHeldLeavesNoFingerDownForTheNext) {
    play("0.2 wheel 0.5\n");
    world.advance(1.0);
    // The reference is taken while the wheel is still shown, and it is used again below to bring
    // the same wheel back.
    GameObject& wheel = world.host().ui().steeringWheel()->gameObject();
    wheel.setActive(false);
    // These frames run with the wheel gone, which gives the player the chance to lift its finger.
    world.advance(0.2);
    // The old player goes before the wheel returns, so the new script starts with no other player
    // at work.
    player.reset();
    wheel.setActive(true);
    // Script times are measured on the engine's unscaled clock, which has already run for more
    // than a second here. The line is therefore placed 0.6 s after the present time instead of at
    // a small fixed time.
    const double at = world.engine().time().unscaledTime + 0.6;
    play((std::to_string(at) + " wheel -0.5\n").c_str());
    world.advance(1.5);
    EXPECT_NEAR(world.host().ui().steeringWheelValue(), -0.5f, 0.02f);
}

TEST_F(Scripted, KeysArePressedForOneFrame) {
    play("0.1 key back\n");
    int downFrames = 0;
    for (int i = 0; i < 20; ++i) {
        world.frame();
        // The bool adds 0 or 1, so the sum is the number of frames that saw the key go down. A
        // press that was repeated would give more than 1, a lost one 0.
        downFrames += Input::getKeyDown(Key::Escape);
    }
    EXPECT_EQ(downFrames, 1);
}

// What the controls did, frame by frame: the lever, the wheel, the back key, the fingers.
struct Seen {
    std::vector<float> lever, wheel;
    std::vector<int> back, touches;
    // Compares the four lists in length and value, with no tolerance for the floats. A replay has
    // to give the same numbers in the same frames.
    bool operator==(const Seen&) const = default;
};

// Runs the world frame by frame and takes one sample of each control after each frame, so the four
// lists have equal length and share their index.
Seen watch(TestWorld& world, double seconds) {
    Seen s;
    const auto* lever = world.find("HUD/MainViewScroll")->getComponent<Slider>();
    // The small margin stops rounding in the sum from adding a frame. If t has reached
    // 1.9999999999 for 2 seconds, the loop ends there instead of running once more.
    for (double t = 0.0; t + 1e-9 < seconds; t += TestWorld::kFrame) {
        world.frame();
        s.lever.push_back(lever->value());
        s.wheel.push_back(world.host().ui().steeringWheelValue());
        s.back.push_back(Input::getKeyDown(Key::Escape));
        s.touches.push_back(Input::touchCount());
    }
    return s;
}

TEST_F(Scripted, ARecordReplaysAsTheScriptThatWasPlayed) {
    const std::string file = (world.dataDir() / "record.txt").string();
    Seen played;
    {
        // The recorder lives in this inner block, so it is destroyed before the file is read back
        // below.
        InputRecorder recorder(world.engine(), world.host().input(), world.host().ui(), file, {&world.input()});
        ASSERT_TRUE(recorder.ok());
        play("0.2 lever 1\n0.5 wheel 0.3\n1.0 key back\n1.2 tap 100 100\n1.5 wheel 0\n");
        played = watch(world, 2.0);
    }
    std::vector<std::string> errors;
    const auto got = loadInputScript(file, errors);
    // The message is evaluated when the assertion fails, so front() is not called on an empty
    // list.
    ASSERT_TRUE(errors.empty()) << errors.front();
    // No later line moves the lever, so it must still be at the top. This also shows that the
    // recorded run did something, as two idle runs would compare equal too.
    EXPECT_NEAR(played.lever.back(), 1.0f, 1e-6f);

    dropWorld();
    TestWorld again;
    again.load("SeaTrial");
    const std::vector<float> frames = frameTimesOf(got);
    ASSERT_FALSE(frames.empty());
    // The recorded frame time must come back exactly, since the replay below is stepped with
    // kFrame again and has to meet the same frames.
    EXPECT_EQ(frames.front(), TestWorld::kFrame);
    InputScriptPlayer replay(again.engine(), again.input(), again.host().ui(), got);
    EXPECT_EQ(watch(again, 2.0), played);
}

TEST(InputScript, ReadsTheLinesARecordingWritesToTheSameBits) {
    struct Case {
        const char* line;
        InputEvent event;
    };
    using K = InputEvent::Kind;
    // The next float above 0.1f. Printed with too few digits it would read back as 0.1f.
    const float odd = std::nextafter(0.1f, 1.0f);
    // The event fields are given in the order kind, position, vector, value, finger, button, key,
    // and those left out at the end keep their defaults. In 'mouse down 1' the 1 is therefore the
    // button, while in 'touch down 91' the 91 is the finger.
    for (const Case& c : {
             Case{"touch down 91 640 100", {K::TouchDown, {640, 100}, {}, 0, 91}},
             Case{"touch move 3 0.1 719.25", {K::TouchMove, {0.1f, 719.25f}, {}, 0, 3}},
             Case{"touch up 3 12 13", {K::TouchUp, {12, 13}, {}, 0, 3}},
             Case{"touch cancel 4", {K::TouchCancel, {}, {}, 0, 4}},
             Case{"mouse down 1 512.5 300", {K::MouseDown, {512.5f, 300}, {}, 0, 0, 1}},
             Case{"mouse up 0 1 2", {K::MouseUp, {1, 2}, {}, 0, 0, 0}},
             Case{"pointer 5 6", {K::PointerMove, {5, 6}}},
             Case{"scroll -2", {K::Wheel, {}, {}, -2}},
             Case{"key down f12", {K::KeyDown, {}, {}, 0, 0, 0, Key::F12}},
             Case{"key up w", {K::KeyUp, {}, {}, 0, 0, 0, Key::W}},
             Case{"accel 0 0 -1", {K::Acceleration, {}, {0, 0, -1}}},
             Case{"stick 0.5 -1", {K::Stick, {}, {0.5f, -1, 0}}},
         }) {
        std::vector<std::string> errors;
        // A time is put in front because a script line needs one, while eventLine gives the text
        // without it.
        const auto got = parseInputScript(std::string("1.5 ") + c.line, "rec.txt", errors);
        ASSERT_EQ(errors, std::vector<std::string>{}) << c.line;
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].kind, InputCommand::Kind::Event);
        const InputEvent& e = got[0].event;
        EXPECT_EQ(e.kind, c.event.kind) << c.line;
        EXPECT_EQ(e.position, c.event.position) << c.line;
        EXPECT_EQ(e.vector, c.event.vector) << c.line;
        EXPECT_EQ(e.value, c.event.value) << c.line;
        EXPECT_EQ(e.finger, c.event.finger) << c.line;
        EXPECT_EQ(e.button, c.event.button) << c.line;
        EXPECT_EQ(e.key, c.event.key) << c.line;
        // The way back: the parsed event has to be written as the very text it was read from.
        EXPECT_EQ(eventLine(e), c.line);
    }
    // A float that needs all its digits comes back the same.
    EXPECT_EQ(std::stof(exactNumber(odd)), odd);

    // Frame lines: each frame from its line's time on, up to the end line.
    std::vector<std::string> errors;
    const auto rec = parseInputScript("0 frame 0.25\n0.5 frame 0.5\n1.5 end\n", "rec.txt", errors);
    ASSERT_TRUE(errors.empty());
    // From 0 to 0.5 s there is room for two frames of 0.25 s, and from 0.5 to 1.5 s for two of 0.5
    // s.
    EXPECT_EQ(frameTimesOf(rec), (std::vector<float>{0.25f, 0.25f, 0.5f, 0.5f}));
    // A frame time of zero or less, a screen without width, a finger that is no number, an unknown
    // key and a word after 'end' each give one error and no commands.
    for (const char* bad : {"1 frame 0", "1 frame -0.1", "1 screen 0 720", "1 touch down x 1 2", "1 key down f13", "1 end now"}) {
        errors.clear();
        EXPECT_TRUE(parseInputScript(bad, "rec.txt", errors).empty()) << bad;
        EXPECT_EQ(errors.size(), 1u) << bad;
    }
}

} // namespace
} // namespace hp::test
