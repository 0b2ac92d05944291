#include "video/VideoClasses.h"

#include "video/VideoPlayer.h"

namespace hp {

void registerVideoClasses() {
    ClassRegistry::add(VideoPlayer::staticClass());
}

} // namespace hp
