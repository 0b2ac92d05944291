/*
 * Turns the values a tween sends by method name into the alpha of a black image, and switches that
 * image's object off at the end.
 */
#include "game/frontend/ScreenFade.h"

#include "platform/ui/Image.h"

namespace hp {

const ClassInfo& ScreenFade::staticClass() {
    static const ClassInfo info = ClassBuilder<ScreenFade>("ScreenFade")
                                      .field("fadeImage", &ScreenFade::fadeImage)
                                      .method("loaderFilling", &ScreenFade::loaderFilling);
    return info;
}

void ScreenFade::loaderFilling(float newValue) {
    Image* image = fadeImage.get();
    if (!image) return;
    image->setColor({0.0f, 0.0f, 0.0f, newValue});
    // The comparison is exact: 0.001 leaves a nearly invisible image active, and only 0
    // deactivates it.
    if (newValue == 0.0f) image->gameObject().setActive(false);
}

} // namespace hp
