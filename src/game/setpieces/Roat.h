#pragma once
// A marker some set-piece objects carry; it does nothing.
#include "platform/runtime/Component.h"
#include "platform/runtime/Reflect.h"

namespace hp {

class Roat : public Behaviour {
    HP_CLASS(Roat)
};

} // namespace hp
