/*
 * At start, asks the current Application, if there is one, to keep the screen awake.
 */
#include "game/setpieces/ShowFps.h"

#include "platform/services/Application.h"

namespace hp {

const ClassInfo& ShowFps::staticClass() {
    static const ClassInfo info = ClassBuilder<ShowFps>("ShowFps");
    return info;
}

void ShowFps::start() {
    if (Application* app = Application::current()) app->setKeepScreenAwake(true);
}

} // namespace hp
