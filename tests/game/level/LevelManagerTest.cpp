// The level's weather and plane: the storm tide's ramps, the lightning of every view, the plane.
#include "game/level/LevelManager.h"

#include "game/GameClasses.h"
#include "TestWorld.h"
#include "platform/audio/AudioSource.h"
#include "game/core/SoundManager.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Log.h"
#include "platform/water/OceanSurface.h"
#include "platform/water/PathMover.h"

#include <gtest/gtest.h>

namespace hp::test {
namespace {

// Every view carries its lightning effect as its first child, switched on as authored.
const char* kLevel = R"({"objects": [
    {"name": "Ocean", "components": [{"type": "OceanSurface"}]},
    {"name": "Thunder"},
    {"name": "SoundManager", "components": [{"type": "SoundManager", "OtherSoundSrc": "SoundManager/Other",
                                             "otherVoiceClips": ["thunder"]}],
     "children": [{"name": "Other", "components": [{"type": "AudioSource", "playOnAwake": false}]}]},
    {"name": "TopCam", "children": [{"name": "Bolt"}]},
    {"name": "CabinCam", "children": [{"name": "Bolt"}]},
    {"name": "OrbitCamera", "children": [{"name": "Bolt"}]},
    {"name": "CabinCanvas", "children": [{"name": "Bolt"}]},
    {"name": "Cams", "components": [{"type": "CamSwitchManager", "top_camera": "TopCam", "cabin_camera": "CabinCam"}]},
    {"name": "P0", "position": [0, 0, 0]},
    {"name": "P1", "position": [0, 0, 100]},
    {"name": "Plane", "components": [{"type": "PathMover", "path": ["P0", "P1"], "speed": 10}]},
    {"name": "Level", "components": [{"type": "LevelManager", "OceanObject": "Ocean", "lightSound": "Thunder",
                                      "Plane": "Plane"}]}
]})";

// The world is a member, so each test has its own level, loaded and one frame old when the body
// begins.
class Level : public ::testing::Test {
  protected:
    void SetUp() override {
        registerGameClasses();
        const auto errors = world.loadText(kLevel);
        ASSERT_TRUE(errors.empty()) << errors.front();
        world.frame();
        // The manager belongs to the world; this is only a pointer into it.
        manager = LevelManager::instance.get();
        ASSERT_TRUE(manager);
    }
    float scale() { return world.find("Ocean")->getComponent<OceanSurface>()->scale; }
    // Reads five switches in a fixed order: the thunder object, then the first child of each view.
    // The bolts share one name, so they are reached through their parents.
    std::vector<bool> lightning() {
        std::vector<bool> on{world.engine().findAny("Thunder")->activeSelf()};
        for (const char* view : {"TopCam", "CabinCam", "OrbitCamera", "CabinCanvas"})
            on.push_back(world.engine().findAny(view)->transform().child(0)->gameObject().activeSelf());
        // Each object's own switch is read, so a bolt counts as on even when its view is not
        // active.
        return on;
    }

    TestWorld world;
    LevelManager* manager = nullptr;
};

// Five stands for the thunder object and the four views. A view added to lightning() needs a
// larger size here, or the comparisons fail on length.
const std::vector<bool> kAllOn(5, true), kAllOff(5, false);

TEST_F(Level, LightningIsOffATenthOfASecondAfterStartAndFollowsTheCalls) {
    // One frame after loading, the effects are still on as authored; the manager switches them off
    // only after 0.1 s.
    EXPECT_EQ(lightning(), kAllOn);
    world.advance(0.12);
    EXPECT_EQ(lightning(), kAllOff);
    manager->TurnONLightningEffect();
    EXPECT_EQ(lightning(), kAllOn);
    manager->OffLightningEffect();
    EXPECT_EQ(lightning(), kAllOff);
    // The storm brings the lightning along and takes it away again, without separate calls.
    manager->StormTideOn();
    EXPECT_EQ(lightning(), kAllOn);
    manager->StormTideOff();
    EXPECT_EQ(lightning(), kAllOff);
}

TEST_F(Level, TheTideRisesToStormInFiveSecondsAndFallsBackToCalmInFive) {
    struct Case {
        const char* name;
        double offAfter; // seconds from the start of the storm to its end
    };
    for (const Case c : {Case{"long storm", 8.0}, Case{"storm ended while still rising", 2.0}}) {
        SCOPED_TRACE(c.name);
        // Each case starts from the calm scale of 1 that the check at the end of the loop
        // confirms.
        manager->StormTideOn();
        world.advance(2.5);
        // The scale climbs from 1 to 5 in 5 s, so halfway it is 1 + 4 * 2.5 / 5 = 3. The tolerance
        // of 0.1 allows for about an eighth of a second.
        EXPECT_NEAR(scale(), 3.0f, 0.1f); // linear
        if (c.offAfter > 5.0) {
            world.advance(2.6);
            EXPECT_FLOAT_EQ(scale(), 5.0f);
            world.advance(c.offAfter - 5.1);
        } else {
            world.advance(c.offAfter - 2.5);
        }
        manager->StormTideOff();
        EXPECT_FLOAT_EQ(scale(), 1.0f); // at once, before the falling ramp's first step
        world.frames(2);
        // The falling ramp starts from the full storm's 5, so the scale jumps back up after
        // reading 1. It loses 0.8 a second and is still well above 4.5 after two frames.
        EXPECT_GT(scale(), 4.5f);
        // With the two frames before it, this passes the end of the 5 s ramp, where the scale must
        // be exactly 1 again.
        world.advance(5.1);
        EXPECT_FLOAT_EQ(scale(), 1.0f);
    }
}

TEST_F(Level, TheTideLogsItsStartAndItsStormClipOutlastsIt) {
    AudioSource& other = *world.find("SoundManager/Other")->getComponent<AudioSource>();
    LogCapture log;
    manager->StormTideOn();
    EXPECT_EQ(log.count("In Tide On Method"), 1);
    // Fatal and first, because two missing clips would compare as equal in the next check.
    ASSERT_TRUE(other.clip());
    EXPECT_EQ(other.clip(), SoundManager::instance->otherVoiceClips[0]);
    EXPECT_TRUE(other.isPlaying());
    manager->StormTideOff();
    world.frames(5);
    // Ending the storm stops the lightning but not this source; the clip is left to play out.
    EXPECT_TRUE(other.isPlaying());
}

TEST_F(Level, ThePlaneWaitsForTakeOffWalksItsPathAndFallsWhenBlasted) {
    Transform& plane = world.find("Plane")->transform();
    world.advance(1.0);
    // An exact comparison is right here: the path does not start by itself, so the plane has not
    // moved at all.
    EXPECT_EQ(plane.position(), glm::vec3(0.0f));
    manager->PlaneTakeOff();
    world.advance(1.0);
    // One second at the authored speed of 10 along z.
    EXPECT_NEAR(plane.position().z, 10.0f, 0.5f);
    manager->BlastPlaneHere();
    EXPECT_FALSE(plane.gameObject().getComponent<PathMover>()->walking());
    // The level gives the plane no body, so the blast itself must have added one.
    ASSERT_TRUE(plane.gameObject().getComponent<Rigidbody>());
    const glm::vec3 at = plane.position();
    world.advance(1.0);
    // The walk has stopped and the fall is straight down: nothing of the forward speed carries
    // over, while a second of gravity takes the plane more than 3 m lower.
    EXPECT_NEAR(plane.position().z, at.z, 0.01f);
    EXPECT_LT(plane.position().y, at.y - 3.0f);
}

} // namespace
} // namespace hp::test
