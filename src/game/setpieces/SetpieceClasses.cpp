/*
 * Hands the class descriptions of the set pieces and ambient behaviours to ClassRegistry, one call
 * each. A description comes from the class's staticClass(), which ties field and method names to
 * members and may name a load check. The call belongs before the load of a scene that uses these
 * classes.
 */
#include "game/setpieces/SetpieceClasses.h"

#include "game/setpieces/Animation2.h"
#include "game/setpieces/Animation2_3.h"
#include "game/setpieces/Animation3.h"
#include "game/setpieces/Animation4.h"
#include "game/setpieces/Animation5.h"
#include "game/setpieces/Animation6.h"
#include "game/setpieces/Animation8.h"
#include "game/setpieces/Animation8_1.h"
#include "game/setpieces/Animation8_2.h"
#include "game/setpieces/Animation8_3.h"
#include "game/setpieces/AutoRotate.h"
#include "game/setpieces/AutoRotator.h"
#include "game/setpieces/BlinkingLight.h"
#include "game/setpieces/BridgeAnimation.h"
#include "game/setpieces/CharacterAnimSelector.h"
#include "game/setpieces/DestroyTimed.h"
#include "game/setpieces/FPSDisplay.h"
#include "game/setpieces/Fallbridge.h"
#include "game/setpieces/Falloncollision.h"
#include "game/setpieces/GearRotate.h"
#include "game/setpieces/GenerateRainbow.h"
#include "game/setpieces/LightningBolt.h"
#include "game/setpieces/Grouprotater.h"
#include "game/setpieces/Loopmove.h"
#include "game/setpieces/Moveto.h"
#include "game/setpieces/Roat.h"
#include "game/setpieces/RopeJarAnimScript.h"
#include "game/setpieces/Rotateto.h"
#include "game/setpieces/ShowFps.h"
#include "game/setpieces/StarRotation.h"
#include "game/setpieces/WaterSurface.h"
#include "game/setpieces/enabellift.h"
#include "game/setpieces/flashobstacle.h"

namespace hp {

// A new component here needs both its include above and an add() line below. Helpers such as
// TweenStep and LoadProblems have no entry, since they are plain types and not components.
void registerSetpieceClasses() {
    ClassRegistry::add(AutoRotate::staticClass());
    ClassRegistry::add(AutoRotator::staticClass());
    ClassRegistry::add(StarRotation::staticClass());
    ClassRegistry::add(GearRotate::staticClass());
    ClassRegistry::add(GenerateRainbow::staticClass());
    ClassRegistry::add(LightningBolt::staticClass());
    ClassRegistry::add(BlinkingLight::staticClass());
    ClassRegistry::add(WaterSurface::staticClass());
    // Roat's description is a bare class name, which is all a marker needs.
    ClassRegistry::add(Roat::staticClass());
    // This description also carries onComp1 to onComp4, the names its tweens give as their
    // completion.
    ClassRegistry::add(RopeJarAnimScript::staticClass());
    ClassRegistry::add(DestroyTimed::staticClass());
    ClassRegistry::add(CharacterAnimSelector::staticClass());
    ClassRegistry::add(FPSDisplay::staticClass());
    // ShowFps has no fields either, but its start() has an effect on the whole application.
    ClassRegistry::add(ShowFps::staticClass());
    // Scripted set pieces and obstacles.
    ClassRegistry::add(Animation2::staticClass());
    ClassRegistry::add(Animation2_3::staticClass());
    ClassRegistry::add(Animation3::staticClass());
    ClassRegistry::add(Animation4::staticClass());
    ClassRegistry::add(Animation5::staticClass());
    ClassRegistry::add(Animation6::staticClass());
    ClassRegistry::add(Animation8::staticClass());
    ClassRegistry::add(Animation8_1::staticClass());
    ClassRegistry::add(Animation8_2::staticClass());
    ClassRegistry::add(Animation8_3::staticClass());
    ClassRegistry::add(Rotateto::staticClass());
    ClassRegistry::add(Moveto::staticClass());
    ClassRegistry::add(Falloncollision::staticClass());
    ClassRegistry::add(Fallbridge::staticClass());
    ClassRegistry::add(Grouprotater::staticClass());
    // A lift takes two of these classes: enabellift on the switch and Loopmove on the object it
    // wakes. The load check of enabellift reports a Liftbase that has no Loopmove.
    ClassRegistry::add(enabellift::staticClass());
    ClassRegistry::add(Loopmove::staticClass());
    // Active and Deactive are registered by name here; the repeating call in start() uses the
    // first of those names.
    ClassRegistry::add(flashobstacle::staticClass());
    ClassRegistry::add(BridgeAnimation::staticClass());
}

} // namespace hp
