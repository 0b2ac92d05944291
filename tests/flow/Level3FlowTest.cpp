// Level 3 played end to end: the autopilot sails into the squall, past the airfield whose plane
// takes off and goes down in the sea, out of the storm and into the berth.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "ChosenLevel.h"
#include "game/GameClasses.h"
#include "TestWorld.h"
#include "platform/app/Autopilot.h"
#include "platform/app/InputScript.h"
#include "platform/audio/AudioSource.h"
#include "game/camera/CamSwitchManager.h"
#include "game/core/SoundManager.h"
#include "game/hud/IngameUiManager.h"
#include "game/level/PlaneCrashManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"
#include "platform/store/GameStore.h"
#include "platform/water/OceanSurface.h"
#include "platform/water/PathMover.h"

namespace hp::test {
namespace {

// How far a ship moves on the swell over a stretch of the run: its rise and fall and its lean.
struct Motion {
    float lo = 1e9f, hi = -1e9f, tilt = 0.0f;
    void add(const Transform& t) {
        lo = std::min(lo, t.position().y);
        hi = std::max(hi, t.position().y);
        tilt = std::max(tilt, std::acos(std::clamp(t.up().y, -1.0f, 1.0f)));
    }
    float heave() const { return hi - lo; }
};

TEST(Level3Flow, TheAutopilotSailsThroughTheSquallPastTheCrashAndParks) {
    registerGameClasses();
    TestWorld world;
    ChosenLevel level(3);
    world.load("Splash");
    const int purse = GameStore::getInt("TotalCoins");
    GameStore::setInt("TotalLevelUnlocked", 2);

    world.load("Level3");
    ASSERT_EQ(world.loader().lastErrors(), std::vector<std::string>{});
    IngameUiManager* hud = IngameUiManager::instance.get();
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(hud->levelCompleteScreen.get(), nullptr);
    const OceanSurface* ocean = world.find("Ocean")->getComponent<OceanSurface>();
    GameObject* plane = world.find("Airfield/Plane");
    ASSERT_TRUE(ocean && plane);
    const glm::vec3 onRunway = plane->transform().position();
    const BoxCollider* tideOn = world.find("Weather/TideOn")->getComponent<BoxCollider>();
    ASSERT_NE(tideOn, nullptr);
    InputScriptPlayer hands(world.engine(), world.input(), world.host().ui(), {});
    Autopilot pilot(world.engine(), hands);

    // Each view's lightning is the first child of the view's object.
    auto lightningOn = [&] {
        const CamSwitchManager* cams = CamSwitchManager::instance.get();
        int on = 0;
        for (const Ref<GameObject>& view : {cams->top_camera, cams->cabin_camera, cams->OrbitCamera, cams->CabinCanvas})
            on += view->transform().child(0)->gameObject().activeSelf();
        return on;
    };

    auto now = [&] { return world.engine().time().unscaledTime; };
    double parkedAt = -1.0, shownAt = -1.0, stormAt = -1.0, calmAgainAt = -1.0, crashAt = -1.0;
    bool darkBeforeStorm = true, litInStorm = true, tookOff = false, flewOver = false;
    Motion calm, storm;
    GameObject* ship = nullptr;
    while (now() < 150.0 && (shownAt < 0.0 || now() < shownAt + 4.0)) {
        world.frame();
        if (!ship) ship = world.engine().findWithTag("Player");
        const float scale = ocean->scale;
        if (stormAt < 0.0 && scale >= 5.0f) stormAt = now();
        if (stormAt >= 0.0 && calmAgainAt < 0.0 && scale <= 1.0f) calmAgainAt = now();
        if (now() > 1.0 && tideOn->enabled()) { // the ship has not reached "TideOn" yet
            darkBeforeStorm = darkBeforeStorm && lightningOn() == 0;
            if (ship && now() > 4.0) calm.add(ship->transform());
        }
        if (stormAt >= 0.0 && calmAgainAt < 0.0) {
            litInStorm = litInStorm && lightningOn() == 4;
            if (ship && scale >= 5.0f) storm.add(ship->transform());
        }
        tookOff = tookOff || plane->getComponent<PathMover>()->walking();
        flewOver = flewOver || plane->transform().position().y > 6.0f;
        if (crashAt < 0.0 && PlaneCrashManager::instance->Explosion->activeSelf()) crashAt = now();
        if (parkedAt < 0.0 && hud->isGameOver) parkedAt = now();
        if (shownAt < 0.0 && hud->levelCompleteScreen->activeSelf()) shownAt = now();
    }

    // The squall: the sea rises to storm and falls back, the lightning shows only in it.
    ASSERT_GE(stormAt, 0.0) << "the sea never rose";
    ASSERT_GE(calmAgainAt, 0.0) << "the sea never calmed";
    EXPECT_TRUE(darkBeforeStorm);
    EXPECT_TRUE(litInStorm);
    EXPECT_EQ(lightningOn(), 0);
    EXPECT_GT(storm.heave(), 2.0f * calm.heave());
    EXPECT_GT(storm.tilt, 1.5f * calm.tilt);

    // The plane left the runway, climbed, met its crash volume and blew up in the storm.
    EXPECT_TRUE(tookOff);
    EXPECT_TRUE(flewOver);
    EXPECT_GT(glm::length(plane->transform().position() - onRunway), 100.0f);
    ASSERT_GE(crashAt, 0.0) << "the plane never crashed";
    EXPECT_GT(crashAt, stormAt);
    EXPECT_LT(crashAt, calmAgainAt);
    EXPECT_FALSE(plane->getComponent<Rigidbody>()->isKinematic);
    EXPECT_LT(plane->transform().position().y, -5.0f) << "the wreck sank";
    EXPECT_TRUE(PlaneCrashManager::instance->Explosion1->activeSelf()) << "the ship set off the second blast";
    const SoundManager* sounds = SoundManager::instance.get();
    ASSERT_TRUE(sounds && sounds->OtherSoundSrc);
    ASSERT_NE(sounds->otherVoiceClips.at(1), nullptr);
    EXPECT_EQ(sounds->OtherSoundSrc->clip(), sounds->otherVoiceClips[1]) << "the crash was called out last";

    // And home: parked with fuel to spare, the complete screen, the medals paid out.
    ASSERT_GE(parkedAt, 0.0) << "the ship never settled in the berth";
    ASSERT_FALSE(hud->levelFailedScreen && hud->levelFailedScreen->activeSelf());
    EXPECT_TRUE(pilot.arrived());
    EXPECT_GT(parkedAt, calmAgainAt);
    EXPECT_GT(hud->newValue, 0.1f) << "fuel left at the berth";
    ASSERT_NE(hud->damageBar.get(), nullptr);
    EXPECT_FLOAT_EQ(hud->damageBar->fillAmount(), 1.0f) << "a clean run: no buoy, wall or wreck struck";
    ASSERT_GE(shownAt, 0.0) << "no complete screen after parking";
    EXPECT_NEAR(shownAt - parkedAt, 3.0, 0.1);
    EXPECT_EQ(hud->coins, 300) << "three medals on the course";
    EXPECT_EQ(GameStore::getInt("TotalCoins"), purse + hud->total_coins);
    EXPECT_EQ(GameStore::getInt("TotalLevelUnlocked"), 3);
    RecordProperty("parkedAt", std::to_string(parkedAt));
    RecordProperty("fuelLeft", std::to_string(hud->newValue));
    RecordProperty("heave", std::to_string(calm.heave()) + " calm, " + std::to_string(storm.heave()) + " storm");
    RecordProperty("tiltDegrees", std::to_string(glm::degrees(calm.tilt)) + " calm, " + std::to_string(glm::degrees(storm.tilt)) + " storm");
}

} // namespace
} // namespace hp::test
