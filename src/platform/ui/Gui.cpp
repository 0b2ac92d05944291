#include "ui/Gui.h"

#include "runtime/Engine.h"
#include "ui/UiSystem.h"

namespace hp {

void Gui::label(UiRect rect, std::string_view text, const GuiStyle& style) {
    Engine* e = Engine::currentOrNull();
    if (UiSystem* ui = e ? e->subsystem<UiSystem>() : nullptr) ui->label(rect, text, style);
}

namespace {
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
