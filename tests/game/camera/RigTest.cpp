// The camera rigs on small inline scenes, driven by scripted touches and the game clock.
#include <gtest/gtest.h>

#include "game/GameClasses.h"
#include "TestWorld.h"
#include "game/camera/CameraMove.h"
#include "game/camera/DragCamera.h"
#include "game/camera/IntroCameraScript.h"
#include "game/camera/Orbit.h"
#include "game/camera/mainCam.h"
#include "platform/render/Sky.h"
#include "platform/runtime/Mathf.h"

namespace hp::test {
namespace {

// Every rig test gets a fresh world. SetUp registers the game classes because the scenes name
// components such as Orbit and DragCamera by type, and each test then supplies its own objects
// through load.
class Rigs : public ::testing::Test {
protected:
    void SetUp() override { registerGameClasses(); }
    // Wraps a comma-separated list of objects into a scene and runs one frame, so that the tests
    // start from a world that has already ticked. FAIL() returns from this helper only, which is
    // why callers wrap it in ASSERT_NO_FATAL_FAILURE: without that, a test would go on and
    // dereference objects that were not loaded.
    void load(const std::string& objects) {
        const auto errors = world.loadText(R"({"objects": [)" + objects + "]}");
        if (!errors.empty()) FAIL() << errors.front();
        world.frame();
    }
    TestWorld world;
};

constexpr const char* kShipAndOrbit = R"(
    {"name": "Ship", "position": [5, 0, 5], "rotation": [0, 90, 0], "children": [
        {"name": "CamPos", "position": [0, 3.5, -9]},
        {"name": "SidePos", "position": [0.35, 1.6, -0.4]}]},
    {"name": "OrbitCamera", "components": [{"type": "Camera"}, {"type": "Orbit"}]})";

TEST_F(Rigs, OrbitSettlesBehindTheFollowMarkerAndTracksItsTurn) {
    ASSERT_NO_FATAL_FAILURE(load(kShipAndOrbit));
    Transform& cam = world.find("OrbitCamera")->transform();
    Transform& ship = world.find("Ship")->transform();
    const Transform& marker = world.find("CamPos")->transform();
    // Reads the marker at the moment of the call, so the same check serves before and after the
    // ship turns. The camera must stand 10 units behind the marker and 3.5 above it. The ship
    // stays at height 0 and only yaws, so the marker is at 3.5 and the camera belongs at 7. A dot
    // product above 0.999 allows about 2.5 degrees of aiming error.
    auto expectBehind = [&](const char* when) {
        const glm::vec3 behind = marker.position() - marker.forward() * 10.0f;
        EXPECT_NEAR(cam.position().x, behind.x, 0.05f) << when;
        EXPECT_NEAR(cam.position().z, behind.z, 0.05f) << when;
        EXPECT_NEAR(cam.position().y, marker.position().y + 3.5f, 0.05f) << when;
        const glm::vec3 toMarker = glm::normalize(marker.position() - cam.position());
        EXPECT_GT(glm::dot(cam.forward(), toMarker), 0.999f) << when;
    };
    // The follow is damped, so the position is only compared after five seconds, when what is left
    // of the lag must be below 0.05.
    world.advance(5.0);
    expectBehind("settled");
    ship.setEulerAngles({0.0f, 200.0f, 0.0f}); // the damped heading takes the short way round
    world.advance(5.0);
    expectBehind("after a turn");
}

TEST_F(Rigs, OrbitSwipeMovesTheHeightWithinItsRangeAndOnlyFromTheRegion) {
    ASSERT_NO_FATAL_FAILURE(load(kShipAndOrbit));
    Orbit& orbit = *world.find("OrbitCamera")->getComponent<Orbit>();
    ASSERT_FLOAT_EQ(orbit.height, 3.5f);
    struct Case {
        glm::vec2 from;
        float dy;
        float start, end;
    };
    // Screen 1280 x 720: the region is x 320 .. 807.7, y 144 .. 600.
    const Case cases[] = {
        {{640, 360}, -400, 3.5f, 10.0f}, // dragging down raises the camera, up to 10
        {{640, 360}, 400, 10.0f, 3.5f},  // dragging up lowers it, down to 3.5
        {{200, 360}, -400, 3.5f, 3.5f},  // left quarter
        {{640, 100}, -400, 3.5f, 3.5f},  // bottom fifth
        {{640, 650}, -400, 3.5f, 3.5f},  // top sixth
        {{900, 360}, -400, 3.5f, 3.5f},  // right of the region
    };
    for (const Case& c : cases) {
        // Each row sets its own starting height, since the previous row may have left it at either
        // limit. The second row needs 10 to have room to go down.
        orbit.height = c.start;
        world.input().touchDown(1, c.from);
        world.frame();
        orbit.SwipeToRotateCam();
        // The 400 pixels are split into twenty moves of 20, each with its own frame and its own
        // call, so the height builds up from per-frame movement as it would under a real finger.
        for (int i = 1; i <= 20; ++i) {
            world.input().touchMove(1, c.from + glm::vec2(0, c.dy * static_cast<float>(i) / 20.0f));
            world.frame();
            orbit.SwipeToRotateCam();
        }
        // The release gets a frame and a call too, so that isScreenTouched is cleared before the
        // next row puts a finger down.
        world.input().touchUp(1, c.from + glm::vec2(0, c.dy));
        world.frame();
        orbit.SwipeToRotateCam();
        EXPECT_FLOAT_EQ(orbit.height, c.end) << c.from.x << "," << c.from.y;
        EXPECT_FALSE(orbit.isScreenTouched);
    }
}

TEST(CameraMoveMath, ClampAngleWrapsOnceThenClamps) {
    const struct {
        // The limits are 10 and 80. For -400, one added turn leaves -40, which is raised to 10; a
        // second turn would leave 320 and give 80. For 370, taking off one turn gives exactly 10,
        // where clamping alone would give 80.
        float in, out;
    } cases[] = {{-400, 10}, {450, 80}, {45, 45}, {-20, 10}, {370, 10}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(CameraMove::ClampAngle(c.in, 10, 80), c.out) << c.in;
}

// The binder is given no reference to the rig. It has to find the camera object by its name, so
// renaming "Camera-4-Orbit" here breaks the link.
constexpr const char* kFreeOrbit = R"(
    {"name": "Target", "position": [0, 2, 0]},
    {"name": "Camera-4-Orbit", "position": [0, 5, -20],
     "components": [{"type": "Camera"}, {"type": "CameraMove", "target": "Target", "pinchSpeed": 1}]},
    {"name": "Binder", "components": [{"type": "DragCamera"}]})";

TEST_F(Rigs, FreeOrbitHoldsStillUntilDraggingIsOnThenTurnsAndZooms) {
    ASSERT_NO_FATAL_FAILURE(load(kFreeOrbit));
    GameObject& camObj = *world.find("Camera-4-Orbit");
    CameraMove& rig = *camObj.getComponent<CameraMove>();
    DragCamera& binder = *world.find("Binder")->getComponent<DragCamera>();
    world.advance(0.5);
    EXPECT_FLOAT_EQ(rig.distance, rig.minDistance);
    EXPECT_FLOAT_EQ(rig.x, -15.0f);
    EXPECT_EQ(binder.cm.get(), &rig); // found by name after the first frame

    world.input().touchDown(1, {600, 300});
    world.frame();
    world.input().touchMove(1, {620, 300});
    world.frame();
    // Exact equality is intended: while dragging is off, the camera must still be where the scene
    // put it, although a finger has moved 20 pixels.
    EXPECT_EQ(camObj.transform().position(), glm::vec3(0, 5, -20)); // dragging is off
    world.input().touchUp(1, {620, 300});
    world.frame();

    binder.EnableDrag(true);
    world.input().touchDown(1, {600, 300});
    world.frame();
    world.input().touchMove(1, {610, 300});
    world.frame();
    // Ten pixels add 10 * 175 * 0.02 = 35, taking x from -15 to 20. Had the earlier 20-pixel drag
    // been counted as well, x would be 70 higher.
    EXPECT_NEAR(rig.x, -15.0f + 10.0f * 175.0f * 0.02f, 1e-3f);
    // The offset is measured from Target at (0, 2, 0). The scene placed the camera about 20.2
    // units from it, so a length of minDistance shows that the rig now sets the position itself.
    const glm::vec3 offset = camObj.transform().position() - glm::vec3(0, 2, 0);
    EXPECT_NEAR(glm::length(offset), rig.minDistance, 1e-3f);
    world.input().touchUp(1, {610, 300});
    world.frame();

    world.input().wheel(-10.0f); // an axis step of -1: 0, raised to the minimum
    world.frame();
    EXPECT_FLOAT_EQ(rig.distance, rig.minDistance);
}

TEST_F(Rigs, DragCameraWithoutARigSwitchesItselfOff) {
    ASSERT_NO_FATAL_FAILURE(load(R"({"name": "Binder", "components": [{"type": "DragCamera"}]})"));
    world.frame();
    EXPECT_FALSE(world.find("Binder")->getComponent<DragCamera>()->enabled());
}

TEST_F(Rigs, IntroHandsOverAfterThreeSecondsOrSwitchesItselfOff) {
    ASSERT_NO_FATAL_FAILURE(load(R"({"name": "PlayCam", "active": false},
            {"name": "IntroCam", "components": [{"type": "IntroCameraScript", "camObj": ["IntroCam/IntroShot", "PlayCam"]}],
             "children": [{"name": "IntroShot"}]},
            {"name": "Other", "components": [{"type": "IntroCameraScript"}]})"));
    GameObject& intro = *world.find("IntroCam");
    GameObject& other = *world.find("Other");
    GameObject& shot = *world.find("IntroShot");
    // Both sequences start at the same moment, so the two advances, to 2.9 s and then 3.1 s,
    // bracket the three seconds for both. "Other" has no camObj list and must switch itself off,
    // yet not before the wait is over.
    intro.getComponent<IntroCameraScript>()->showEyesBlink();
    other.getComponent<IntroCameraScript>()->showEyesBlink();
    world.advance(2.9);
    EXPECT_TRUE(shot.activeSelf());
    EXPECT_TRUE(other.activeSelf());
    world.advance(0.2);
    EXPECT_FALSE(shot.activeSelf());
    EXPECT_NE(world.find("PlayCam"), nullptr);
    EXPECT_TRUE(intro.activeSelf());
    EXPECT_FALSE(other.activeSelf());
}

TEST_F(Rigs, SkyBrightnessFollowsTheTiltAndGoesDarkANightFrameLate) {
    ASSERT_NO_FATAL_FAILURE(load(R"({"name": "Sky", "components": [{"type": "Sky"}]},
            {"name": "Sun", "components": [{"type": "mainCam", "_sky": "Sky"}]})"));
    Transform& sun = world.find("Sun")->transform();
    const mainCam& cam = *world.find("Sun")->getComponent<mainCam>();
    const Sky& sky = *world.find("Sky")->getComponent<Sky>();
    // For a pure pitch, q.x is the sine of half the angle. Below 0.5 the factor is twice |q.x|, so
    // 30 degrees gives about 0.518; above it the factor is 2 * (1 - |q.x|), so 120 degrees gives
    // about 0.268. The order of the rows matters: those for 60 and 0 expect the value left by the
    // row before. The last two rows hold the same pitch, so that only the extra frame can turn the
    // factor to 0.
    const struct {
        float pitch, factor;
        bool night;
    } steps[] = {
        {30, 2 * std::sin(glm::radians(15.0f)), false},
        {60, 2 * std::sin(glm::radians(15.0f)), false}, // |q.x| exactly 0.5 keeps it
        {120, 2 * (1 - std::sin(glm::radians(60.0f))), false},
        {0, 2 * (1 - std::sin(glm::radians(60.0f))), false}, // q.x 0 keeps it too
        {-30, 2 * std::sin(glm::radians(15.0f)), true},        // into the night band: one day frame
        {-30, 0, true},
    };
    for (const auto& s : steps) {
        sun.setEulerAngles({s.pitch, 0, 0});
        world.frame();
        EXPECT_NEAR(cam.xFactor, s.factor, 1e-4f) << s.pitch;
        EXPECT_EQ(cam.isNight, s.night) << s.pitch;
        EXPECT_NEAR(sky.material().color("_Tint").r, s.factor, 1e-4f) << s.pitch;
    }
}

} // namespace
} // namespace hp::test
