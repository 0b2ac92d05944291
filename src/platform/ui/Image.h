#pragma once
// A sprite or a plain colour filling its element. A filled image shows `fillAmount` of itself
// (clamped to 0..1) by the fill method: gauges, timers. A round shape (disc or ring inscribed in
// the element) draws frames and dials without a texture.
#include "platform/ui/Graphic.h"

#include <string>

namespace hp {

class Image : public Graphic {
    HP_CLASS(Image)
  public:
    const std::string& sprite() const { return sprite_; }
    void setSprite(std::string name) { sprite_ = std::move(name); }
    ImageType type() const { return type_; }
    void setType(ImageType t) { type_ = t; }
    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod m) { fillMethod_ = m; }
    float fillAmount() const { return fillAmount_; }
    /// Clamped to 0..1.
    void setFillAmount(float amount);
    int fillOrigin() const { return fillOrigin_; }
    void setFillOrigin(int origin) { fillOrigin_ = origin; }
    bool fillClockwise() const { return fillClockwise_; }
    void setFillClockwise(bool cw) { fillClockwise_ = cw; }
    ImageShape shape() const { return shape_; }
    void setShape(ImageShape s) { shape_ = s; }
    /// Ring: the band's width as a fraction of the radius, 0..1.
    float ringWidth() const { return ringWidth_; }
    void setRingWidth(float w) { ringWidth_ = w; }

    void awake() override { setFillAmount(fillAmount_); }
    void emit(UiDrawList& out, const UiPlacement& where) const override;

  private:
    // Authored.
    std::string sprite_;
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1.0f;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    ImageShape shape_ = ImageShape::Rect;
    float ringWidth_ = 0.1f;
};

} // namespace hp
