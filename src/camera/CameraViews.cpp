#include "camera/CameraViews.h"

namespace hp {

int currentCamCount() { return -1; }

} // namespace hp

namespace hp {

void callHud(std::string_view) {}

} // namespace hp
