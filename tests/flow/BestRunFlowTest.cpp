// Level 2 won by the autopilot, with the keeper of best runs at work: what it keeps on disk and
// in the store, when a later run replaces it, the replay of a kept run, and the ghost.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ChosenLevel.h"
#include "TestWorld.h"
#include "game/GameClasses.h"
#include "game/core/BestRunKeys.h"
#include "game/camera/CamSwitchManager.h"
#include "game/hud/IngameUiManager.h"
#include "game/level/BestRun.h"
#include "game/level/BestRunReplay.h"
#include "platform/app/Autopilot.h"
#include "platform/app/InputScript.h"
#include "platform/app/ReplayRun.h"
#include "platform/app/StateHash.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Log.h"
#include "platform/store/GameStore.h"
#include "platform/store/PlayerSettings.h"
#include "platform/ui/RectTransform.h"

namespace hp::test {
namespace {

constexpr double kLimit = 400.0; // seconds of frames: Level 2 is won in about two minutes

std::string slurp(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

/// The game from its first scene, Level 2 sailed by the autopilot as often as asked.
class Harbour {
  public:
    TestWorld world;
    BestRunKeeper keeper{world.engine()};

    /// The first scene, then (after `idle` frames of `dt`) Level 2.
    explicit Harbour(int idle = 0, float dt = TestWorld::kFrame) {
        registerGameClasses();
        world.load("Splash");
        world.frames(idle, dt);
        GameStore::setInt("TotalLevelUnlocked", 1);
    }

    /// Loads Level 2 and sails it; `dt(k)` gives frame k's length, `watch` sees each frame.
    /// True when the complete panel came up.
    template <class Dt, class Watch>
    bool sail(Dt dt, Watch watch) {
        world.load("Level2");
        hands_ = std::make_unique<InputScriptPlayer>(world.engine(), world.input(), world.host().ui(),
                                                     std::vector<InputCommand>{});
        pilot_ = std::make_unique<Autopilot>(world.engine(), *hands_);
        const double until = world.engine().time().unscaledTime + kLimit;
        for (int k = 0; !keeper.lastRun() && world.engine().time().unscaledTime < until; ++k) {
            world.frame(dt(k));
            watch();
        }
        pilot_.reset();
        hands_.reset();
        return keeper.lastRun() != nullptr;
    }
    bool sail() {
        return sail([](int) { return TestWorld::kFrame; }, [] {});
    }
    std::filesystem::path kept() const { return BestRunKeeper::fileFor("Level2"); }
    RunLog keptRun() const {
        std::string error;
        auto run = RunLog::read(kept(), error);
        EXPECT_TRUE(run) << error;
        return run ? *run : RunLog{};
    }

  private:
    ChosenLevel chosen_{2};
    std::unique_ptr<InputScriptPlayer> hands_;
    std::unique_ptr<Autopilot> pilot_;
};

TEST(BestRun, AWinIsKeptAndOnlyABetterRunReplacesIt) {
    Harbour h;
    ASSERT_TRUE(h.sail());
    const RunLog first = h.keptRun();
    EXPECT_EQ(first.scene, "Level2");
    EXPECT_EQ(first.medals, 3);
    EXPECT_EQ(first.stars, 3);
    EXPECT_EQ(first.coins, 300);
    EXPECT_GT(first.seconds, 30.0);
    EXPECT_FALSE(first.poses.empty());
    EXPECT_EQ(first.hash, h.keeper.lastRun()->hash);
    const int level = 2;
    EXPECT_EQ(GameStore::getInt(BestRunKeys::medals(level)), 3);
    EXPECT_EQ(GameStore::getInt(BestRunKeys::stars(level)), 3);
    EXPECT_EQ(GameStore::getInt(BestRunKeys::coins(level)), 300);
    EXPECT_EQ(GameStore::getInt(BestRunKeys::millis(level)), std::lround(first.seconds * 1000.0));

    // What is on disk decides. Each case: the kept run's medals and time, whether the autopilot's
    // run (three medals, first.seconds) takes its place.
    struct Case {
        int medals;
        double seconds;
        bool replaced;
    };
    const Case cases[] = {
        {3, first.seconds, false},       // the same run again: as good is not better
        {2, 1.0, true},                  // more medals win, however quick the kept run was
        {3, first.seconds + 5.0, true},  // as many medals, sooner
        {3, first.seconds - 5.0, false}, // as many medals, later
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.medals) + " medals in " + std::to_string(c.seconds) + " s");
        RunLog kept = first;
        kept.medals = c.medals;
        kept.seconds = c.seconds;
        std::string error;
        ASSERT_TRUE(kept.write(h.kept(), error)) << error;
        const std::string before = slurp(h.kept());
        GameStore::setInt(BestRunKeys::medals(level), -1);
        ASSERT_TRUE(h.sail());
        if (c.replaced) {
            EXPECT_EQ(h.keptRun().medals, 3);
            EXPECT_NEAR(h.keptRun().seconds, first.seconds, 0.5);
            EXPECT_EQ(GameStore::getInt(BestRunKeys::medals(level)), 3);
        } else {
            EXPECT_EQ(slurp(h.kept()), before);
            EXPECT_EQ(GameStore::getInt(BestRunKeys::medals(level)), -1) << "the record is left alone";
        }
    }
    // No half-written file is left beside the kept one.
    EXPECT_FALSE(std::filesystem::exists(h.kept().string() + ".tmp"));

    // A better run that cannot be written leaves the kept run and its record as they were.
    RunLog poorer = first;
    poorer.medals = 1;
    std::string error;
    ASSERT_TRUE(poorer.write(h.kept(), error)) << error;
    GameStore::setInt(BestRunKeys::medals(level), 1);
    const std::string before = slurp(h.kept());
    std::filesystem::create_directory(h.kept().string() + ".tmp"); // where the new run would go
    hp::LogCapture log;
    ASSERT_TRUE(h.sail());
    EXPECT_EQ(slurp(h.kept()), before);
    EXPECT_EQ(GameStore::getInt(BestRunKeys::medals(level)), 1);
    EXPECT_TRUE(log.contains("Level2.run.tmp")) << "a line names the file it could not write";
}

TEST(BestRun, AKeptRunReplaysToItsStateHash) {
    // The run: the level loaded after a while in the first scene, at a frame rate that never
    // settles, so the replay cannot just repeat a run from the start.
    RunLog run;
    {
        Harbour h(37, 1.0f / 45.0f);
        ASSERT_TRUE(h.sail([](int k) { return k % 3 ? 1.0f / 61.0f : 1.0f / 38.0f; }, [] {}));
        run = h.keptRun();
    }
    ASSERT_GT(run.clock.frameCount, 30);

    // The replay as the program plays it: a fresh store, the first scene for one frame, the level.
    TestWorld world;
    registerGameClasses();
    ReplayRun replay(world.host(), run);
    world.engine().scenes().load(0);
    for (long f = 0; f < replay.frames(); ++f) {
        world.frame(replay.frameSeconds(f, 1.0f / 60.0f));
        if (f == 0) {
            prepareDirectScene(run.scene);
            world.engine().scenes().load(run.scene);
        }
    }
    EXPECT_TRUE(replay.onTime());
    EXPECT_EQ(StateHash::of(world.engine()), run.hash);
    ASSERT_NE(IngameUiManager::instance.get(), nullptr);
    EXPECT_TRUE(IngameUiManager::instance->levelCompleteScreen->activeSelf());
}

TEST(BestRun, TheGhostSailsTheKeptPosesWithNothingToCollideWith) {
    Harbour h;
    ASSERT_TRUE(h.sail());
    const RunLog kept = h.keptRun();

    // Sailed again at another frame rate: the hands act in other frames, so the ship parts from
    // the poses it is measured against.
    int checked = 0;
    float apart = 0.0f;
    h.sail([](int) { return 1.0f / 40.0f; }, [&] {
        GameObject* ghost = h.keeper.ghost();
        if (!ghost) return;
        const TimeState& clock = h.world.engine().time();
        const float t = static_cast<float>(clock.time - clock.sceneStart);
        const RunPose want = kept.poseAt(t);
        EXPECT_LT(glm::length(ghost->transform().position() - want.position), 1e-3f);
        if (++checked == 1) {
            std::vector<GameObject*> open{ghost};
            int looks = 0;
            while (!open.empty()) {
                GameObject* o = open.back();
                open.pop_back();
                EXPECT_EQ(o->getComponent<Rigidbody>(), nullptr) << o->name();
                EXPECT_EQ(o->getComponent<Collider>(), nullptr) << o->name();
                if (const auto* r = o->getComponent<MeshRenderer>()) {
                    ++looks;
                    EXPECT_EQ(r->material().kind(), ShaderKind::Transparent);
                    EXPECT_LT(r->material().shadedColor().a, 0.5f);
                }
                for (Transform* c : o->transform().children()) open.push_back(&c->gameObject());
            }
            EXPECT_GT(looks, 0) << "the ghost shows the ship's meshes";
        }
        if (GameObject* ship = IngameUiManager::instance->playerObj.get())
            apart = std::max(apart, glm::length(ship->transform().position() - ghost->transform().position()));
    });
    EXPECT_GT(checked, 1000) << "the ghost sailed the level";
    EXPECT_GT(apart, 0.5f) << "the ghost follows the kept run, not the ship";
    EXPECT_EQ(h.keeper.ghost(), nullptr) << "gone once the level is decided";

    // The Ghosts setting off: none.
    GameStore::setInt(PlayerSettings::kGhosts, 0);
    bool seen = false;
    h.sail([](int) { return TestWorld::kFrame; }, [&] { seen = seen || h.keeper.ghost(); });
    EXPECT_FALSE(seen);
}

TEST(BestRun, WatchReplayPlaysTheRunAgainAndGoesBackToThePanel) {
    Harbour h;
    ASSERT_TRUE(h.sail());
    const RunLog& run = *h.keeper.lastRun();
    TestWorld& w = h.world;
    auto tap = [&](const char* path, float along = 0.5f) {
        GameObject* o = w.find(path);
        ASSERT_NE(o, nullptr) << path;
        const UiRect r = o->getComponent<RectTransform>()->screenRect();
        const glm::vec2 at{r.x + along * r.width, r.center().y};
        w.input().touchDown(0, at);
        w.frame();
        w.input().touchUp(0, at);
        w.frame();
    };
    // Offered with the panel's buttons, once their count-up is over.
    for (int i = 0; i < 600 && !w.find("ReplayView/Replay/WatchReplay"); ++i) w.frame();
    ASSERT_NE(w.find("ReplayView/Replay/WatchReplay"), nullptr) << "no Watch replay on the panel";
    GameObject* panel = IngameUiManager::instance->levelCompleteScreen.get();
    ASSERT_TRUE(panel->activeSelf());
    ASSERT_NE(w.find("Complete/Body/Retry"), nullptr) << "the panel's own buttons stay";

    tap("ReplayView/Replay/WatchReplay");
    auto* replay = w.find("ReplayView/Replay")->getComponent<BestRunReplay>();
    ASSERT_TRUE(replay->watching());
    EXPECT_FALSE(panel->activeSelf());
    Transform* wheel = IngameUiManager::instance->transform().find("WheelPanel");
    ASSERT_NE(wheel, nullptr);
    EXPECT_FALSE(wheel->gameObject().activeSelf()) << "a replay is watched, not steered";
    w.frames(50);
    GameObject* copy = w.find("ReplayShip");
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->getComponentInChildren<MeshRenderer>(), nullptr) << "the copy shows the ship";
    MeshRenderer* parked = IngameUiManager::instance->playerObj->getComponentInChildren<MeshRenderer>();
    EXPECT_FALSE(parked->enabled()) << "the parked ship is out of sight";
    EXPECT_LT(glm::length(copy->transform().position() - run.poseAt(replay->at()).position), 1e-3f);
    EXPECT_NEAR(replay->at(), 51 * TestWorld::kFrame, TestWorld::kFrame) << "the run plays in real time";
    // The top camera watches the copy.
    GameObject* top = CamSwitchManager::instance->top_camera.get();
    EXPECT_TRUE(top->activeInHierarchy());
    EXPECT_FALSE(CamSwitchManager::instance->OrbitCamera->activeInHierarchy());

    // Three quarters along the scrubber: three quarters into the run.
    tap("ReplayView/Replay/Player/Bar/Scrubber", 0.75f);
    EXPECT_NEAR(replay->at() / run.poses.back().t, 0.75f, 0.02f);
    EXPECT_LT(glm::length(copy->transform().position() - run.poseAt(replay->at()).position), 1e-3f);

    tap("ReplayView/Replay/Player/Bar/Done");
    EXPECT_FALSE(replay->watching());
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(w.find("ReplayShip"), nullptr);
    EXPECT_TRUE(parked->enabled());
    EXPECT_TRUE(wheel->gameObject().activeSelf());
    EXPECT_TRUE(CamSwitchManager::instance->OrbitCamera->activeInHierarchy());

    // Watched to its end, it goes back to the panel by itself.
    tap("ReplayView/Replay/WatchReplay");
    ASSERT_TRUE(replay->watching());
    tap("ReplayView/Replay/Player/Bar/Scrubber", 0.99f);
    w.advance(run.poses.back().t * 0.02 + 1.0);
    EXPECT_FALSE(replay->watching());
    EXPECT_TRUE(panel->activeSelf());
}

} // namespace
} // namespace hp::test
