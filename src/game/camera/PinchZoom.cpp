/*
 * Registers the class name alone, with no fields or methods.
 */
#include "game/camera/PinchZoom.h"

namespace hp {

const ClassInfo& PinchZoom::staticClass() {
    static const ClassInfo info = ClassBuilder<PinchZoom>("PinchZoom");
    return info;
}

} // namespace hp
