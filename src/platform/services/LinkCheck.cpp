/*
 * Decides whether a link may be opened or downloaded from, answering with the reason for a
 * refusal, or with nothing when it passes. Both public checks run characterRefusal first, then
 * look at the scheme, then give what follows it to hostRefusal, so the first rule broken supplies
 * the reason. No state is kept between calls, and the reasons view string literals, so they stay
 * valid after the link is gone.
 */
#include "platform/services/LinkCheck.h"

#include <algorithm>
#include <cstddef>

namespace hp {
namespace {

constexpr std::size_t kMaxLength = 2000;

// '&', '?', '=', '#' and '%' stay allowed: query strings need them, and no shell ever sees the
// link. These have no place in the links we open and could start a command in careless hands.
constexpr std::string_view kShellCharacters = "`$;|<>\\\"'(){}[]^!*";

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != prefix[i]) {
            return false;
        }
    }
    return true;
}

bool isHostCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

// `rest` follows "scheme://": a host name, an optional :port, then the end or / ? #.
std::optional<std::string_view> hostRefusal(std::string_view rest) {
    // For "example.com:8080/a?b" the authority is "example.com:8080", the host "example.com" and
    // the port "8080". With no colon, substr(0, npos) makes the whole authority the host.
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    const std::size_t colon = authority.find(':');
    const std::string_view host = authority.substr(0, colon);
    if (host.empty()) {
        return "no host name";
    }
    if (host.front() == '.' || host.front() == '-' ||
        !std::all_of(host.begin(), host.end(), isHostCharacter)) {
        return "the host name is not letters, digits, dots and hyphens";
    }
    if (colon != std::string_view::npos) {
        const std::string_view port = authority.substr(colon + 1);
        if (port.empty() || port.size() > 5 ||
            !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            return "the port is not a number";
        }
    }
    return std::nullopt;
}

std::optional<std::string_view> characterRefusal(std::string_view link) {
    if (link.empty()) {
        return "empty";
    }
    if (link.size() > kMaxLength) {
        return "longer than 2000 characters";
    }
    for (const char c : link) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte >= 0x7f) {
            return "contains a space, a control character or a non-ASCII byte";
        }
        if (kShellCharacters.find(c) != std::string_view::npos) {
            return "contains a shell character";
        }
    }
    return std::nullopt;
}

bool isWeb(std::string_view link) {
    return startsWithNoCase(link, "https://") || startsWithNoCase(link, "http://");
}

} // namespace

std::optional<std::string_view> linkRefusal(std::string_view link) noexcept {
    if (const auto bad = characterRefusal(link)) {
        return bad;
    }
    constexpr std::string_view kMarket = "market://";
    if (startsWithNoCase(link, kMarket)) {
        // A market link skips the host rules: past the character check it only needs something
        // after the prefix.
        return link.size() == kMarket.size() ? std::optional<std::string_view>("nothing after market://")
                                             : std::nullopt;
    }
    if (!isWeb(link)) {
        return "not an http, https or market link";
    }
    return hostRefusal(link.substr(link.find("://") + 3));
}

std::optional<std::string_view> downloadAddressRefusal(std::string_view address) noexcept {
    if (const auto bad = characterRefusal(address)) {
        return bad;
    }
    if (!isWeb(address)) {
        return "not an http or https address";
    }
    return hostRefusal(address.substr(address.find("://") + 3));
}

} // namespace hp
