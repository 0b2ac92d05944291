/*
 * Describes the text label's fields for the scene loader and turns a label into a draw command; an
 * empty label adds none.
 */
#include "platform/ui/Text.h"

namespace hp {

const ClassInfo& Text::staticClass() {
    static const ClassInfo info = [] {
        ClassBuilder<Text> b("Text");
        addGraphicFields(b);
        b.field("text", &Text::text_)
            .field("fontSize", &Text::fontSize_)
            .field("alignment", &Text::alignment_)
            .field("wrap", &Text::wrap_);
        return ClassInfo(b);
    }();
    return info;
}

void Text::emit(UiDrawList& out, const UiPlacement& where) const {
    if (text_.empty()) return;
    UiText t;
    t.rect = where.rect;
    t.rotation = where.rotation;
    t.pivot = where.pivot;
    t.text = text_;
    // Font size goes from canvas units to pixels: 14 at a scale of 2 is drawn at 28.
    t.size = static_cast<float>(fontSize_) * where.scale;
    t.colour = color_;
    t.alignment = alignment_;
    t.wrap = wrap_;
    out.add(t);
}

} // namespace hp
