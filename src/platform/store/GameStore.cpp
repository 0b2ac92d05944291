/*
 * Hands out the installed store, or else one session-only fallback, built on the first call that
 * finds none and shared by later ones.
 */
#include "platform/store/GameStore.h"

#include <spdlog/spdlog.h>

namespace hp {

namespace {
Prefs* installed = nullptr;
} // namespace

void GameStore::install(Prefs* prefs) {
    installed = prefs;
}

Prefs& GameStore::store() {
    if (installed) return *installed;
    static Prefs session = [] {
        spdlog::default_logger_raw()->warn("no store installed: progress lives only until the game quits");
        return Prefs::inMemory();
    }();
    return session;
}

} // namespace hp
