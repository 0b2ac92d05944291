#pragma once
// Immediate-mode labels for diagnostics, drawn from a behaviour's onGUI in screen pixels with the
// origin at the top left and y down. They show over the canvases; each immediate-mode pass
// replaces the labels of the previous one.
#include "platform/runtime/Reflect.h"
#include "platform/ui/UiEnums.h"
#include "platform/ui/UiRect.h"

#include <string_view>

namespace hp {

struct GuiStyle {
    int fontSize = 14; ///< pixels
    Color textColor{1.0f};
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = false;
};

/// A skin a scene gives a diagnostic's labels: no skin (font size 0) means draw nothing.
struct GuiSkin {
    HP_RECORD(GuiSkin)
    int fontSize = 0; ///< pixels
    Color textColor{1.0f};

    bool isSet() const { return fontSize > 0; }
    GuiStyle style() const { return {fontSize, textColor, TextAnchor::UpperLeft, false}; }
};

class Gui {
  public:
    /// Adds a label to the running engine's interface; does nothing without one.
    static void label(UiRect rect, std::string_view text, const GuiStyle& style = {});
    /// The screen in pixels; the default size without a running interface.
    static int screenWidth();
    static int screenHeight();
};

} // namespace hp
