// A hint beside a control: it comes up with the control, and goes after its seconds of game time
// or when what it asks for has happened, whichever it was authored with.
#include <gtest/gtest.h>

#include <string>

#include "game/GameClasses.h"
#include "TestWorld.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Image.h"

namespace hp::test {
namespace {

// A control, an overlay that is up, a lever that is not, and one hint of each kind.
constexpr const char* kScene = R"({"objects": [
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Control", "active": false, "components": [{"type": "RectTransform"}]},
        {"name": "Overlay", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
        {"name": "Lever", "active": false, "components": [{"type": "RectTransform"}, {"type": "Image"}]},
        {"name": "Timed", "components": [{"type": "RectTransform"}, {"type": "HintPanel", "control": "Canvas/Control", "seconds": 2}],
         "children": [{"name": "Panel", "active": false, "components": [{"type": "RectTransform"}]}]},
        {"name": "UntilOverlayGoes", "components": [{"type": "RectTransform"},
            {"type": "HintPanel", "control": "Canvas/Control", "seconds": 0, "until": "Canvas/Overlay"}],
         "children": [{"name": "Panel", "active": false, "components": [{"type": "RectTransform"}]}]},
        {"name": "UntilLeverComes", "components": [{"type": "RectTransform"},
            {"type": "HintPanel", "control": "Canvas/Control", "seconds": 0, "until": "Canvas/Lever"}],
         "children": [{"name": "Panel", "active": false, "components": [{"type": "RectTransform"}]}]}]}
]})";

TEST(HintPanel, ComesUpWithItsControlAndGoesAfterItsSecondsOrWhenItsAnswerCame) {
    struct Case {
        const char* what;
        double slow;          // real seconds at a tenth of the speed before the answer
        const char* answer;   // "overlay off", "lever on", "" nothing
        bool timed, untilOverlay, untilLever; // each hint showing afterwards
    };
    const Case cases[] = {
        {"no answer, a long look", 15.0, "", true, true, true},      // 1.5 s of game time
        {"no answer, a longer look", 25.0, "", false, true, true},   // past the timed hint's 2 s
        {"the overlay taken away", 1.0, "overlay off", true, false, true},
        {"the lever brought in", 1.0, "lever on", true, true, false},
    };
    registerGameClasses();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld world;
        ASSERT_EQ(world.loadText(kScene), std::vector<std::string>{});
        auto showing = [&](const char* hint) { return world.find(std::string("Canvas/") + hint + "/Panel") != nullptr; };
        world.advance(5.0);
        EXPECT_FALSE(showing("Timed") || showing("UntilOverlayGoes") || showing("UntilLeverComes"))
            << "nothing before the control shows";
        world.engine().findAny("Control")->setActive(true);
        world.frame();
        EXPECT_TRUE(showing("Timed") && showing("UntilOverlayGoes") && showing("UntilLeverComes"));

        Time::setTimeScale(0.1f); // a tutorial waiting for the player
        world.advance(c.slow);
        const std::string answer = c.answer;
        if (answer == "overlay off") world.find("Canvas/Overlay")->getComponent<Image>()->setEnabled(false);
        if (answer == "lever on") world.engine().findAny("Lever")->setActive(true);
        world.frames(2);
        Time::setTimeScale(1.0f);
        EXPECT_EQ(showing("Timed"), c.timed);
        EXPECT_EQ(showing("UntilOverlayGoes"), c.untilOverlay);
        EXPECT_EQ(showing("UntilLeverComes"), c.untilLever);
    }
}

} // namespace
} // namespace hp::test
