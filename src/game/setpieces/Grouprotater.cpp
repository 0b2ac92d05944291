/*
 * Runs a two-stage set piece from one trigger volume, with the kinematic flag of Rotaterparent's
 * body as its state. A wheel that enters while the body is kinematic starts the turn and releases
 * the body, which also keeps the other wheel from starting it again. "Flashend" ends the piece
 * whether or not a wheel came first: it holds the body, loosens the circle that start() looked up,
 * hides Group2 and turns off the trigger.
 */
#include "game/setpieces/Grouprotater.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Log.h"
#include "game/setpieces/LoadProblems.h"
#include "platform/tween/Tweens.h"

namespace hp {
namespace {

constexpr const char* kCirclePath = "Circle/circleround";

Rigidbody* bodyOf(const Ref<GameObject>& o) {
    return o ? o->getComponent<Rigidbody>() : nullptr;
}
Collider* colliderOf(const GameObject* o) {
    return o ? o->getComponent<Collider>() : nullptr;
}

} // namespace

const ClassInfo& Grouprotater::staticClass() {
    static const ClassInfo info = ClassBuilder<Grouprotater>("Grouprotater")
                                      .field("Rotateobject", &Grouprotater::Rotateobject)
                                      .field("Rotaterparent", &Grouprotater::Rotaterparent)
                                      .field("Axis", &Grouprotater::Axis)
                                      .field("Timetofinish", &Grouprotater::Timetofinish)
                                      .field("Rotvalue", &Grouprotater::Rotvalue)
                                      .field("Group1", &Grouprotater::Group1)
                                      .field("Group2", &Grouprotater::Group2)
                                      .field("Diablecollidergrp", &Grouprotater::Diablecollidergrp)
                                      .check(&Grouprotater::check);
    return info;
}

std::string Grouprotater::check() const {
    LoadProblems p;
    p.required("Rotateobject", static_cast<bool>(Rotateobject))
        .required("Rotaterparent", static_cast<bool>(Rotaterparent))
        .axis("Axis", Axis)
        .required("Group1", static_cast<bool>(Group1))
        .required("Group2", static_cast<bool>(Group2))
        .required("Diablecollidergrp", static_cast<bool>(Diablecollidergrp));
    if (Rotaterparent && !bodyOf(Rotaterparent))
        p.add("Rotaterparent: " + Rotaterparent->path() + " has no Rigidbody");
    // The same lookup as in start(), so a scene that fails it here would run with childcircle
    // empty.
    if (Group1 && !Group1->transform().find(kCirclePath))
        p.add("Group1: " + Group1->path() + " has no " + kCirclePath);
    if (Diablecollidergrp && !colliderOf(Diablecollidergrp.get()))
        p.add("Diablecollidergrp: " + Diablecollidergrp->path() + " has no collider");
    if (!colliderOf(&gameObject())) p.add("a group rotater needs a trigger collider on the same object");
    return p.line();
}

void Grouprotater::start() {
    // If the path is not found childcircle stays empty, and the last stage leaves out the circle.
    if (GameObject* g = Group1.get())
        if (Transform* c = g->transform().find(kCirclePath)) childcircle = &c->gameObject();
}

void Grouprotater::onTriggerEnter(Collider& other) {
    const std::string& who = other.gameObject().name();
    // Without a Rigidbody on Rotaterparent the wheel stage cannot run, but the "Flashend" stage
    // still does the rest of its work.
    Rigidbody* group = bodyOf(Rotaterparent);
    if (group && group->isKinematic && (who == "front wheel" || who == "rear wheel")) {
        if (GameObject* o = Rotateobject.get())
            Tweens::rotateTo(*o, {{Axis, Rotvalue}, {"time", Timetofinish}, {"easetype", "easeInExpo"}});
        group->setKinematic(false);
        if (Collider* c = colliderOf(Diablecollidergrp.get())) c->setEnabled(false);
        log().info(" nop fo time");
    }
    if (who == "Flashend") {
        if (group) group->setKinematic(true);
        // With the body kinematic again the armed test above would pass for a wheel, so the
        // volume's own collider goes off in the same step.
        if (Collider* own = colliderOf(&gameObject())) own->setEnabled(false);
        if (GameObject* circle = childcircle.get()) {
            circle->transform().setParent(nullptr); // keeps its world placement
            // With no parent left, local angles equal world angles, so the tip to 330 degrees does
            // not depend on how Group1 is turned.
            Tweens::rotateTo(
                *circle,
                {{"x", kCircleTip}, {"time", kCircleTime}, {"easetype", "easeInExpo"}, {"islocal", true}});
        }
        if (GameObject* g = Group2.get()) g->setActive(false);
    }
}

} // namespace hp
