/*
 * Hands VideoPlayer's class description to the registry on request.
 */
#include "platform/video/VideoClasses.h"

#include "platform/video/VideoPlayer.h"

namespace hp {

void registerVideoClasses() {
    ClassRegistry::add(VideoPlayer::staticClass());
}

} // namespace hp
