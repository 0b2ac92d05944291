/*
 * Silences spdlog's registered loggers as well as the program's own one.
 */
#include "FuzzInput.h"

#include <spdlog/spdlog.h>

#include "platform/runtime/Log.h"

namespace hp::fuzz {

void quietLog() {
    spdlog::set_level(spdlog::level::off);
    log().set_level(spdlog::level::off);
}

} // namespace hp::fuzz
