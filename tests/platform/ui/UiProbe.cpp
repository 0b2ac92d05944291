/*
 * Keeps one journal of strings for the whole test process: the click and pointer probes append a
 * line for what they receive, and a test drains it with takeJournal(). It also builds the class
 * descriptions of the probes, and registerUiTestClasses() has to run before anything looks them up
 * in the registry.
 */
#include "UiProbe.h"

#include "platform/ui/Gui.h"
#include "platform/ui/UiClasses.h"

#include <cstdio>

namespace hp::test {

std::vector<std::string>& uiJournal() {
    static std::vector<std::string> j;
    return j;
}

std::vector<std::string> takeJournal() {
    // Plain `auto` makes this a copy; as a reference, the clear below would empty the result too.
    auto j = uiJournal();
    uiJournal().clear();
    return j;
}

void PointerPad::note(const char* what, const PointerEvent& e) {
    // snprintf cuts a longer line at 95 characters, so a very long object name would lose the
    // position.
    char line[96];
    std::snprintf(line, sizeof line, "%s %s %d (%g, %g)", name().c_str(), what, e.pointerId, e.position.x,
                  e.position.y);
    uiJournal().push_back(line);
}

void LabelDrawer::onGUI() {
    if (!text.empty()) Gui::label({0, 0, 200, 20}, text, {24, {1, 0, 0, 1}, TextAnchor::UpperLeft, false});
}

const ClassInfo& ClickLog::staticClass() {
    static const ClassInfo info = ClassBuilder<ClickLog>("ClickLog")
                                      .method("OnButtonClick", &ClickLog::OnButtonClick)
                                      .method("onValue", &ClickLog::onValue)
                                      .method("ping", &ClickLog::ping);
    return info;
}

const ClassInfo& PointerPad::staticClass() {
    static const ClassInfo info = ClassBuilder<PointerPad>("PointerPad");
    return info;
}

const ClassInfo& LabelDrawer::staticClass() {
    static const ClassInfo info = ClassBuilder<LabelDrawer>("LabelDrawer").field("text", &LabelDrawer::text);
    return info;
}

void registerUiTestClasses() {
    registerUiClasses();
    ClassRegistry::add(ClickLog::staticClass());
    ClassRegistry::add(PointerPad::staticClass());
    ClassRegistry::add(LabelDrawer::staticClass());
}

} // namespace hp::test
