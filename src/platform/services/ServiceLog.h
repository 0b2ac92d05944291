#pragma once
// Where this module's lines go: the game's logger once the runtime has made it, else spdlog's
// default (which the tests capture). Internal to services/.
#include <spdlog/spdlog.h>

namespace hp::services {

inline spdlog::logger& log() {
    if (const auto named = spdlog::get("harbor-pilot")) {
        return *named;
    }
    return *spdlog::default_logger_raw();
}

} // namespace hp::services
