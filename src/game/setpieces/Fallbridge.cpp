/*
 * Frees two bodies on one collision: the handler accepts a strike only from an object with one
 * exact name, then drops the constraints on its own body and on Fallingobject's. check() reports
 * the missing references and bodies that the handler would silently skip.
 */
#include "game/setpieces/Fallbridge.h"

#include "platform/physics/Rigidbody.h"
#include "game/setpieces/LoadProblems.h"

namespace hp {

const ClassInfo& Fallbridge::staticClass() {
    static const ClassInfo info = ClassBuilder<Fallbridge>("Fallbridge")
                                      .field("Fallingobject", &Fallbridge::Fallingobject)
                                      .check(&Fallbridge::check);
    return info;
}

std::string Fallbridge::check() const {
    LoadProblems p;
    if (!getComponent<Rigidbody>()) p.add("a falling bridge needs a Rigidbody on the same object");
    p.required("Fallingobject", static_cast<bool>(Fallingobject));
    // Tested only when the reference is set, so a missing Fallingobject is reported once and not
    // twice.
    if (Fallingobject && !Fallingobject->gameObject().getComponent<Rigidbody>())
        p.add("Fallingobject: " + Fallingobject->gameObject().path() + " has no Rigidbody");
    return p.line();
}

void Fallbridge::onCollisionEnter(const Collision& collision) {
    if (!collision.gameObject || collision.gameObject->name() != "Fallobj") return;
    if (auto* body = getComponent<Rigidbody>()) body->clearConstraints();
    if (Transform* t = Fallingobject.get())
        if (auto* body = t->gameObject().getComponent<Rigidbody>()) body->clearConstraints();
}

} // namespace hp
