#include "platform/adnet/SettingMask.h"

namespace hp {

std::string maskSetting(std::string_view value) {
    if (value.empty()) return "unset";
    const std::string n = std::to_string(value.size());
    // Four characters of a long value tell two settings apart without giving either away.
    if (value.size() < 16) return "set (" + n + " characters)";
    return "set (" + n + " characters, ending \u2026" + std::string(value.substr(value.size() - 4)) + ")";
}

} // namespace hp
