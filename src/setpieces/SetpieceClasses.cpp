#include "setpieces/SetpieceClasses.h"

#include "setpieces/AutoRotate.h"
#include "setpieces/AutoRotator.h"
#include "setpieces/BlinkingLight.h"
#include "setpieces/CharacterAnimSelector.h"
#include "setpieces/DestroyTimed.h"
#include "setpieces/FPSDisplay.h"
#include "setpieces/GearRotate.h"
#include "setpieces/Roat.h"
#include "setpieces/RopeJarAnimScript.h"
#include "setpieces/ShowFps.h"
#include "setpieces/StarRotation.h"
#include "setpieces/WaterSurface.h"

namespace hp {

void registerSetpieceClasses() {
    ClassRegistry::add(AutoRotate::staticClass());
    ClassRegistry::add(AutoRotator::staticClass());
    ClassRegistry::add(StarRotation::staticClass());
    ClassRegistry::add(GearRotate::staticClass());
    ClassRegistry::add(BlinkingLight::staticClass());
    ClassRegistry::add(WaterSurface::staticClass());
    ClassRegistry::add(Roat::staticClass());
    ClassRegistry::add(RopeJarAnimScript::staticClass());
    ClassRegistry::add(DestroyTimed::staticClass());
    ClassRegistry::add(CharacterAnimSelector::staticClass());
    ClassRegistry::add(FPSDisplay::staticClass());
    ClassRegistry::add(ShowFps::staticClass());
}

} // namespace hp
