#pragma once
// Marks a notice volume and carries its text; touching it does nothing yet.
#include "platform/runtime/Engine.h"

#include <string>

namespace hp {

class NotificationHandler : public Behaviour {
    HP_CLASS(NotificationHandler)
  public:
    std::string notificationText;
};

} // namespace hp
