// What the ship touches, on a small level with a HUD: strikes by tag, pickups, the parking check
// and a computer ship's crash.
#include <gtest/gtest.h>

#include "game/GameClasses.h"
#include "TestWorld.h"
#include "game/hud/IngameUiManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Log.h"
#include "game/setpieces/BridgeAnimation.h"
#include "game/ship/BoatController.h"
#include "platform/store/GameStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/water/Buoyancy.h"

namespace hp::test {
namespace {

// `extra` is spliced in after the last entry of the objects array, so it must be empty or begin
// with a comma. Both sliders start at 0.5, which is the lever's neutral.
std::string level(const std::string& extra) {
    return R"({"objects": [
    {"name": "PlayerPos", "position": [0, 0.3, 0]},
    {"name": "Ocean", "components": [{"type": "OceanSurface"}]},
    {"name": "ParkHere", "position": [0, -50, 0], "components": [{"type": "MeshRenderer", "mesh": "Cube"}]},
    {"name": "HUD", "components": [{"type": "Canvas"},
        {"type": "IngameUiManager", "damageBar": "HUD/Damage", "star": "HUD/Star", "fuelObj": "HUD/FuelCan",
         "starflash": ["HUD/Flash0", "HUD/Flash1", "HUD/Flash2"], "starTray": ["HUD/Tray0", "HUD/Tray1", "HUD/Tray2"],
         "starObj": ["HUD/Star0", "HUD/Star1", "HUD/Star2"],
         "MainViewScroll": "HUD/MainViewScroll", "CabinViewScroll": "HUD/CabinViewScroll",
         "levelCompleteScreen": "HUD/Complete"}],
     "children": [
        {"name": "Damage", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
        {"name": "Star", "components": [{"type": "RectTransform"}, {"type": "Image", "enabled": false}]},
        {"name": "FuelCan", "components": [{"type": "RectTransform"}, {"type": "Image", "enabled": false}]},
        {"name": "Flash0", "components": [{"type": "RectTransform"}, {"type": "Image", "enabled": false}]},
        {"name": "Flash1", "components": [{"type": "RectTransform"}, {"type": "Image", "enabled": false}]},
        {"name": "Flash2", "components": [{"type": "RectTransform"}, {"type": "Image", "enabled": false}]},
        {"name": "Tray0", "components": [{"type": "RectTransform", "anchoredPosition": [40, 300]}]},
        {"name": "Tray1", "components": [{"type": "RectTransform", "anchoredPosition": [80, 300]}]},
        {"name": "Tray2", "components": [{"type": "RectTransform", "anchoredPosition": [120, 300]}]},
        {"name": "Complete", "active": false},
        {"name": "Star0", "active": false}, {"name": "Star1", "active": false}, {"name": "Star2", "active": false},
        {"name": "MainViewScroll", "components": [{"type": "RectTransform"}, {"type": "Slider", "value": 0.5,
            "onValueChanged": [{"target": "HUD/MainViewScroll", "method": "HandleInput"}]},
            {"type": "InputAxisScrollbar", "axis": "Vertical"}]},
        {"name": "CabinViewScroll", "components": [{"type": "RectTransform"}, {"type": "Slider", "value": 0.5}]}]})" +
           extra + "]}";
}

// Each test calls load() itself instead of relying on a SetUp, because the extra objects differ
// from test to test and the table tests need a fresh level for each row.
class Contacts : public ::testing::Test {
protected:
    void load(const std::string& extra = "") {
        registerGameClasses();
        // Assigning the new world alone would build it before the old one is destroyed, so two
        // would exist for a moment; the reset comes first to prevent that.
        hold.reset(); // one engine at a time
        hold = std::make_unique<TestWorld>(); // a fresh level, store included
        const auto errors = world().loadText(level(extra));
        // FAIL and ASSERT only return from load(), not from the test that called it. Callers
        // therefore wrap the call in ASSERT_NO_FATAL_FAILURE, or they would go on with null or
        // stale pointers.
        if (!errors.empty()) FAIL() << errors.front();
        world().frames(2);
        hud = IngameUiManager::instance.get();
        ASSERT_NE(hud, nullptr);
        // The level text holds no ship, only PlayerPos, so the ship is taken from the HUD once the
        // first frames have run.
        ship = hud->playerObj.get();
        ASSERT_NE(ship, nullptr);
        boat = ship->getComponent<BoatController>();
        body = ship->getComponent<Rigidbody>();
    }
    /// A strike on the ship by a new object with this tag, as the physics step reports it, the
    /// ship running into it bow first at `speed` m/s.
    GameObject& strike(const std::string& tag, float speed = 5.0f) {
        // The struck object has no collider and the physics takes no part: the handler is called
        // directly, so its effects can be checked before any frame runs.
        GameObject& other = world().engine().createObject("Struck");
        other.setTag(tag);
        // The contact lies 2.5 m ahead of the ship along +z with its normal pointing back along
        // -z, so only the z part of the velocity counts as speed into the object.
        const ContactPoint point{ship->transform().position() + glm::vec3(0, 0, 2.5f), {0, 0, -1}};
        Collision c;
        c.gameObject = &other;
        // Taking the whole length instead would give about 1.12 times `speed`, enough to miss the
        // damage figures that the easy helm test expects.
        c.relativeVelocity = {0.5f * speed, 0.0f, speed}; // a glance aside does not count
        // The span points at a local, so the contacts are valid only until this function returns;
        // that suffices because the handler runs within the call.
        c.contacts = std::span<const ContactPoint>(&point, 1);
        boat->onCollisionEnter(c);
        return other;
    }
    // The damage bar's fill stands for the hull: 1 is whole and 0 is wrecked.
    float hull() { return hud->damageBar->fillAmount(); }
    // The path must name an object that has an Image, since neither lookup is checked for null.
    bool image(const char* path) { return world().engine().findAny(path)->getComponent<Image>()->enabled(); }

    TestWorld& world() { return *hold; }

    // This owns the engine, and the raw pointers below only borrow from it. Each load() makes the
    // earlier ones invalid and sets them again.
    std::unique_ptr<TestWorld> hold;
    IngameUiManager* hud = nullptr;
    GameObject* ship = nullptr;
    BoatController* boat = nullptr;
    Rigidbody* body = nullptr;
};

TEST_F(Contacts, StrikesDamageTheHullByTagAndSomeSlowTheShip) {
    struct Case {
        const char* tag;
        // `dragAfter` is read straight after the strike and `dragLater` 2.1 s on, which tells a
        // passing slowdown (5 and then 2) from a lasting one (10 and 10).
        float damage, dragAfter, dragLater;
        bool destroyed, throttleReset;
    };
    const Case cases[] = {
        {"Bouy", 0.2f, 2, 2, true, false},        {"Ai", 0.6f, 5, 2, false, true},
        {"smallAi", 0.4f, 2, 2, false, false},    {"ParkingArea", 0.3f, 2, 2, false, false},
        {"Untagged", 1.0f, 10, 10, false, true}, // anything else wrecks the ship and the drag stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        ASSERT_NO_FATAL_FAILURE(load());
        // The lever goes to full ahead first, because a reset to 0.5 could not be seen from
        // neutral.
        hud->MainViewScroll->setValue(1.0f);
        world().frame();
        const float before = hull();
        // The struck object may be destroyed by the strike, so it is held by a Ref, which tests
        // false once the object is gone; a plain reference would dangle.
        Ref<GameObject> struck = &strike(c.tag);
        EXPECT_NEAR(hull(), std::max(0.0f, before - c.damage), 1e-5f);
        EXPECT_FLOAT_EQ(body->drag, c.dragAfter);
        EXPECT_FLOAT_EQ(hud->MainViewScroll->value(), c.throttleReset ? 0.5f : 1.0f);
        // Destruction shows only after a frame has run, so this must come before the check on
        // `struck`.
        world().frame();
        EXPECT_EQ(!struck, c.destroyed);
        world().advance(2.1);
        EXPECT_FLOAT_EQ(body->drag, c.dragLater);
    }
}

// With the easy helm a knock costs by its speed into the struck thing; without it, in full.
TEST_F(Contacts, WithTheEasyHelmAKnockCostsByItsSpeed) {
    struct Case {
        const char* tag;
        float speed;
        bool easy;
        float damage, dragAfter, dragLater;
        float lever; // after the knock, from full ahead
    };
    // The easy rows fit a share of speed / 8, capped at 1, of the full strike: "Ai" at 4 m/s costs
    // 0.6 * 4 / 8 = 0.3 and "Untagged" at 2 m/s costs 2 / 8 = 0.25. The touch at 0.8 m/s would
    // cost 0.06 by that share, yet it is expected to cost nothing and to leave lever and drag
    // alone.
    const Case cases[] = {
        {"Ai", 0.8f, true, 0.0f, 2, 2, 1.0f},         // a touch: nothing at all
        {"Ai", 4.0f, true, 0.3f, 5, 2, 0.5f},         // half the strike
        {"Ai", 12.0f, true, 0.6f, 5, 2, 0.5f},        // never more than the strike
        {"Untagged", 2.0f, true, 0.25f, 10, 2, 0.5f}, // a bump on a quay checks the ship, no more
        {"Untagged", 9.0f, true, 1.0f, 10, 10, 0.5f}, // at full speed it wrecks it as ever
        {"Ai", 0.8f, false, 0.6f, 5, 2, 0.5f},        // the game's own rule: every knock in full
    };
    for (const Case& c : cases) {
        // The tag alone would not identify a failing row, as "Ai" appears four times.
        SCOPED_TRACE(std::string(c.tag) + " at " + std::to_string(c.speed) + (c.easy ? " easy" : ""));
        ASSERT_NO_FATAL_FAILURE(load());
        // The flag has to be set after load(), which starts with a new store and would lose it,
        // and before the strike that reads it.
        GameStore::setInt(BoatController::kEasyHelmKey, c.easy ? 1 : 0);
        hud->MainViewScroll->setValue(1.0f);
        world().frame();
        const float before = hull();
        strike(c.tag, c.speed);
        EXPECT_NEAR(hull(), std::max(0.0f, before - c.damage), 1e-5f);
        EXPECT_FLOAT_EQ(body->drag, c.dragAfter);
        EXPECT_FLOAT_EQ(hud->MainViewScroll->value(), c.lever);
        world().advance(2.1);
        EXPECT_FLOAT_EQ(body->drag, c.dragLater);
    }
}

TEST_F(Contacts, DrivingIntoAnUntaggedQuayWrecksTheShipAndLeavesItDragging) {
    ASSERT_NO_FATAL_FAILURE(load(R"(,
        {"name": "Quay", "position": [0, 0, 14], "components": [{"type": "BoxCollider", "size": [30, 6, 2]}]})"));
    hud->MainViewScroll->setValue(1.0f);
    // The loop ends at the wreck or after 400 frames, so a ship that never reaches the quay fails
    // the checks below instead of hanging the test.
    for (int i = 0; i < 400 && hull() > 0.0f; ++i) world().frame();
    EXPECT_FLOAT_EQ(hull(), 0.0f);
    EXPECT_FLOAT_EQ(body->drag, 10.0f);
    EXPECT_FLOAT_EQ(hud->MainViewScroll->value(), 0.5f);
    // Three seconds is longer than the 2.1 s after which a passing drag of 5 is back at 2 in the
    // table test, so a drag of 10 here is there to stay.
    world().advance(3.0);
    EXPECT_FLOAT_EQ(body->drag, 10.0f);
}

// The same quay through the real physics with the easy helm: the knock's cost comes from the
// speed the hull meets it at, a part of the hull and not the whole.
TEST_F(Contacts, WithTheEasyHelmTheQuayCostsByTheSpeedItIsMetAt) {
    // The quay's near face is at z = 10, against 13 in the test above. The shorter run-up keeps
    // the ship slow enough for the knock to take only part of the hull.
    ASSERT_NO_FATAL_FAILURE(load(R"(,
        {"name": "Quay", "position": [0, 0, 11], "components": [{"type": "BoxCollider", "size": [30, 6, 2]}]})"));
    GameStore::setInt(BoatController::kEasyHelmKey, 1);
    hud->MainViewScroll->setValue(1.0f);
    float speed = 0.0f;
    for (int i = 0; i < 400 && hull() == 1.0f; ++i) {
        // The speed is sampled before each frame, so the value left at the end is the one the ship
        // had going into the frame of the knock; read afterwards, it would already be changed by
        // the impact.
        speed = glm::length(body->velocity());
        world().frame();
    }
    // This also catches a ship that never got under way, for which the expected cost would be
    // close to nothing.
    ASSERT_GT(speed, 1.0f);
    // An untagged object's full strike is the whole hull, so the share of kFullKnock is the cost
    // itself: half that speed leaves 0.5. The wide tolerance allows for the sample being the total
    // speed one frame early.
    EXPECT_NEAR(hull(), 1.0f - std::min(1.0f, speed / BoatController::kFullKnock), 0.15f);
    EXPECT_GT(hull(), 0.0f);
}

TEST_F(Contacts, AMedalPaysAndFliesToItsTraySlotAFuelCanRefuels) {
    ASSERT_NO_FATAL_FAILURE(load(R"(,
        {"name": "Medal", "tag": "Medal", "position": [0, 0.3, 30],
         "components": [{"type": "BoxCollider", "isTrigger": true}]},
        {"name": "Can", "tag": "Fuel", "position": [0, 0.3, -30],
         "components": [{"type": "BoxCollider", "isTrigger": true}]})"));
    LogCapture log;
    // The medal lies 30 m ahead, out of the ship's reach, so the pickup happens only through the
    // direct call below.
    Ref<GameObject> medal = world().find("Medal");
    boat->onTriggerEnter(*medal->getComponent<Collider>());
    EXPECT_EQ(hud->coins, 100);
    EXPECT_TRUE(image("Star"));
    EXPECT_EQ(log.count("in medal"), 1);
    EXPECT_EQ(log.count("CoinEffect here>>"), 1);
    EXPECT_NE(ship->transform().find("MedalSparkle"), nullptr); // the effect rides with the ship
    world().frame();
    EXPECT_FALSE(medal);
    world().advance(0.62);
    EXPECT_FALSE(image("Star"));
    EXPECT_TRUE(image("Flash0"));
    // The count rises only when the flash is over, not at the pickup.
    EXPECT_EQ(boat->starCount, 0); // a second medal now would fly to the same slot
    world().advance(0.2);
    EXPECT_FALSE(image("Flash0"));
    EXPECT_TRUE(world().engine().findAny("Star0")->activeSelf());
    EXPECT_EQ(boat->starCount, 1);
    const glm::vec3 tray = world().engine().findAny("Tray0")->transform().localPosition();
    world().advance(1.0);
    // Star and Tray0 are both children of the HUD, so their local positions can be compared
    // directly.
    const glm::vec3 star = world().engine().findAny("Star")->transform().localPosition();
    EXPECT_NEAR(star.x, tray.x, 0.5f);
    EXPECT_NEAR(star.y, tray.y, 0.5f);

    // A level with more medals than tray slots: the extra one pays but has no slot to fill.
    boat->starCount = 3;
    // With starCount at 3 the next slot index would be 3, while the tray, flash and star lists end
    // at 2. The medal must still pay 100 and raise the count without touching those lists.
    GameObject& extra = world().engine().createObject("Extra");
    extra.setTag("Medal");
    boat->onTriggerEnter(extra.addComponent<BoxCollider>());
    world().advance(1.0);
    EXPECT_EQ(hud->coins, 200);
    EXPECT_EQ(boat->starCount, 4);

    // The fuel is lowered first so that the refill to nearly 1 can be seen.
    hud->newValue = 0.4f;
    Ref<GameObject> can = world().find("Can");
    boat->onTriggerEnter(*can->getComponent<Collider>());
    EXPECT_TRUE(image("FuelCan"));
    EXPECT_EQ(log.count("fuelEffect here>>"), 1);
    world().advance(0.62);
    EXPECT_FALSE(can);
    EXPECT_FALSE(image("FuelCan"));
    EXPECT_GT(hud->newValue, 0.99f);
}

TEST_F(Contacts, AMedalAcrossSeveralOfTheShipsCollidersPaysOnce) {
    ASSERT_NO_FATAL_FAILURE(load(R"(,
        {"name": "Medal", "tag": "Medal", "active": false, "position": [0, 0.3, 0],
         "components": [{"type": "BoxCollider", "isTrigger": true, "size": [6, 6, 10]}]})"));
    // The medal is loaded inactive, so the overlaps with the ship's colliders all begin together
    // once the level is running. findAny is used because it also reaches inactive objects.
    world().engine().findAny("Medal")->setActive(true); // covers the hull and both wheels at once
    world().frames(3);
    EXPECT_EQ(hud->coins, 100);
    // Looking with findAny shows that the medal is really gone and not merely switched off.
    EXPECT_EQ(world().engine().findAny("Medal"), nullptr);
}

TEST_F(Contacts, ParkingWinsOnceTheThrustDropsInsideTheFrontVolume) {
    ASSERT_NO_FATAL_FAILURE(load(R"(,
        {"name": "Front", "active": false, "position": [0, 0.3, 0], "components": [{"type": "BoxCollider", "isTrigger": true,
                                                                  "size": [12, 6, 14]}]})"));
    MeshRenderer& marker = *world().find("ParkHere")->getComponent<MeshRenderer>();
    // From 60 the thrust needs 100 steps of 0.5 to reach 10.0 and one more to reach 9.5, the first
    // value under 10. The limit of 200 steps below leaves ample room.
    boat->accel = 60.0f; // coming in fast; the lever is at neutral so it coasts down 0.5 a step
    world().engine().findAny("Front")->setActive(true);
    world().frames(5);
    EXPECT_FALSE(hud->isGameOver);
    int steps = 0;
    while (!hud->isGameOver && steps < 200) {
        // A frame of 0.02 s matches the rule's step, so the loop stops close to the step that wins
        // and the thrust can be pinned between 9 and 10.
        world().frame(0.02f);
        ++steps;
    }
    ASSERT_TRUE(hud->isGameOver);
    EXPECT_LT(boat->accel, 10.0f);
    EXPECT_GT(boat->accel, 9.0f);
    EXPECT_EQ(marker.material().color("_TintColor"), glm::vec4(0, 1, 0, 0.3f));
    GameObject& panel = *world().engine().findAny("Complete");
    world().advance(3.1);
    EXPECT_TRUE(panel.activeSelf()); // the complete screen came up
    // The panel is hidden by hand so that a second win would show it again. The 4 s wait is longer
    // than the 3.1 s in which it first came up.
    panel.setActive(false);
    world().advance(4.0);
    EXPECT_FALSE(panel.activeSelf()); // and only once, though the ship still lies in the bay

    world().find("Front")->transform().setPosition({0, 0.3f, 200}); // the ship leaves the bay
    // The ship stays put and the volume is moved away, so some frames must run before the exit is
    // noticed and the marker's tint changes back.
    world().frames(3);
    EXPECT_EQ(marker.material().color("_TintColor"), glm::vec4(0, 1, 1, 0.3f));
}

TEST_F(Contacts, AComputerShipLosesItsDriveAtItsFirstStrikeUnlessItIsABuoy) {
    // The % and # are placeholders for the boat's number and its isBuoy value. Each occurs once,
    // which matters because boatJson replaces only the first match.
    const char* ai = R"(,
        {"name": "AiBoat%", "position": [40, 0.3, 0], "components": [
            {"type": "Rigidbody", "mass": 5}, {"type": "BoxCollider"}, {"type": "Buoyancy", "probes": [[0, -0.5, 0]]},
            {"type": "BoatController", "isBuoy": #, "wayPoint": ["PlayerPos"], "_Particle": "Sparks",
             "_crackers": "Blast"}],
         "children": [{"name": "Sparks"}, {"name": "Blast", "active": false}]})";
    auto boatJson = [&](int n, bool buoy) {
        std::string s = ai;
        s.replace(s.find('%'), 1, std::to_string(n));
        s.replace(s.find('#'), 1, buoy ? "true" : "false");
        return s;
    };
    // A computer ship starting in the bay at zero thrust does not park for the player.
    const std::string bay = R"(, {"name": "Front", "position": [40, 0.3, 0],
        "components": [{"type": "BoxCollider", "isTrigger": true, "size": [12, 6, 14]}]})";
    ASSERT_NO_FATAL_FAILURE(load(boatJson(1, false) + boatJson(2, true) + bay));
    EXPECT_FALSE(hud->isGameOver);
    for (bool buoy : {false, true}) {
        SCOPED_TRACE(buoy ? "buoy" : "ship");
        GameObject& other = *world().find(buoy ? "AiBoat2" : "AiBoat1");
        Collision c;
        // The handler is called on the computer ship with the player's ship as the struck object;
        // no contacts or speed are filled in.
        c.gameObject = ship;
        other.getComponent<BoatController>()->onCollisionEnter(c);
        world().frame();
        // For the ship, controller, buoyancy, collider and sparks must all be off after one frame,
        // while the blast is checked 1.1 s on. The buoy must keep everything as it was.
        EXPECT_EQ(other.getComponent<BoatController>()->enabled(), buoy);
        EXPECT_EQ(other.getComponent<Buoyancy>()->enabled(), buoy);
        EXPECT_EQ(other.getComponent<BoxCollider>()->enabled(), buoy);
        EXPECT_EQ(other.transform().find("Sparks")->gameObject().activeSelf(), buoy);
        world().advance(1.1);
        EXPECT_EQ(other.transform().find("Blast")->gameObject().activeSelf(), !buoy);
    }
}

TEST_F(Contacts, TheBreakHelpVolumeSetsTheLevelManagersComputerShipSailing) {
    ASSERT_NO_FATAL_FAILURE(load(R"(,
        {"name": "Tug", "position": [40, 0.3, 0], "components": [
            {"type": "Rigidbody", "mass": 5}, {"type": "BoxCollider"},
            {"type": "BoatController", "enabled": false, "wayPoint": ["PlayerPos"]}]},
        {"name": "Level", "components": [{"type": "LevelManager", "aiBoat": "Tug"}]},
        {"name": "BreakHelp", "position": [0, -80, 0], "components": [{"type": "BoxCollider", "isTrigger": true}]})"));
    // The volume lies 80 m down, where the ship cannot enter it by itself, so this call is the
    // only trigger.
    boat->onTriggerEnter(*world().find("BreakHelp")->getComponent<Collider>());
    world().frame();
    EXPECT_TRUE(world().find("Tug")->getComponent<BoatController>()->enabled());
    EXPECT_EQ(world().find("BreakHelp"), nullptr);
}

TEST_F(Contacts, ALevelWithoutTutorialOrLevelManagerRunsItsVolumesQuietly) {
    const char* names[] = {"TideOn", "RainON", "PlaneTakeOff", "PlaneCrash", "CameraHelp", "SteerHelp",
                           "RadarHelp", "BreakHelp", "ParkHelp", "DestinationTrigger", "BoatOn"};
    std::string extra;
    for (const char* n : names)
        extra += std::string(R"(, {"name": ")") + n +
                 R"(", "position": [0, -80, 0], "components": [{"type": "BoxCollider", "isTrigger": true}]})";
    ASSERT_NO_FATAL_FAILURE(load(extra));
    // All the volumes fire within the same frame, and the 11 s that follow give their delayed
    // effects time to run out before the checks.
    for (const char* n : names) boat->onTriggerEnter(*world().find(n)->getComponent<Collider>());
    world().advance(11.0);
    // Volumes end in different ways: TideOn stays in the level with its collider off, PlaneCrash
    // keeps its collider on, and CameraHelp and ParkHelp are removed.
    EXPECT_FALSE(world().find("TideOn")->getComponent<BoxCollider>()->enabled());
    EXPECT_TRUE(world().find("PlaneCrash")->getComponent<BoxCollider>()->enabled());
    EXPECT_EQ(world().find("CameraHelp"), nullptr);
    EXPECT_EQ(world().engine().findAny("ParkHelp"), nullptr);
    EXPECT_EQ(world().prefs().getInt("TutorialComplete"), 1);
    EXPECT_EQ(hud->camCount, 0);
    // A volume that left the game slowed or paused would show here.
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(Contacts, TheBridgeVolumeSetsTheSectionsMovingForFiveSeconds) {
    ASSERT_NO_FATAL_FAILURE(load(R"(, {"name": "StartAnimation", "position": [0, -80, 0],
                                        "components": [{"type": "BoxCollider", "isTrigger": true}]},
                                     {"name": "Section", "position": [0, 200, 0], "components": [{"type": "BridgeAnimation"}]})"));
    boat->onTriggerEnter(*world().find("StartAnimation")->getComponent<Collider>());
    // The flag belongs to the class and not to one section, so it is not tied to the life of this
    // test's world.
    EXPECT_TRUE(BridgeAnimation::is_animating);
    // The checks at 4.9 s and 5.1 s bracket the five seconds. At 30 m/s the section sinks 150 m in
    // that time, from 200 to 50, and it must stop with the flag to be within 1 m.
    world().advance(4.9);
    EXPECT_TRUE(BridgeAnimation::is_animating);
    world().advance(0.2);
    EXPECT_FALSE(BridgeAnimation::is_animating);
    EXPECT_NEAR(world().find("Section")->transform().position().y, 200.0f - 150.0f, 1.0f) << "sinking 30 m/s";
    EXPECT_TRUE(world().find("StartAnimation")->getComponent<BoxCollider>()->enabled()) << "the volume stays";
}

} // namespace
} // namespace hp::test
