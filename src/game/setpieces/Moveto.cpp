/*
 * A wheel that enters the trigger starts one tween on Moveobj, whose presence and axis key check()
 * tests at load.
 */
#include "game/setpieces/Moveto.h"

#include "platform/physics/Collider.h"
#include "platform/runtime/Log.h"
#include "game/setpieces/LoadProblems.h"
#include "platform/tween/Tweens.h"

namespace hp {

const ClassInfo& Moveto::staticClass() {
    static const ClassInfo info = ClassBuilder<Moveto>("Moveto")
                                      .field("Moveobj", &Moveto::Moveobj)
                                      .field("Moveaxis", &Moveto::Moveaxis)
                                      .field("Timetofinish", &Moveto::Timetofinish)
                                      .field("Movevalue", &Moveto::Movevalue)
                                      .check(&Moveto::check);
    return info;
}

std::string Moveto::check() const {
    return LoadProblems().required("Moveobj", static_cast<bool>(Moveobj)).axis("Moveaxis", Moveaxis).line();
}

void Moveto::onTriggerEnter(Collider& other) {
    const std::string& who = other.gameObject().name();
    if (who != "front wheel" && who != "rear wheel") return;
    log().info("{}", name());
    // Moveaxis is itself the parameter name: "y" with Movevalue 5 sends y to 5. That is an end
    // coordinate, not an offset, so the second wheel's entry aims at the same place.
    if (GameObject* o = Moveobj.get())
        Tweens::moveTo(*o, {{Moveaxis, Movevalue}, {"time", Timetofinish}, {"easetype", "easeInExpo"}});
}

} // namespace hp
