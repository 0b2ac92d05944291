#include "ui/Gui.h"

#include "runtime/Engine.h"
#include "ui/UiSystem.h"

namespace hp {

void Gui::label(UiRect rect, std::string_view text, const GuiStyle& style) {
    Engine* e = Engine::currentOrNull();
    if (UiSystem* ui = e ? e->subsystem<UiSystem>() : nullptr) ui->label(rect, text, style);
}

} // namespace hp
