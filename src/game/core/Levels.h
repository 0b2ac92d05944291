#pragma once
// The description lines of one level on the level selection screen.
#include "platform/runtime/Reflect.h"

#include <string>
#include <vector>

namespace hp {

struct Levels {
    HP_RECORD(Levels)
    std::vector<std::string> levelInfoText = std::vector<std::string>(10);
};

} // namespace hp
