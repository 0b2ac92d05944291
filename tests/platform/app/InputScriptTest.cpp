// Timed input scripts: what they accept, and that they act through the real input path.
#include <gtest/gtest.h>

#include "GameClasses.h"
#include "TestWorld.h"
#include "app/InputRecorder.h"
#include "app/InputScript.h"
#include "input/Input.h"
#include "ui/Slider.h"
#include "ui/SteeringWheel.h"
#include "ui/UiSystem.h"

namespace hp::test {
namespace {

TEST(InputScript, ReadsItsLinesAndRejectsBadOnesByLine) {
    std::vector<std::string> errors;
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

class Scripted : public ::testing::Test {
protected:
    void SetUp() override {
        registerGameClasses();
        world.load("SeaTrial");
    }
    void play(const char* text) {
        std::vector<std::string> errors;
        player = std::make_unique<InputScriptPlayer>(world.engine(), world.input(), world.host().ui(),
                                                     parseInputScript(text, "t", errors));
        ASSERT_TRUE(errors.empty());
    }
    TestWorld world;
    std::unique_ptr<InputScriptPlayer> player;
};

TEST_F(Scripted, TheLeverIsDraggedToItsValueAndTheAxisFollows) {
    auto* lever = world.find("HUD/MainViewScroll")->getComponent<Slider>();
    play("0.2 lever 1\n1.0 lever 0.25\n");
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
    EXPECT_NEAR(world.host().ui().steeringWheelValue(), 0.5f, 0.02f);
    world.advance(1.5);
    EXPECT_NEAR(world.host().ui().steeringWheelValue(), 0.0f, 0.02f);
    EXPECT_TRUE(player->finished());
}

TEST_F(Scripted, KeysArePressedForOneFrame) {
    play("0.1 key back\n");
    int downFrames = 0;
    for (int i = 0; i < 20; ++i) {
        world.frame();
        downFrames += Input::getKeyDown(Key::Escape);
    }
    EXPECT_EQ(downFrames, 1);
}

TEST_F(Scripted, ARecordReadsBackAsTheScriptThatWasPlayed) {
    const std::string file = (world.dataDir() / "record.txt").string();
    {
        InputRecorder recorder(world.engine(), world.host().input(), world.host().ui(), file);
        ASSERT_TRUE(recorder.ok());
        play("0.2 lever 1\n0.5 wheel 0.3\n1.0 key back\n1.2 tap 100 100\n");
        world.advance(2.0);
    }
    std::vector<std::string> errors;
    const auto got = loadInputScript(file, errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    float lever = -1, wheel = -1;
    bool back = false, tap = false;
    for (const InputCommand& c : got) {
        if (c.kind == InputCommand::Kind::Lever) lever = c.value;
        if (c.kind == InputCommand::Kind::Wheel) wheel = c.value;
        if (c.kind == InputCommand::Kind::Key) back = c.name == "back";
        if (c.kind == InputCommand::Kind::Tap) tap = c.at == glm::vec2(100, 100);
    }
    EXPECT_FLOAT_EQ(lever, 1.0f);
    EXPECT_NEAR(wheel, 0.3f, 0.011f);
    EXPECT_TRUE(back);
    EXPECT_TRUE(tap);
}

} // namespace
} // namespace hp::test
