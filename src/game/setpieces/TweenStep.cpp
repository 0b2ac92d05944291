/*
 * Turns a TweenStep into tween arguments and starts it, and finds objects by name for the pieces
 * that show and hide them.
 */
#include "game/setpieces/TweenStep.h"

#include "platform/runtime/Engine.h"
#include "platform/tween/Tweens.h"

#include <cmath>

namespace hp {

void TweenStep::play(GameObject& object) const {
    static constexpr const char* kKeys[3] = {"x", "y", "z"};
    TweenArgs args{{"time", time}, {"delay", delay}};
    // With to = {kKeep, 5, kKeep} only "y" is passed. NaN equals nothing, itself included, hence
    // isnan() and not a comparison with kKeep.
    for (int i = 0; i < 3; ++i)
        if (!std::isnan(to[i])) args.set(kKeys[i], to[i]);
    if (ease) args.set("easetype", ease);
    if (kind == Kind::Move)
        Tweens::moveTo(object, args);
    else
        Tweens::rotateTo(object, args);
}

GameObject* findShown(const Component& owner, const char* className, const char* name) {
    GameObject* o = owner.engine().find(name);
    if (!o)
        owner.engine().logOnce(owner.gameObject().path() + ": " + className + ": no active object named \"" + name +
                               "\"");
    return o;
}

} // namespace hp
