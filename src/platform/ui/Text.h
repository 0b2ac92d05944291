#pragma once
// A text label filling its element: size in canvas units, colour, alignment, wrapping.
#include "platform/ui/Graphic.h"

#include <string>

namespace hp {

class Text : public Graphic {
    HP_CLASS(Text)
  public:
    const std::string& text() const { return text_; }
    void setText(std::string_view text) { text_.assign(text); }
    int fontSize() const { return fontSize_; }
    void setFontSize(int size) { fontSize_ = size; }
    TextAnchor alignment() const { return alignment_; }
    void setAlignment(TextAnchor a) { alignment_ = a; }
    bool wrap() const { return wrap_; }
    void setWrap(bool on) { wrap_ = on; }

    void emit(UiDrawList& out, const UiPlacement& where) const override;

  private:
    // Authored.
    std::string text_;
    int fontSize_ = 14; ///< canvas units
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool wrap_ = true;
};

} // namespace hp
