#pragma once
// A screen's fade-in: a black image whose alpha follows the start-up tween's "loaderFilling"
// values (1 falling to 0) and that hides itself at 0. Sits beside the screen's own component,
// which starts the tween on its object.
#include "platform/runtime/Engine.h"

namespace hp {

class Image;

class ScreenFade : public Behaviour {
    HP_CLASS(ScreenFade)
public:
    Ref<Image> fadeImage; ///< authored: full-screen black image

    /// Alpha of the fade image; exactly 0 hides its object.
    void loaderFilling(float newValue);
};

} // namespace hp
