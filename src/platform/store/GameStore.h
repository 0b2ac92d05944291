#pragma once
// The store the game's behaviours read and write. The program (or a test world) installs the
// store it opened; behaviours never open one themselves.
#include "platform/store/Prefs.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace hp {

class GameStore {
  public:
    /// Makes `prefs` the game's store (nullptr removes it). The caller keeps it alive.
    static void install(Prefs* prefs);
    /// The installed store; without one, a session-only store (logged once).
    static Prefs& store();

    static std::int32_t getInt(std::string_view key) { return store().getInt(key); }
    static std::int32_t getInt(std::string_view key, std::int32_t fallback) {
        return store().getInt(key, fallback);
    }
    static void setInt(std::string_view key, std::int32_t value) { store().setInt(key, value); }
    static bool hasKey(std::string_view key) { return store().hasKey(key); }
    static void deleteKey(std::string_view key) { store().deleteKey(key); }
    static void deleteAll() { store().deleteAll(); }
    /// One change that holds together (see Prefs::transact).
    static bool transact(const std::function<bool(Prefs::Change&)>& edit) { return store().transact(edit); }
};

} // namespace hp
