/*
 * Numbers the sounds and gives each a text name for reflection. The numbering is shared with the
 * row table in SoundManager.cpp, so a new identifier belongs at the same position in the enum, the
 * names and that table.
 */
#pragma once
// Identifiers of the game's sounds, played through SoundManager::PlayOneShot.
#include <array>

#include "platform/runtime/Reflect.h"

namespace hp {

// Counts up from 0 without gaps, from BG at 0 to BEEPSOUND at 24; an explicit value that broke the
// run would shift the table lookup.
enum class Sounds {
    BG,
    BUTTON,
    BUY,
    NEC,
    POPUP,
    DASH,
    HORN,
    LCSOUND,
    LFSOUND,
    TRANSITION,
    WHEELROTATE,
    CLAP,
    CHUNG,
    INGAMEBG,
    INGAMEPOPUP,
    BOYSCREAM,
    GIRLSCREAM,
    BOXFALL,
    Notification,
    BUGAL,
    FIREWORK,
    GEARSHIFT,
    COLLECTIBLE,
    SEASOUNDEFFECT,
    BEEPSOUND,
};

template <>
struct EnumNames<Sounds> {
    // Entry n names value n, so "POPUP" stands at index 4.
    static constexpr std::array names{"BG",          "BUTTON",       "BUY",         "NEC",       "POPUP",
                                      "DASH",        "HORN",         "LCSOUND",     "LFSOUND",   "TRANSITION",
                                      "WHEELROTATE", "CLAP",         "CHUNG",       "INGAMEBG",  "INGAMEPOPUP",
                                      "BOYSCREAM",   "GIRLSCREAM",   "BOXFALL",     "Notification", "BUGAL",
                                      "FIREWORK",    "GEARSHIFT",    "COLLECTIBLE", "SEASOUNDEFFECT", "BEEPSOUND"};
};

} // namespace hp
