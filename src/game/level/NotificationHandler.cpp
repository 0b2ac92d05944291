/*
 * Publishes the notice volume to the reflection system, with its text registered as a field by
 * name.
 */
#include "game/level/NotificationHandler.h"

namespace hp {

const ClassInfo& NotificationHandler::staticClass() {
    static const ClassInfo info = ClassBuilder<NotificationHandler>("NotificationHandler")
                                      .field("notificationText", &NotificationHandler::notificationText);
    return info;
}

} // namespace hp
