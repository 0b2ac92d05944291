#pragma once
// Test helpers for the interface: a world with the interface system on an 800 x 600 screen, and
// behaviours that write what they receive into a journal.
#include "platform/runtime/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace hp::test {

std::vector<std::string>& uiJournal();
/// Returns the journal and empties it.
std::vector<std::string> takeJournal();

/// Screen handlers by name, as the game's screens have them.
class ClickLog : public Behaviour {
    HP_CLASS(ClickLog)
  public:
    void OnButtonClick(std::string name) { uiJournal().push_back("click " + name); }
    void onValue(float v) { uiJournal().push_back("value " + std::to_string(v)); }
    void ping() { uiJournal().push_back("ping"); }
};

/// A game behaviour taking pointer notifications for its element.
class PointerPad : public Behaviour, public PointerHandler {
    HP_CLASS(PointerPad)
  public:
    void onPointerDown(const PointerEvent& e) override { note("down", e); }
    void onPointerUp(const PointerEvent& e) override { note("up", e); }
    void onPointerClick(const PointerEvent& e) override { note("click", e); }
    void onDrag(const PointerEvent& e) override { note("drag", e); }

  private:
    void note(const char* what, const PointerEvent& e);
};

/// Draws one immediate-mode label while `text` is not empty.
class LabelDrawer : public Behaviour {
    HP_CLASS(LabelDrawer)
  public:
    std::string text;
    void onGUI() override;
};

void registerUiTestClasses();

inline void expectRect(const UiRect& got, const UiRect& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(got.width, want.width, 1e-3f) << what;
    EXPECT_NEAR(got.height, want.height, 1e-3f) << what;
}

class UiWorld : public ::testing::Test {
  protected:
    UiWorld() {
        engine.addSubsystem(ui);
        ui.setScreenSize(800, 600);
    }

    GameObject& canvas(const std::string& name = "Canvas") {
        GameObject& go = engine.createObject(name);
        go.addComponent<Canvas>();
        return go;
    }
    /// An element under `parent` laid out by anchors, pivot, anchored position and size delta.
    RectTransform& element(const std::string& name, GameObject& parent, glm::vec2 anchorMin,
                           glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 position, glm::vec2 sizeDelta) {
        GameObject& go = engine.createObject(name, &parent.transform());
        auto& rt = go.addComponent<RectTransform>();
        rt.setPivot(pivot);
        rt.setAnchorMin(anchorMin);
        rt.setAnchorMax(anchorMax);
        rt.setSizeDelta(sizeDelta);
        rt.setAnchoredPosition(position);
        return rt;
    }
    /// A fixed-size element anchored and pivoted at its bottom-left corner: its screen rect is
    /// (x, y, w, h) on an unscaled canvas.
    RectTransform& box(const std::string& name, GameObject& parent, float x, float y, float w, float h) {
        return element(name, parent, {0, 0}, {0, 0}, {0, 0}, {x, y}, {w, h});
    }
    void tap(glm::vec2 p, int id = 0) {
        ui.pointerDown(id, p);
        ui.pointerUp(id, p);
        engine.frame(0.02f);
    }

    Engine engine;
    UiSystem ui{engine};
};

} // namespace hp::test
