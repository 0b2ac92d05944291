#include "ui/UiClasses.h"

#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/CanvasScaler.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Scrollbar.h"
#include "ui/Slider.h"
#include "ui/SteeringWheel.h"
#include "ui/Text.h"

namespace hp {

void registerUiClasses() {
    for (const ClassInfo* c :
         {&Canvas::staticClass(), &CanvasScaler::staticClass(), &RectTransform::staticClass(),
          &Image::staticClass(), &Text::staticClass(), &Button::staticClass(), &Slider::staticClass(),
          &Scrollbar::staticClass(), &SteeringWheel::staticClass()})
        ClassRegistry::add(*c);
}

} // namespace hp
