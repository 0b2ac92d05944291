/*
 * Keeps a store pointer of its own, separate from GameStore's, and falls back to a single
 * in-memory store built at first need.
 */
#include "store/PlayerPrefs.h"

#include <spdlog/spdlog.h>

namespace hp {

namespace {
Prefs* installed = nullptr;
} // namespace

void PlayerPrefs::install(Prefs* prefs) {
    installed = prefs;
}

Prefs& PlayerPrefs::store() {
    if (installed) return *installed;
    static Prefs session = [] {
        spdlog::default_logger_raw()->warn("no store installed: progress lives only until the game quits");
        return Prefs::inMemory();
    }();
    return session;
}

} // namespace hp
