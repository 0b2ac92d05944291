// The four camera views on a small level: what each turns on and off, where the steering wheel
// goes, where the radar is drawn, and the HUD controls that leave the cabin view.
#include <gtest/gtest.h>

#include "game/GameClasses.h"
#include "TestWorld.h"
#include "game/camera/CamSwitchManager.h"
#include "game/camera/Orbit.h"
#include "game/hud/HelpManager.h"
#include "game/hud/IngameUiManager.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Mathf.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace hp::test {
namespace {

// No ship is listed here; the chase camera test takes it from the HUD's playerObj. The wheel's
// panel starts inactive, so that the cabin view can be seen to bring it up. The names of the two
// steering positions must keep this exact spelling, because the tests look them up by it. The
// bracket that closes the object list must stay the last one in the text: the tutorial fixture
// inserts its objects in front of it.
constexpr const char* kLevel = R"({"objects": [
    {"name": "PlayerPos", "position": [0, 0.3, 0]},
    {"name": "Ocean", "components": [{"type": "OceanSurface"}]},
    {"name": "OrbitCamera", "components": [{"type": "Camera"}, {"type": "Orbit"}]},
    {"name": "CabinRig", "children": [{"name": "CabinCam", "components": [{"type": "Camera"}]}]},
    {"name": "TopCam", "components": [{"type": "Camera"}]},
    {"name": "RadarCam", "components": [{"type": "Camera"}]},
    {"name": "Switcher", "components": [{"type": "CamSwitchManager", "RadarCam": "RadarCam",
                                         "cabin_camera": "CabinRig", "top_camera": "TopCam"}]},
    {"name": "CabinCanvas", "components": [{"type": "Canvas"}, {"type": "CabinCanvasManager"}]},
    {"name": "HUD", "components": [{"type": "Canvas"},
        {"type": "IngameUiManager", "UI_To_Hide": ["HUD/Throttle", "HUD/CamButton"],
         "SteeringWheel": "HUD/WheelPanel/Wheel"}],
     "children": [
        {"name": "Throttle", "components": [{"type": "RectTransform"}]},
        {"name": "CamButton", "components": [{"type": "RectTransform"}]},
        {"name": "WheelPanel", "active": false, "components": [{"type": "RectTransform"}],
         "children": [{"name": "Wheel", "components": [{"type": "RectTransform", "anchoredPosition": [100, 100]}]}]},
        {"name": "Cabin Steeirng Position", "components": [{"type": "RectTransform", "anchoredPosition": [300, -200]}]},
        {"name": "Main Steeirng Position", "components": [{"type": "RectTransform", "anchoredPosition": [-400, -250]}]}]}
]})";

// Loads the level and keeps the HUD instance for the tests. A fatal failure inside load also
// counts for SetUp, so GoogleTest skips the test body and no test runs with a null hud. The scene
// is a parameter so that a derived fixture can load a changed level.
class Views : public ::testing::Test {
protected:
    void SetUp() override { load(kLevel); }
    void load(std::string scene) {
        registerGameClasses();
        const auto errors = world.loadText(scene);
        ASSERT_TRUE(errors.empty()) << errors.front();
        world.frames(2);
        hud = IngameUiManager::instance.get();
        ASSERT_NE(hud, nullptr);
    }
    // Uses findAny because the tests also inspect objects that a view has switched off. The result
    // is dereferenced unchecked, so the path must exist in the level.
    GameObject& obj(const char* path) { return *world.engine().findAny(path); }
    // Reads the flag of the Camera component, not whether its object is active: the orbit view is
    // switched through its component, while the cabin and top views are switched as whole objects.
    bool cameraOn(const char* name) { return obj(name).getComponent<Camera>()->enabled(); }
    glm::vec3 at(const char* name) { return obj(name).transform().position(); }

    TestWorld world;
    IngameUiManager* hud = nullptr;
};

TEST_F(Views, TheCameraButtonCyclesFourViews) {
    EXPECT_FALSE(obj("CabinCanvas").activeSelf()); // switched off at creation
    EXPECT_EQ(CamSwitchManager::instance.get(), obj("Switcher").getComponent<CamSwitchManager>());
    EXPECT_TRUE(obj("RadarCam").activeSelf()); // no tutorial here

    struct Case {
        int count;
        bool orbit, cabin, top, canvas, hudShown;
        const char* wheelAt; // nullptr: where it was
        glm::vec4 radar;
    };
    const glm::vec4 outside{0.8f, 0.53f, 1.0f, 0.43f};
    // The rows follow the button's cycle and depend on that order. A null wheelAt means the wheel
    // stays where an earlier row put it, so rows 3 and 0 expect it at the main position reached in
    // row 2. The radar has one rectangle for the cabin view and another for the other three.
    const Case cases[] = {
        {1, false, true, false, true, false, "Cabin Steeirng Position", {0.325f, 0.1f, 0.33f, 0.32f}},
        {2, true, false, false, false, true, "Main Steeirng Position", outside},
        {3, false, false, true, false, true, nullptr, outside},
        {0, true, false, false, false, true, nullptr, outside},
    };
    // Captured only from here on, so that lines logged while loading don't enter the count at the
    // end.
    LogCapture log;
    glm::vec3 wheel = at("Wheel");
    for (const Case& c : cases) {
        hud->SwitchCamCount();
        world.frame();
        ASSERT_EQ(hud->camCount, c.count);
        EXPECT_EQ(cameraOn("OrbitCamera"), c.orbit) << c.count;
        // Only the picture is switched off: the Orbit component stays enabled in all four views,
        // even where its camera is not drawing.
        EXPECT_TRUE(obj("OrbitCamera").getComponent<Orbit>()->enabled()) << c.count;
        EXPECT_EQ(obj("CabinRig").activeSelf(), c.cabin) << c.count;
        EXPECT_EQ(obj("TopCam").activeSelf(), c.top) << c.count;
        EXPECT_EQ(obj("CabinCanvas").activeSelf(), c.canvas) << c.count;
        EXPECT_EQ(obj("Throttle").activeSelf(), c.hudShown) << c.count;
        EXPECT_EQ(obj("CamButton").activeSelf(), c.hudShown) << c.count;
        if (c.wheelAt) wheel = at(c.wheelAt);
        EXPECT_NEAR(glm::distance(at("Wheel"), wheel), 0.0f, 0.01f) << c.count;
        EXPECT_EQ(obj("RadarCam").getComponent<Camera>()->rect, c.radar) << c.count;
    }
    EXPECT_TRUE(obj("WheelPanel").activeSelf()); // the cabin view brought the wheel's panel up
    // The cabin canvas started when the cabin view first switched it on.
    EXPECT_EQ(obj("CabinCanvas").getComponent<Canvas>()->worldCamera(), &obj("CabinCam"));
    // Four switches, each going over the two entries of UI_To_Hide, make eight lines.
    EXPECT_EQ(log.count("InLoop"), 4 * 2);        // one line per object, every view outside the tutorial
}

TEST_F(Views, TheChaseCameraSwingsRoundToTheSideMarkerInTheCabinAndSideViews) {
    GameObject* ship = hud->playerObj.get();
    ASSERT_NE(ship, nullptr);
    const Transform& side = ship->transform().find("SidePos")->gameObject().transform();
    const Transform& follow = ship->transform().find("CamPos")->gameObject().transform();
    const Transform& cam = obj("OrbitCamera").transform();
    // Views 1 and 2 use the side marker with 35 degrees added to its yaw; views 3 and 0 use the
    // follow marker with nothing added.
    const struct {
        int count;
        const Transform* marker;
        float yaw;
    } cases[] = {{1, &side, 35.0f}, {2, &side, 35.0f}, {3, &follow, 0.0f}, {0, &follow, 0.0f}};
    for (const auto& c : cases) {
        // The count is set directly, without SwitchCamCount, so the test covers only how the chase
        // camera reacts to the number and none of the other switching.
        hud->camCount = c.count;
        world.advance(4.0);
        const glm::vec3 offset = cam.position() - c.marker->position();
        // Negating the offset turns "marker to camera" into the direction from the camera to the
        // marker. A camera at offset (0, -10) in x and z gives atan2(0, 10), a heading of 0, which
        // is directly behind a marker with yaw 0.
        const float heading = glm::degrees(std::atan2(-offset.x, -offset.z)); // where the camera looks from
        const float expected = c.marker->eulerAngles().y + c.yaw;
        // Compared through deltaAngle because headings wrap: 359 and 1 degree are 2 apart, not
        // 358. The distance below leaves out the height, since the 10 units are horizontal.
        EXPECT_NEAR(mathf::deltaAngle(heading, expected), 0.0f, 3.0f) << c.count;
        EXPECT_NEAR(glm::length(glm::vec2(offset.x, offset.z)), 10.0f, 0.1f) << c.count;
    }
}

TEST_F(Views, ALevelFailureForcesTheTopView) {
    // Starting from view 1 tells a forced jump from an ordinary step, which would lead to view 2
    // and not to view 3.
    hud->SwitchCamCount(); // in the cabin when it happens
    world.frame();
    hud->startSequence("showLevelFailedScreen");
    world.advance(1.6);
    EXPECT_EQ(hud->camCount, 3);
    EXPECT_TRUE(obj("TopCam").activeSelf());
    EXPECT_FALSE(obj("CabinRig").activeSelf());
    EXPECT_FALSE(cameraOn("OrbitCamera"));
}

// Adds a tutorial to the same level. The last bracket in the text closes the object list, so
// inserting before it appends two objects. They have to be there when the scene loads, because the
// radar is already expected to be off once load returns. This SetUp replaces the one in Views, so
// the level is loaded only once.
class TutorialViews : public Views {
protected:
    void SetUp() override {
        std::string scene = kLevel;
        scene.insert(scene.rfind(']'), R"(, {"name": "Faded", "components": [{"type": "Canvas"}, {"type": "Image", "enabled": false}]},
            {"name": "Tutorial", "components": [{"type": "HelpManager", "faded": "Faded", "Camera": "HUD/CamButton"}]})");
        load(scene);
    }
};

TEST_F(TutorialViews, NoRadarTheCabinKeepsTheControlsAndTheTopViewEndsTheCameraHint) {
    EXPECT_FALSE(obj("RadarCam").activeSelf());
    auto* help = obj("Tutorial").getComponent<HelpManager>();
    ASSERT_NE(help, nullptr);
    help->showTutorial("camera");
    // The hint slows the game to a tenth. This is checked first, so that the return to 1 in the
    // top view is a real change.
    ASSERT_FLOAT_EQ(Time::timeScale(), 0.1f);
    const Image& faded = *obj("Faded").getComponent<Image>();
    // Hidden before each switch: only the side view shows the controls in the tutorial.
    const struct {
        int count;
        bool shown;
    } cases[] = {{1, false}, {2, true}, {3, false}};
    for (const auto& c : cases) {
        obj("Throttle").setActive(false);
        hud->SwitchCamCount();
        world.frame();
        EXPECT_EQ(obj("Throttle").activeSelf(), c.shown) << c.count;
        // Only the top view ends the camera hint: normal time, no overlay, the hint gone.
        EXPECT_EQ(faded.enabled(), c.count != 3) << c.count;
        // Outside the tutorial the cabin view hides this button. Here it belongs to the hint, so
        // it must stay through views 1 and 2 and go only when the top view ends the hint.
        EXPECT_EQ(obj("CamButton").activeSelf(), c.count != 3) << c.count;
        EXPECT_FLOAT_EQ(Time::timeScale(), c.count == 3 ? 1.0f : 0.1f) << c.count;
    }
}

} // namespace
} // namespace hp::test
