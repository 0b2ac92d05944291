// Canvas scale factors, anchor layout and where elements land in the draw list.
#include "UiProbe.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <cmath>
#include <gtest/gtest.h>

namespace hp::test {
namespace {

TEST(CanvasScalerFormula, ScaleWithScreenSizeBlendsWidthAndHeightInLogSpace) {
    struct Case {
        glm::vec2 screen, reference;
        float match, factor;
    };
    const Case cases[] = {
        {{1600, 1200}, {800, 600}, 0.0f, 2.0f},
        {{800, 1200}, {800, 600}, 0.0f, 1.0f},            // width only
        {{800, 1200}, {800, 600}, 1.0f, 2.0f},            // height only
        {{2400, 600}, {800, 600}, 0.5f, std::sqrt(3.0f)}, // geometric mean, not 2
        {{1280, 720}, {800, 600}, 0.5f, std::sqrt(1.6f * 1.2f)},
        {{800, 1200}, {800, 600}, 3.0f, 2.0f}, // match clamped to 1
        {{400, 300}, {800, 600}, 0.25f, 0.5f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(CanvasScaler::scaleWithScreenSize(c.screen, c.reference, c.match), c.factor, 1e-5f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
}

class Layout : public UiWorld {};

TEST_F(Layout, AnchorsPivotPositionAndSizeGiveTheScreenRect) {
    GameObject& c = canvas();
    struct Case {
        const char* name;
        glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        UiRect screen; // origin bottom left
    };
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {350, 275, 100, 50}},
        {"bottom left", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
        {"top right", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {690, 540, 100, 50}},
        {"pivot off the anchor", {1, 1}, {1, 1}, {0, 0}, {-10, -10}, {100, 50}, {790, 590, 100, 50}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {10, 10, 780, 580}},
        {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 40}, {0, 560, 800, 40}},
        {"shifted stretch", {0.25f, 0}, {0.75f, 0.5f}, {0.5f, 0.5f}, {10, 5}, {0, 0}, {210, 5, 400, 300}},
    };
    for (const Case& k : cases) {
        RectTransform& rt = element(k.name, c, k.anchorMin, k.anchorMax, k.pivot, k.position, k.sizeDelta);
        ui.layout();
        expectRect(rt.screenRect(), k.screen, k.name);
        EXPECT_EQ(rt.anchoredPosition(), k.position) << k.name;
    }
}

TEST_F(Layout, NestedElementsFollowTheScaleFactorAndTheScreen) {
    ui.setScreenSize(1600, 1200);
    GameObject& c = canvas();
    auto& scaler = c.addComponent<CanvasScaler>();
    scaler.setMode(ScaleMode::ScaleWithScreenSize);
    scaler.setReferenceResolution({800, 600});
    RectTransform& panel = element("Panel", c, {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {200, 100});
    RectTransform& inner =
        element("Inner", panel.gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
    ui.layout();
    EXPECT_EQ(c.getComponent<Canvas>()->logicalSize(), glm::vec2(800, 600));
    expectRect(panel.screenRect(), {1180, 20, 400, 200}, "panel");
    expectRect(inner.screenRect(), {1200, 40, 360, 160}, "inner");

    // A corner-anchored element stays in its corner when the screen changes; matched to the
    // width, the factor grows to 2.5.
    ui.setScreenSize(2000, 1200);
    ui.layout();
    expectRect(panel.screenRect(), {1475, 25, 500, 250}, "panel, wider screen");
}

// A canvas inside another (a full-screen card over the HUD) scales by its own scaler alone.
TEST_F(Layout, ACanvasInsideAScaledCanvasStillCoversTheScreen) {
    ui.setScreenSize(1600, 1200);
    GameObject& hud = canvas("Hud");
    auto& outer = hud.addComponent<CanvasScaler>();
    outer.setMode(ScaleMode::ScaleWithScreenSize);
    outer.setReferenceResolution({800, 600});
    GameObject& card = engine.createObject("Card", &hud.transform());
    card.addComponent<Canvas>();
    auto& inner = card.addComponent<CanvasScaler>();
    inner.setMode(ScaleMode::ScaleWithScreenSize);
    inner.setReferenceResolution({400, 300});
    RectTransform& cover = element("Cover", card, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform& mark = element("Mark", card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50});
    ui.layout();
    expectRect(cover.screenRect(), {0, 0, 1600, 1200}, "cover");
    expectRect(mark.screenRect(), {600, 500, 400, 200}, "mark");
}

TEST_F(Layout, MovingTheTransformMovesTheElement) {
    GameObject& c = canvas();
    RectTransform& wheel = element("Wheel", c, {1, 0}, {1, 0}, {0.5f, 0.5f}, {-100, 100}, {120, 120});
    ui.layout();
    EXPECT_EQ(wheel.transform().position(), glm::vec3(700, 100, 0)); // world position is screen pixels

    wheel.transform().setPosition({200, 150, 0}); // as the camera switcher moves the wheel to a marker
    ui.layout();
    EXPECT_EQ(wheel.transform().position(), glm::vec3(200, 150, 0));
    EXPECT_EQ(wheel.anchoredPosition(), glm::vec2(-600, 150));
    ui.setScreenSize(1000, 600); // and it keeps its new place relative to its anchor
    ui.layout();
    EXPECT_EQ(wheel.transform().position(), glm::vec3(400, 150, 0));
}

TEST_F(Layout, DrawListIsBackToFrontInTopLeftPixels) {
    GameObject& back = canvas("Back");
    back.getComponent<Canvas>()->setSortingOrder(5);
    GameObject& front = canvas("Front");
    front.getComponent<Canvas>()->setSortingOrder(-1); // lower order: drawn first despite being newer
    RectTransform& panel = box("Panel", back, 10, 20, 100, 50);
    auto& image = panel.gameObject().addComponent<Image>();
    image.setColor({1, 0, 0, 1});
    image.setSprite("bar");
    RectTransform& label = box("Label", panel.gameObject(), 0, 0, 100, 50);
    auto& text = label.gameObject().addComponent<Text>();
    text.setText("Fuel");
    text.setFontSize(20);
    box("Hidden", back, 0, 0, 10, 10).gameObject().addComponent<Image>().setEnabled(false);
    box("Under", front, 0, 0, 800, 600).gameObject().addComponent<Image>();

    UiDrawList list;
    ui.buildDrawList(list);
    ASSERT_EQ(list.batches.size(), 2u);
    EXPECT_EQ(list.batches[0].sortingOrder, -1);
    EXPECT_EQ(list.batches[1].sortingOrder, 5);
    ASSERT_EQ(list.cmds.size(), 3u); // Under, Panel, Label
    ASSERT_EQ(list.quads.size(), 2u);
    ASSERT_EQ(list.texts.size(), 1u);
    EXPECT_EQ(list.cmds[0].kind, UiDrawCmd::Kind::Quad);
    EXPECT_EQ(list.cmds[2].kind, UiDrawCmd::Kind::Text);
    const UiQuad& q = list.quads[list.cmds[1].index];
    expectRect(q.rect, {10, 530, 100, 50}, "panel quad"); // y measured down from the top
    EXPECT_EQ(q.sprite, "bar");
    EXPECT_EQ(q.colour, Color(1, 0, 0, 1));
    EXPECT_EQ(list.texts[0].text, "Fuel");
    EXPECT_FLOAT_EQ(list.texts[0].size, 20.0f);

    // A turned element reports its turn clockwise on screen about its pivot.
    panel.transform().setLocalEulerAngles({0, 0, -30});
    ui.buildDrawList(list);
    EXPECT_NEAR(list.quads[1].rotation, 30.0f, 1e-3f);
    EXPECT_EQ(list.quads[1].pivot, glm::vec2(10, 580));
}

TEST_F(Layout, CameraCanvasesCoverTheirViewportAndDrawBeforeOverlays) {
    GameObject& cabinCam = engine.createObject("CabinCam");
    ui.setCameraViewport([&cabinCam](const GameObject& camera, UiRect& pixels) {
        if (&camera != &cabinCam) return false;
        pixels = {400, 0, 400, 300};
        return true;
    });
    GameObject& hud = canvas("HUD"); // enabled first, yet drawn after the camera canvas
    box("Cover", hud, 500, 100, 50, 50).gameObject().addComponent<Image>();
    GameObject& cabin = canvas("CabinCanvas");
    Canvas& cc = *cabin.getComponent<Canvas>();
    cc.setRenderMode(RenderMode::ScreenSpaceCamera);
    cc.setWorldCamera(&cabinCam);
    RectTransform& dial = element("Dial", cabin, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    dial.gameObject().addComponent<Image>();

    ui.layout();
    expectRect(dial.screenRect(), {400, 0, 400, 300}, "dial over the cabin viewport");
    UiDrawList list;
    ui.buildDrawList(list);
    ASSERT_EQ(list.batches.size(), 2u);
    EXPECT_EQ(list.batches[0].camera, &cabinCam);
    EXPECT_EQ(list.batches[1].camera, nullptr);
    EXPECT_EQ(ui.hitTest({520, 120}), engine.find("HUD/Cover")); // the overlay is on top
    EXPECT_EQ(ui.hitTest({420, 20}), &dial.gameObject());
    EXPECT_EQ(ui.hitTest({20, 20}), nullptr);

    cc.setWorldCamera(nullptr); // no camera: an overlay over the whole screen
    ui.layout();
    expectRect(dial.screenRect(), {0, 0, 800, 600}, "dial without a camera");

    // Nested under the HUD, the cabin canvas is still its own root: drawn once, in its own batch.
    cabin.transform().setParent(&hud.transform(), false);
    ui.buildDrawList(list);
    EXPECT_EQ(list.cmds.size(), 2u);
    EXPECT_EQ(list.batches.size(), 2u);
    expectRect(dial.screenRect(), {0, 0, 800, 600}, "dial on a nested canvas");
}

} // namespace
} // namespace hp::test
