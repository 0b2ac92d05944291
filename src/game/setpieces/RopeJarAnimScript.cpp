/*
 * Keeps a prop moving through an endless chain of tweens. start() picks the swing or the slide
 * from ismoveto and launches the first leg; each leg names the onComp method that launches the
 * following one. The two chains never cross, and no counter or flag records the phase: it lives
 * only in the name handed to the running tween.
 */
#include "game/setpieces/RopeJarAnimScript.h"

#include "platform/runtime/Engine.h"
#include "platform/tween/Tweens.h"

namespace hp {
namespace {

constexpr const char* kEase = "easeInOutQuad";

bool isAxis(const std::string& key) { return key == "x" || key == "y" || key == "z"; }

} // namespace

// The onComp methods are registered because tweens refer to them by these strings; a renamed
// method needs the same change in the calls to swing() and slide().
const ClassInfo& RopeJarAnimScript::staticClass() {
    static const ClassInfo info = ClassBuilder<RopeJarAnimScript>("RopeJarAnimScript")
                                      .field("axis", &RopeJarAnimScript::axis)
                                      .field("Rotatevalue", &RopeJarAnimScript::Rotatevalue)
                                      .field("time", &RopeJarAnimScript::time)
                                      .field("moveaxis", &RopeJarAnimScript::moveaxis)
                                      .field("ismoveto", &RopeJarAnimScript::ismoveto)
                                      .field("movefrom", &RopeJarAnimScript::movefrom)
                                      .field("moveto", &RopeJarAnimScript::moveto)
                                      .field("movetime", &RopeJarAnimScript::movetime)
                                      .method("onComp1", &RopeJarAnimScript::onComp1)
                                      .method("onComp2", &RopeJarAnimScript::onComp2)
                                      .method("onComp3", &RopeJarAnimScript::onComp3)
                                      .method("onComp4", &RopeJarAnimScript::onComp4)
                                      .check(&RopeJarAnimScript::check);
    return info;
}

// A wrong axis key would leave the prop still without a word; say so at load.
std::string RopeJarAnimScript::check() const {
    // Only the axis in use is tested, so a swinging prop may leave moveaxis blank.
    const std::string& key = ismoveto ? moveaxis : axis;
    if (!isAxis(key)) return (ismoveto ? "moveaxis" : "axis") + std::string(" must be \"x\", \"y\" or \"z\", not \"") + key + "\"";
    return {};
}

void RopeJarAnimScript::start() {
    if (ismoveto)
        slide(movefrom, "onComp3");
    else
        swing(-Rotatevalue, "onComp1");
}

// With Rotatevalue 80 the targets run -80 (from start()), +80, -80 and so on; each is an absolute
// angle, so errors don't add up.
void RopeJarAnimScript::onComp1() { swing(Rotatevalue, "onComp2"); }
void RopeJarAnimScript::onComp2() { swing(-Rotatevalue, "onComp1"); }
void RopeJarAnimScript::onComp3() { slide(movefrom, "onComp4"); }
void RopeJarAnimScript::onComp4() { slide(moveto, "onComp3"); }

void RopeJarAnimScript::swing(float angle, const char* next) {
    Tweens::rotateTo(gameObject(), {{axis, angle}, {"time", time}, {"easetype", kEase}, {"oncomplete", next}});
}

void RopeJarAnimScript::slide(float coordinate, const char* next) {
    Tweens::moveTo(gameObject(),
                   {{moveaxis, coordinate}, {"time", movetime}, {"easetype", kEase}, {"oncomplete", next}});
}

} // namespace hp
