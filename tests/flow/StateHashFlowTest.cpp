// Level 9, the storm with its traffic, run from the first scene the way the program runs it:
// the same input gives the same state hash, and a recorded run, also one made at a frame rate
// that never settles and with a player's own device at the controls, replays headless to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ChosenLevel.h"
#include "game/GameClasses.h"
#include "TestWorld.h"
#include "platform/app/Autopilot.h"
#include "platform/app/InputRecorder.h"
#include "platform/app/InputScript.h"
#include "platform/app/StateHash.h"
#include "platform/input/ScriptedInput.h"
#include "platform/store/GameStore.h"
#include "platform/water/OceanSurface.h"

namespace hp::test {
namespace {

constexpr double kSeconds = 40.0; // into the channel, the sea at its highest, the traffic about

class StormRun {
  public:
    TestWorld world;

    StormRun() {
        registerGameClasses();
        world.engine().scenes().load("Splash");
    }

    void autopilot() {
        hands_ = std::make_unique<InputScriptPlayer>(world.engine(), world.input(), world.host().ui(),
                                                     std::vector<InputCommand>{});
        pilot_ = std::make_unique<Autopilot>(world.engine(), *hands_);
    }
    void replay(const std::string& file) {
        std::vector<std::string> errors;
        auto script = loadInputScript(file, errors);
        ASSERT_EQ(errors, std::vector<std::string>{});
        hands_ = std::make_unique<InputScriptPlayer>(world.engine(), world.input(), world.host().ui(), std::move(script));
        hands_->setScreenHook([this](int w, int h) { world.host().render().setHeadlessSize({w, h}); });
    }
    const InputScriptPlayer& hands() const { return *hands_; }

    /// One frame; the level is asked for after the first, as the program does.
    void frame(float dt) {
        world.frame(dt);
        if (world.engine().time().frameCount == 1) {
            GameStore::setInt("TotalLevelUnlocked", 8);
            world.engine().scenes().load("Level9");
        }
        if (const GameObject* sea = world.find("Ocean"))
            highestSea = std::max(highestSea, sea->getComponent<OceanSurface>()->scale);
    }
    void sail(float dt = 1.0f / 60.0f) {
        while (world.engine().time().unscaledTime < kSeconds) frame(dt);
    }
    std::uint64_t hash() { return StateHash::of(world.engine()); }

    float highestSea = 0.0f;

  private:
    ChosenLevel chosen_{9};
    std::unique_ptr<InputScriptPlayer> hands_;
    std::unique_ptr<Autopilot> pilot_;
};

TEST(StormStateHash, TwoRunsWithTheSameInputAgree) {
    std::uint64_t hashes[2] = {};
    for (std::uint64_t& h : hashes) {
        StormRun run;
        run.autopilot();
        run.sail();
        EXPECT_EQ(run.world.engine().scenes().activeName(), "Level9");
        EXPECT_GE(run.highestSea, 5.0f) << "the storm was on";
        h = run.hash();
    }
    EXPECT_EQ(hashes[0], hashes[1]);
}

TEST(StormStateHash, ARecordedRunReplaysToTheSameHash) {
    TempDir dir;
    const std::string file = (dir.path() / "storm.txt").string();
    std::uint64_t recorded = 0;
    {
        StormRun run;
        InputRecorder recorder(run.world.engine(), run.world.host().input(), run.world.host().ui(), file,
                               {&run.world.input()});
        ASSERT_TRUE(recorder.ok());
        run.autopilot();
        run.sail();
        recorded = run.hash();
    }
    StormRun replay;
    ASSERT_NO_FATAL_FAILURE(replay.replay(file));
    for (float dt : replay.hands().frameTimes()) replay.frame(dt);
    EXPECT_EQ(replay.hash(), recorded);
}

// A window's frames: never two alike for long, some over the physics step, one a stall.
float windowFrame(long i) {
    constexpr float kFrames[] = {1 / 60.0f, 1 / 47.0f, 1 / 90.0f, 1 / 30.0f, 1 / 144.0f, 1 / 59.0f, 0.05f, 1 / 75.0f};
    return i == 900 ? 0.4f : kFrames[(i * 7 + i / 5) % 8];
}

TEST(StormStateHash, ARunRecordedAtAnUnsteadyFrameRateWithADeviceReplaysHeadlessToTheSameHash) {
    TempDir dir;
    const std::string file = (dir.path() / "window.txt").string();
    std::uint64_t recorded = 0;
    std::vector<float> times;
    {
        ScriptedInput device; // the window's keyboard and mouse, beside the autopilot's hands
        StormRun run;
        run.world.host().input().addSource(device);
        InputRecorder recorder(run.world.engine(), run.world.host().input(), run.world.host().ui(), file,
                               {&run.world.input(), &device});
        run.autopilot();
        for (long i = 0; run.world.engine().time().unscaledTime < kSeconds; ++i) {
            const auto frame = run.world.engine().time().frameCount + 1;
            if (i == 700) device.keyDown(Key::S, frame); // the lever eased back by key
            if (i == 712) device.keyUp(Key::S, frame);
            if (i == 1000) device.mouseDown(0, {640.5f, 333.25f}, frame);
            if (i == 1003) device.mouseUp(0, {641.75f, 333.25f}, frame);
            times.push_back(windowFrame(i));
            run.frame(times.back());
        }
        EXPECT_GE(run.highestSea, 5.0f);
        recorded = run.hash();
    }
    StormRun replay;
    ASSERT_NO_FATAL_FAILURE(replay.replay(file));
    EXPECT_EQ(replay.hands().frameTimes(), times);
    for (float dt : replay.hands().frameTimes()) replay.frame(dt);
    EXPECT_EQ(replay.hash(), recorded);
}

} // namespace
} // namespace hp::test
