#pragma once
// Keys, tokens and unit identifiers never reach a log whole: this is the form that may.
#include <string>
#include <string_view>

namespace hp {

/// "unset"; "set (N characters)" for short values; else "set (N characters, ending …wxyz)".
std::string maskSetting(std::string_view value);

} // namespace hp
