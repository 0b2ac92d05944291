// Opens an allowed link in the browser build: a new tab, which cannot reach back to the game's
// page. The tap that asked for it is recent enough for the browser to let the page open one.
#include "platform/services/Application.h"

#include "platform/services/ServiceLog.h"

#include <emscripten.h>

namespace hp {

bool Application::launchOpener(const std::string& link) {
    const int ok = EM_ASM_INT(
        {
            try {
                window.open(UTF8ToString($0), '_blank', 'noopener,noreferrer');
                return 1;
            } catch (e) {
                return 0;
            }
        },
        link.c_str());
    if (!ok) services::log().error("openURL: the browser refused to open a tab");
    return ok != 0;
}

} // namespace hp
