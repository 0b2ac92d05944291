/*
 * Turns Objecttorotate when the bow touches this object. The trigger and the collision handlers
 * filter for "front wheel" and meet in turn(), which starts the tween. Iscollision gates only the
 * collision path; the trigger path works either way.
 */
#include "game/setpieces/Rotateto.h"

#include "platform/physics/Collider.h"
#include "platform/runtime/Log.h"
#include "game/setpieces/LoadProblems.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"

namespace hp {

const ClassInfo& Rotateto::staticClass() {
    static const ClassInfo info = ClassBuilder<Rotateto>("Rotateto")
                                      .field("Objecttorotate", &Rotateto::Objecttorotate)
                                      .field("Rotatevalue", &Rotateto::Rotatevalue)
                                      .field("Rotateaxis", &Rotateto::Rotateaxis)
                                      .field("Iscollision", &Rotateto::Iscollision)
                                      .field("Timetofall", &Rotateto::Timetofall)
                                      .field("Easetyping", &Rotateto::Easetyping)
                                      .check(&Rotateto::check);
    return info;
}

std::string Rotateto::check() const {
    LoadProblems p;
    p.required("Objecttorotate", static_cast<bool>(Objecttorotate)).axis("Rotateaxis", Rotateaxis);
    // The curve is authored as free text, so its name is looked up at load, before turn() hands it
    // to the tween.
    if (!easeByName(Easetyping)) p.add("Easetyping: no curve named \"" + Easetyping + "\"");
    return p.line();
}

void Rotateto::onTriggerEnter(Collider& other) {
    if (other.gameObject().name() == "front wheel") turn();
}

void Rotateto::onCollisionEnter(const Collision& collision) {
    // The collision may come without a game object, so that is tested before the name is read.
    if (!Iscollision || !collision.gameObject || collision.gameObject->name() != "front wheel") return;
    log().info("Istriggered");
    turn();
}

void Rotateto::turn() {
    // Rotatevalue is an end angle: with 90, a second touch aims at 90 again, not 180. An object
    // gone since the load is skipped.
    if (GameObject* o = Objecttorotate.get())
        Tweens::rotateTo(*o, {{Rotateaxis, Rotatevalue}, {"time", Timetofall}, {"easetype", Easetyping}});
}

} // namespace hp
