/*
 * Turns an image's settings into one quad per emit call and registers its fields by name. The fill
 * amount is limited when it is set, while the ring width is stored as given and limited only on
 * the way out. Emitting changes nothing in the image.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace hp {

const ClassInfo& Image::staticClass() {
    static const ClassInfo info = [] {
        ClassBuilder<Image> b("Image");
        addGraphicFields(b);
        b.field("sprite", &Image::sprite_)
            .field("imageType", &Image::type_) // "type" names the component
            .field("fillMethod", &Image::fillMethod_)
            .field("fillAmount", &Image::fillAmount_)
            .field("fillOrigin", &Image::fillOrigin_)
            .field("fillClockwise", &Image::fillClockwise_)
            .field("shape", &Image::shape_)
            .field("ringWidth", &Image::ringWidth_)
            .method("setFillAmount", &Image::setFillAmount);
        return ClassInfo(b);
    }();
    return info;
}

void Image::setFillAmount(float amount) {
    // NaN is caught first because std::clamp would hand it back unchanged.
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

void Image::emit(UiDrawList& out, const UiPlacement& where) const {
    UiQuad q;
    q.rect = where.rect;
    q.rotation = where.rotation;
    q.pivot = where.pivot;
    q.colour = color_;
    q.sprite = sprite_;
    // The quad carries the image type only as this flag; the fill settings are copied either way.
    q.fill.filled = type_ == ImageType::Filled;
    q.fill.method = fillMethod_;
    q.fill.amount = fillAmount_;
    q.fill.origin = fillOrigin_;
    q.fill.clockwise = fillClockwise_;
    q.shape = shape_;
    q.ringWidth = std::clamp(ringWidth_, 0.0f, 1.0f);
    out.add(q);
}

} // namespace hp
