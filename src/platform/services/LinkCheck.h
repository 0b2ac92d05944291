#pragma once
// Which links the game may hand to the system opener. The opener is a script that passes the
// link on to other programs, so anything it could misread is refused here, before it leaves us.
#include <optional>
#include <string_view>

namespace hp {

/// Why `link` must not be opened, or nothing when it may: http:// or https:// with a host name,
/// or the store's market:// app link, in printable ASCII without spaces or shell characters.
std::optional<std::string_view> linkRefusal(std::string_view link) noexcept;

/// Like linkRefusal, but for addresses the game downloads from: http:// and https:// only.
std::optional<std::string_view> downloadAddressRefusal(std::string_view address) noexcept;

} // namespace hp
