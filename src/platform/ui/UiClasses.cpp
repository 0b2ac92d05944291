/*
 * Hands the class description of each interface component to the class registry, in one call.
 */
#include "platform/ui/UiClasses.h"

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SteeringWheel.h"
#include "platform/ui/Text.h"

namespace hp {

void registerUiClasses() {
    // Pointers let the loop pass on each description without copying it. A new component must be
    // added to this list to be registered here.
    for (const ClassInfo* c :
         {&Canvas::staticClass(), &CanvasScaler::staticClass(), &RectTransform::staticClass(),
          &Image::staticClass(), &Text::staticClass(), &Button::staticClass(), &Slider::staticClass(),
          &Scrollbar::staticClass(), &SteeringWheel::staticClass()})
        ClassRegistry::add(*c);
}

} // namespace hp
