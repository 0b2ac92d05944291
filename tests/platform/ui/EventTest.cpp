// Pointer routing: topmost target, buttons calling handlers by name, game behaviours taking
// pointer notifications.
#include "UiProbe.h"
#include "platform/runtime/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace hp::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Feeds pointer input to the UI and checks which handlers run, and in what order. SetUp puts two
// overlapping buttons on one canvas and points both at one screen object, whose handler writes to
// a global journal that the tests read back. Input is either a whole tap or separate down, move
// and up calls, which normally wait for the next engine frame. Reading the journal also empties
// it, so each check covers just the input since the last read.
class Events : public UiWorld {
  protected:
    void SetUp() override {
        uiJournal().clear();
        GameObject& c = canvas();
        screen = &c.addComponent<ClickLog>();
        back = &button("Back", c, 100, 100, 200, 100, "back");
        front = &button("Front", c, 250, 150, 200, 100, "front"); // later sibling: drawn on top
        // A label over the front button is hit first and passes the tap to its button.
        RectTransform& caption = box("Caption", front->gameObject(), 0, 0, 200, 100);
        caption.gameObject().addComponent<Text>().setText("FRONT");
    }

    // Builds a box whose click calls OnButtonClick on the screen object with the given string, so
    // "back" is journalled as "click back". It reads screen, which therefore has to be set before
    // the first call.
    Button& button(const std::string& name, GameObject& parent, float x, float y, float w, float h,
                   const std::string& argument) {
        RectTransform& rt = box(name, parent, x, y, w, h);
        rt.gameObject().addComponent<Image>();
        Button& b = rt.gameObject().addComponent<Button>();
        UiCall call;
        call.target = &screen->gameObject();
        call.method = "OnButtonClick";
        call.argumentKind = ArgKind::String;
        call.text = argument;
        b.onClick().calls().push_back(call);
        return b;
    }

    ClickLog* screen = nullptr;
    Button* back = nullptr;
    Button* front = nullptr;
};

TEST_F(Events, ATapGoesToTheTopmostButtonWithItsFixedName) {
    struct Case {
        glm::vec2 at;
        std::vector<std::string> journal;
    };
    // Back covers x 100 to 300 and y 100 to 200, front x 250 to 450 and y 150 to 250. The point
    // (300, 175) lies on back's right edge, which counts as inside: back takes that tap once front
    // is inactive.
    const Case cases[] = {
        {{300, 175}, {"click front"}},                                                  // where both overlap
        {{150, 120}, {"click back"}},  {{400, 240}, {"click front"}}, {{600, 500}, {}}, // nothing there
        {{300, 200}, {"click front"}},
    };
    for (const Case& c : cases) {
        tap(c.at);
        EXPECT_EQ(takeJournal(), c.journal) << c.at.x << ", " << c.at.y;
    }
}

TEST_F(Events, InactiveDisabledAndNonInteractableButtonsGetNothing) {
    const glm::vec2 overlap{300, 175};
    front->gameObject().setActive(false);
    tap(overlap);
    EXPECT_THAT(takeJournal(), ElementsAre("click back")); // the one underneath takes it
    back->gameObject().setActive(false);
    tap(overlap);
    EXPECT_THAT(takeJournal(), IsEmpty());

    // Back stays inactive from here on, so an empty journal means that front itself refused the
    // tap.
    front->gameObject().setActive(true);
    front->setInteractable(false);
    tap(overlap);
    EXPECT_THAT(takeJournal(), IsEmpty());
    front->setInteractable(true);
    front->setEnabled(false);
    tap(overlap);
    EXPECT_THAT(takeJournal(), IsEmpty());
    front->setEnabled(true);
    tap(overlap);
    EXPECT_THAT(takeJournal(), ElementsAre("click front"));
}

TEST_F(Events, AClickNeedsTheReleaseOverThePressedButton) {
    ui.pointerDown(0, {300, 175});
    ui.pointerMove(0, {600, 500});
    ui.pointerUp(0, {600, 500});
    engine.frame(0.02f);
    EXPECT_THAT(takeJournal(), IsEmpty());

    // Pressed, slid about, released back on it: a click. Listeners follow the authored calls.
    front->addListener([] { uiJournal().push_back("listener"); });
    ui.pointerDown(0, {300, 175});
    ui.pointerMove(0, {600, 500});
    // Not the point that was pressed, but still inside front, and that is enough for a click.
    ui.pointerMove(0, {310, 180});
    ui.pointerUp(0, {310, 180});
    engine.frame(0.02f);
    EXPECT_THAT(takeJournal(), ElementsAre("click front", "listener"));

    // Events wait for the frame: nothing happens before it.
    ui.pointerDown(0, {300, 175});
    ui.pointerUp(0, {300, 175});
    EXPECT_THAT(takeJournal(), IsEmpty());
    engine.frame(0.02f);
    EXPECT_THAT(takeJournal(), ElementsAre("click front", "listener"));
}

TEST_F(Events, GameBehavioursGetPointerNotificationsOfTheirElement) {
    GameObject& c = canvas("Controls");
    c.getComponent<Canvas>()->setSortingOrder(1); // over the buttons
    RectTransform& pad = box("Pad", c, 500, 100, 100, 100);
    pad.gameObject().addComponent<Image>();
    pad.gameObject().addComponent<PointerPad>();

    ui.pointerDown(3, {550, 150});
    // The pad ends at x 600, so this move leaves it. The pointer stays tied to the element it
    // pressed, which is why the pad still gets the drag and the up.
    ui.pointerMove(3, {700, 160});
    ui.pointerMove(3, {700, 160}); // no movement, no drag
    ui.pointerDown(4, {300, 175}); // a second finger on a button meanwhile
    ui.pointerUp(4, {300, 175});
    ui.pointerUp(3, {700, 160});
    engine.frame(0.02f);
    EXPECT_THAT(takeJournal(), ElementsAre("Pad down 3 (550, 150)", "Pad drag 3 (700, 160)", "click front",
                                           "Pad up 3 (700, 160)"));

    // A handler that went inactive after the press hears nothing more.
    ui.pointerDown(0, {550, 150});
    // Delivers the down while the pad is still active, so that switching it off falls between
    // press and move.
    engine.frame(0.02f);
    pad.gameObject().setActive(false);
    ui.pointerMove(0, {560, 150});
    ui.pointerUp(0, {560, 150});
    engine.frame(0.02f);
    EXPECT_THAT(takeJournal(), ElementsAre("Pad down 0 (550, 150)"));
}

TEST_F(Events, APressWithoutItsReleaseEndsWhenTheNextOneBegins) {
    GameObject& c = canvas("Controls");
    c.getComponent<Canvas>()->setSortingOrder(1);
    RectTransform& pad = box("Pad", c, 500, 100, 100, 100);
    pad.gameObject().addComponent<Image>();
    pad.gameObject().addComponent<PointerPad>();
    ui.pointerDown(0, {550, 150});
    // Reusing pointer 0 closes its old press first: the pad gets its up at the new position, then
    // front is pressed as usual.
    ui.pointerDown(0, {300, 175}); // the up of the first press never came
    ui.pointerUp(0, {300, 175});
    engine.frame(0.02f);
    EXPECT_THAT(takeJournal(), ElementsAre("Pad down 0 (550, 150)", "Pad up 0 (300, 175)", "click front"));

    ui.pointerDown(1, {550, 150});
    engine.frame(0.02f);
    // No frame follows: the up is delivered within this call, at the pointer's last position.
    ui.sceneUnloading(); // a scene change ends presses too
    EXPECT_THAT(takeJournal(), ElementsAre("Pad down 1 (550, 150)", "Pad up 1 (550, 150)"));
}

TEST_F(Events, AMissingHandlerIsLoggedOnceAndSkipped) {
    LogCapture log;
    front->onClick().calls()[0].method = "OnButtonClik";
    tap({300, 175});
    tap({300, 175});
    EXPECT_THAT(takeJournal(), IsEmpty());
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("no component has a method named 'OnButtonClik'"));
    // The call keeps its wrong method name, which the next message quotes. A lost target has a
    // message of its own, so the earlier report does not silence it.
    front->onClick().calls()[0].target = nullptr;
    tap({300, 175});
    EXPECT_TRUE(log.contains("'Canvas/Front': call to 'OnButtonClik': its target object is gone"));
}

} // namespace
} // namespace hp::test
