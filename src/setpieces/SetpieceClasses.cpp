/*
 * Passes the class description of each set piece component included here to ClassRegistry. The
 * work is one flat list of calls with no conditions, each taking the result of a class's
 * staticClass(). A new component needs both its header above and a line in the list.
 */
#include "setpieces/SetpieceClasses.h"

#include "setpieces/Animation2.h"
#include "setpieces/Animation2_3.h"
#include "setpieces/Animation3.h"
#include "setpieces/Animation4.h"
#include "setpieces/Animation5.h"
#include "setpieces/Animation6.h"
#include "setpieces/Animation8.h"
#include "setpieces/Animation8_1.h"
#include "setpieces/Animation8_2.h"
#include "setpieces/Animation8_3.h"
#include "setpieces/AutoRotate.h"
#include "setpieces/AutoRotator.h"
#include "setpieces/BlinkingLight.h"
#include "setpieces/BridgeAnimation.h"
#include "setpieces/CharacterAnimSelector.h"
#include "setpieces/DestroyTimed.h"
#include "setpieces/FPSDisplay.h"
#include "setpieces/Fallbridge.h"
#include "setpieces/Falloncollision.h"
#include "setpieces/GearRotate.h"
#include "setpieces/GenerateRainbow.h"
#include "setpieces/Grouprotater.h"
#include "setpieces/Loopmove.h"
#include "setpieces/Moveto.h"
#include "setpieces/Roat.h"
#include "setpieces/RopeJarAnimScript.h"
#include "setpieces/Rotateto.h"
#include "setpieces/ShowFps.h"
#include "setpieces/StarRotation.h"
#include "setpieces/WaterSurface.h"
#include "setpieces/enabellift.h"
#include "setpieces/flashobstacle.h"

namespace hp {

void registerSetpieceClasses() {
    // AutoRotate and AutoRotator are separate classes despite the close names, so each needs its
    // own line.
    ClassRegistry::add(AutoRotate::staticClass());
    ClassRegistry::add(AutoRotator::staticClass());
    ClassRegistry::add(StarRotation::staticClass());
    ClassRegistry::add(GearRotate::staticClass());
    ClassRegistry::add(GenerateRainbow::staticClass());
    ClassRegistry::add(BlinkingLight::staticClass());
    // Not the same class as OceanSurface, which registerWaterClasses() adds.
    ClassRegistry::add(WaterSurface::staticClass());
    ClassRegistry::add(Roat::staticClass());
    ClassRegistry::add(RopeJarAnimScript::staticClass());
    ClassRegistry::add(DestroyTimed::staticClass());
    ClassRegistry::add(CharacterAnimSelector::staticClass());
    ClassRegistry::add(FPSDisplay::staticClass());
    ClassRegistry::add(ShowFps::staticClass());
    // Scripted set pieces and obstacles.
    ClassRegistry::add(Animation2::staticClass());
    ClassRegistry::add(Animation2_3::staticClass());
    ClassRegistry::add(Animation3::staticClass());
    ClassRegistry::add(Animation4::staticClass());
    ClassRegistry::add(Animation5::staticClass());
    ClassRegistry::add(Animation6::staticClass());
    // Animation8, Animation8_1 and Animation8_2 all wait for a front wheel, but each looks up and
    // switches its own objects, so one cannot stand in for another. Each also describes itself
    // under its own name.
    ClassRegistry::add(Animation8::staticClass());
    ClassRegistry::add(Animation8_1::staticClass());
    ClassRegistry::add(Animation8_2::staticClass());
    ClassRegistry::add(Animation8_3::staticClass());
    ClassRegistry::add(Rotateto::staticClass());
    ClassRegistry::add(Moveto::staticClass());
    ClassRegistry::add(Falloncollision::staticClass());
    ClassRegistry::add(Fallbridge::staticClass());
    ClassRegistry::add(Grouprotater::staticClass());
    // Spelled exactly as the class and its header are, lower case included; the same goes for
    // flashobstacle.
    ClassRegistry::add(enabellift::staticClass());
    ClassRegistry::add(Loopmove::staticClass());
    ClassRegistry::add(flashobstacle::staticClass());
    ClassRegistry::add(BridgeAnimation::staticClass());
}

} // namespace hp
