/*
 * Flashes a light with two methods that each schedule the other, so no update is needed; start
 * only picks where the cycle begins.
 */
#include "game/setpieces/BlinkingLight.h"

#include "platform/render/Light.h"
#include "platform/runtime/Engine.h"

namespace hp {

const ClassInfo& BlinkingLight::staticClass() {
    static const ClassInfo info = ClassBuilder<BlinkingLight>("BlinkingLight")
                                      .field("is_Odd", &BlinkingLight::is_Odd)
                                      .method("BlinkON", &BlinkingLight::BlinkON)
                                      .method("BlinkOFF", &BlinkingLight::BlinkOFF);
    return info;
}

void BlinkingLight::start() {
    // An odd light is lit from 0 to 0.1 s and again at 5.1 s; an even one is first switched on at
    // 5 s.
    if (is_Odd) {
        setLight(true);
        invoke("BlinkOFF", kFlashSeconds);
    } else {
        invoke("BlinkON", kDarkSeconds); // the light keeps its authored state until then
    }
}

void BlinkingLight::BlinkON() {
    setLight(true);
    invoke("BlinkOFF", kFlashSeconds);
}

void BlinkingLight::BlinkOFF() {
    setLight(false);
    invoke("BlinkON", kDarkSeconds);
}

void BlinkingLight::setLight(bool on) {
    if (Light* light = getComponent<Light>()) light->setEnabled(on);
}

} // namespace hp
