/*
 * Plays a grow-in on its object at each enable. onEnable switches the animator off and starts a
 * scale tween, whose completion calls tweenComplete to switch the animator on again.
 */
#include "game/frontend/ScaleEffectHandler.h"

#include "platform/anim/Animator.h"
#include "platform/runtime/Log.h"
#include "platform/tween/Tweens.h"

namespace hp {

const ClassInfo& ScaleEffectHandler::staticClass() {
    static const ClassInfo info = ClassBuilder<ScaleEffectHandler>("ScaleEffectHandler")
                                      .field("myAnimator", &ScaleEffectHandler::myAnimator)
                                      .field("scaleTime", &ScaleEffectHandler::scaleTime)
                                      .field("scaleDelay", &ScaleEffectHandler::scaleDelay)
                                      .field("myVector", &ScaleEffectHandler::myVector)
                                      .method("tweenComplete", &ScaleEffectHandler::tweenComplete);
    return info;
}

void ScaleEffectHandler::onEnable() {
    log().info("In Enable");
    // The animator stays off while the tween runs, so that the two do not both drive the object.
    if (myAnimator) myAnimator->setEnabled(false);
    Tweens::stop(gameObject());
    // A tween stopped midway can leave a partial size, so the scale returns to 1 before the new
    // run starts from 0.
    transform().setLocalScale(glm::vec3(1.0f));
    Tweens::scaleFrom(gameObject(), {{"scale", glm::vec3(0.0f)}, {"time", scaleTime}, {"delay", scaleDelay},
                                     {"oncomplete", "tweenComplete"}, {"oncompletetarget", gameObject()}});
}

// Called through its registered name, so the string in onEnable and the one in staticClass must
// stay equal.
void ScaleEffectHandler::tweenComplete() {
    if (myAnimator) myAnimator->setEnabled(true);
}

} // namespace hp
