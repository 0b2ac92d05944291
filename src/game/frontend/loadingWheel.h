#pragma once
// A loading spinner: turns its object about its own depth axis, 300 degrees a second clockwise.
#include "platform/runtime/Engine.h"

namespace hp {

class loadingWheel : public Behaviour {
    HP_CLASS(loadingWheel)
public:
    void update() override;
};

} // namespace hp
