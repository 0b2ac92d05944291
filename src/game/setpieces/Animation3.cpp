/*
 * Plays three steps on two pieces that are looked up by name at the moment of entry, so the class
 * holds no references and registers no fields. Each row does its own lookup, so a missing piece
 * costs only its own steps.
 */
#include "game/setpieces/Animation3.h"

#include "platform/physics/Collider.h"
#include "platform/runtime/Engine.h"
#include "game/setpieces/LoadProblems.h"
#include "game/setpieces/TweenStep.h"

namespace hp {
namespace {

struct NamedRow {
    // Key for the lookup at entry; it must equal the object's name in the scene.
    const char* name;
    TweenStep step;
};

// The turn runs beside the move of the same piece: a move and a rotation do not replace each other.
const NamedRow kRows[] = {
    {"curveRight2", {TweenStep::Kind::Move, {69.98221f, 115.0199f, -5.111698f}, 1.0f, 0.0f, "linear"}},
    {"curveRot", {TweenStep::Kind::Move, {91.03265f, 47.7346f, -4.831588f}, 0.5f, 0.0f, "linear"}},
    {"curveRot", {TweenStep::Kind::Rotate, {300.0f, 270.0f, 90.0f}, 0.5f}},
};

} // namespace

const ClassInfo& Animation3::staticClass() {
    static const ClassInfo info = ClassBuilder<Animation3>("Animation3").check(&Animation3::check);
    return info;
}

std::string Animation3::check() const {
    return LoadProblems().named(gameObject(), "curveRight2").named(gameObject(), "curveRot").line();
}

void Animation3::onTriggerEnter(Collider& other) {
    if (!isFrontWheel(other.gameObject())) return;
    for (const NamedRow& row : kRows) {
        // With curveRot missing, curveRight2 still slides for its full second, while both curveRot
        // rows end in the same logged message.
        if (GameObject* o = engine().find(row.name))
            row.step.play(*o);
        else
            engine().logOnce(gameObject().path() + ": Animation3: no active object named \"" + row.name +
                             "\"");
    }
}

} // namespace hp
