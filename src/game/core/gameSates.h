#pragma once
// The screen-flow state the front end entered last.
#include "platform/runtime/Reflect.h"

#include <array>

namespace hp {

enum class gameSates {
    menu = 0,
    upgrade = 1,
    leveselection = 2,
    ingame = 3,
    levelWin = 4,
    levelFail = 5,
    gameComplete = 6
};

template <> struct EnumNames<gameSates> {
    static constexpr std::array names{"menu",     "upgrade",   "leveselection", "ingame",
                                      "levelWin", "levelFail", "gameComplete"};
};

} // namespace hp
