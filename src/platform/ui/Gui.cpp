/*
 * Forwards labels and screen-size queries to the interface system of the current engine, and
 * without one drops the label or answers with default sizes.
 */
#include "platform/ui/Gui.h"

#include "platform/runtime/Engine.h"
#include "platform/ui/UiSystem.h"

namespace hp {

void Gui::label(UiRect rect, std::string_view text, const GuiStyle& style) {
    Engine* e = Engine::currentOrNull();
    if (UiSystem* ui = e ? e->subsystem<UiSystem>() : nullptr) ui->label(rect, text, style);
}

const RecordInfo& GuiSkin::staticRecord() {
    static const RecordInfo info =
        RecordBuilder<GuiSkin>("GuiSkin").field("fontSize", &GuiSkin::fontSize).field("textColor", &GuiSkin::textColor);
    return info;
}

namespace {
// Null both without an engine and when the engine has no UiSystem, so callers must check before
// use.
UiSystem* runningUi() {
    Engine* e = Engine::currentOrNull();
    return e ? e->subsystem<UiSystem>() : nullptr;
}
} // namespace

int Gui::screenWidth() {
    const UiSystem* ui = runningUi();
    return ui ? ui->screenWidth() : UiSystem::kDefaultWidth;
}

int Gui::screenHeight() {
    const UiSystem* ui = runningUi();
    return ui ? ui->screenHeight() : UiSystem::kDefaultHeight;
}

} // namespace hp
