#pragma once
// Makes its object grow from nothing to full size each time it becomes active (pop-up entries),
// holding its animation controller off meanwhile.
#include <glm/vec3.hpp>

#include "platform/runtime/Engine.h"

namespace hp {

class Animator;

class ScaleEffectHandler : public Behaviour {
    HP_CLASS(ScaleEffectHandler)
public:
    // Authored.
    Ref<Animator> myAnimator; ///< may be empty
    float scaleTime = 0.0f;   ///< seconds of the pop-in
    float scaleDelay = 0.0f;  ///< seconds before it
    glm::vec3 myVector{0.0f}; ///< held; nothing reads it

    /// Restarts the pop-in from zero size, discarding one still running.
    void onEnable() override;
    /// The pop-in's completion: the animation controller runs again.
    void tweenComplete();
};

} // namespace hp
