#pragma once
// A loading spinner: turns its object about its own depth axis, 200 degrees a second clockwise.
#include "platform/runtime/Engine.h"

namespace hp {

class LoadingRotate : public Behaviour {
    HP_CLASS(LoadingRotate)
public:
    void update() override;
};

} // namespace hp
