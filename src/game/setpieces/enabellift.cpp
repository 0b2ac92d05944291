/*
 * Holds a lift's Loopmove disabled from start() until a wheel enters the trigger, then enables it.
 */
#include "game/setpieces/enabellift.h"

#include "platform/physics/Collider.h"
#include "game/setpieces/LoadProblems.h"
#include "game/setpieces/Loopmove.h"

namespace hp {

const ClassInfo& enabellift::staticClass() {
    static const ClassInfo info = ClassBuilder<enabellift>("enabellift")
                                      .field("Liftbase", &enabellift::Liftbase)
                                      .check(&enabellift::check);
    return info;
}

std::string enabellift::check() const {
    LoadProblems p;
    p.required("Liftbase", static_cast<bool>(Liftbase));
    // Liftbase is tested again because required() only records the problem and does not stop the
    // check.
    if (Liftbase && !Liftbase->getComponent<Loopmove>())
        p.add("Liftbase: " + Liftbase->path() + " has no Loopmove");
    return p.line();
}

void enabellift::start() {
    setLift(false);
}

// A later entry enables the Loopmove again, so a lift that switched itself off after its last
// point sets out for point 0 once more.
void enabellift::onTriggerEnter(Collider& other) {
    const std::string& who = other.gameObject().name();
    if (who == "front wheel" || who == "rear wheel") setLift(true);
}

void enabellift::setLift(bool on) {
    if (Liftbase)
        if (auto* lift = Liftbase->getComponent<Loopmove>()) lift->setEnabled(on);
}

} // namespace hp
