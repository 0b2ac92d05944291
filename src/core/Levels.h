#pragma once
// The description lines of one level on the level selection screen.
#include <string>
#include <vector>

#include "runtime/Reflect.h"

namespace hp {

struct Levels {
    HP_RECORD(Levels)
    std::vector<std::string> levelInfoText = std::vector<std::string>(10);
};

} // namespace hp
