#pragma once
// Writes the build's version ("v1.0.0", the same string --version prints) into its text.
#include "platform/runtime/Engine.h"

namespace hp {

class VersionLabel : public Behaviour {
    HP_CLASS(VersionLabel)
  public:
    static const char* version();
    void awake() override;
};

} // namespace hp
