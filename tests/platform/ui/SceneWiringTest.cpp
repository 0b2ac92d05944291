// A scene file wiring a button and a throttle lever to a screen's handlers by name.
#include "UiProbe.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/SceneLoader.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace hp::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SceneWiring : public UiWorld {
  protected:
    void SetUp() override {
        registerUiTestClasses();
        uiJournal().clear();
        engine.addSubsystem(loader);
    }
    SceneLoader loader{engine, HARBOR_FIXTURE_DIR};
};

TEST_F(SceneWiring, ButtonAndSliderCallTheirHandlersByName) {
    ui.setScreenSize(800, 600); // twice the reference: 2 pixels per unit
    ASSERT_TRUE(loader.loadSceneFile(std::string(HARBOR_FIXTURE_DIR) + "/scenes/Controls.json"));
    engine.frame(0.02f);

    // The pause button sits 10 units from the top right corner: 20 pixels.
    auto* pause = engine.find("HUD/Canvas/PauseBtn")->getComponent<RectTransform>();
    expectRect(pause->screenRect(), {700, 500, 80, 80}, "pause button");
    tap({740, 540});
    EXPECT_THAT(takeJournal(), ElementsAre("click pause", "ping"));

    // Authored fill beyond full is clamped on load.
    EXPECT_FLOAT_EQ(engine.find("HUD/Canvas/MainViewScroll/Handle")->getComponent<Image>()->fillAmount(),
                    1.0f);

    auto* lever = engine.find("HUD/Canvas/MainViewScroll")->getComponent<Slider>();
    EXPECT_FLOAT_EQ(lever->value(), 0.5f); // authored, not notified
    EXPECT_THAT(takeJournal(), IsEmpty());
    expectRect(engine.find("HUD/Canvas/MainViewScroll/Handle")->getComponent<RectTransform>()->screenRect(),
               {20, 110, 40, 20}, "lever handle at the middle");
    tap({40, 20 + 200 * 0.75f}); // three quarters up the lever
    EXPECT_THAT(takeJournal(), ElementsAre("value " + std::to_string(0.75f)));
    lever->setValue(0.75f);
    EXPECT_THAT(takeJournal(), IsEmpty());
    ui.setKeyHeld(UiKey::S, true); // the desktop stand-in pulls the lever back
    engine.frame(0.02f);
    EXPECT_THAT(takeJournal(), ElementsAre("value " + std::to_string(0.73f)));
}

TEST_F(SceneWiring, MalformedCallsAreRejectedWithOneLineEach) {
    LogCapture log;
    EXPECT_FALSE(loader.loadSceneFile(std::string(HARBOR_FIXTURE_DIR) + "/scenes/BrokenCall.json"));
    EXPECT_EQ(engine.find("Canvas"), nullptr);
    EXPECT_THAT(loader.lastErrors(),
                ElementsAre("BrokenCall.json: Canvas/Btn: components[1].Button.onClick[0].argument: expected "
                            "a string, a number or "
                            "true/false",
                            "BrokenCall.json: Canvas/Btn: components[1].Button.onClick[0].method: missing",
                            "BrokenCall.json: Canvas/Btn: components[1].Button.onClick[1].target: no object "
                            "at path 'Nowhere'"));
}

} // namespace
} // namespace hp::test
