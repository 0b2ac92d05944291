/*
 * Registers a class with no fields, methods or load check.
 */
#include "game/setpieces/Roat.h"

namespace hp {

const ClassInfo& Roat::staticClass() {
    static const ClassInfo info = ClassBuilder<Roat>("Roat");
    return info;
}

} // namespace hp
