/*
 * Pins down which addresses linkRefusal() and downloadAddressRefusal() let through. Both return a
 * reason when they refuse and nothing when they accept, so a true optional means "no".
 */
#include "platform/services/LinkCheck.h"

#include <gtest/gtest.h>
#include <string>

namespace hp {
namespace {

TEST(LinkCheck, OpensOnlyWebAndStoreLinksWithoutShellTricks) {
    // The link is a std::string so that one case can hold a NUL byte: its length of 22 is the 20
    // characters up to the slash, the NUL and the x. Query characters such as ? & = and # must
    // pass, while $ ; | and quotes must not. The last case is refused for its length of 2020
    // characters alone.
    const struct {
        std::string link;
        bool opens;
    } cases[] = {
        {"https://social.example.com/harborpilotgame", true},
        {"http://example.com", true},
        {"HTTPS://Example.COM:8443/a/b?x=1&y=2#top", true},
        {"https://video.example.com/channel/x?sub_confirmation=1", true},
        {"https://example.com/%20encoded", true},
        {"market://details?id=com.harborpilot.game", true},
        {"", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"data:text/html,hi", false},
        {"ftp://example.com/x", false},
        {"example.com", false},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"https://-rf/", false},
        {"https://user@example.com/", false},
        {"https://example.com:/", false},
        {"https://example.com:80x/", false},
        {"market://", false},
        {"https://example.com/a b", false},
        {"https://example.com/\tx", false},
        {"https://example.com/\nx", false},
        {std::string("https://example.com/\0x", 22), false},
        {"https://example.com/h\xc3\xa4", false},
        {"https://example.com/$(reboot)", false},
        {"https://example.com/`id`", false},
        {"https://example.com/;ls", false},
        {"https://example.com/|ls", false},
        {"https://example.com/>out", false},
        {"https://example.com/'x'", false},
        {"https://example.com/\"x\"", false},
        {"https://example.com/\\x", false},
        {"https://example.com/" + std::string(2000, 'a'), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        const auto why = linkRefusal(c.link);
        EXPECT_EQ(!why.has_value(), c.opens) << why.value_or("");
    }
}

TEST(LinkCheck, DownloadsComeFromWebAddressesOnly) {
    EXPECT_FALSE(downloadAddressRefusal("https://cdn.example.com/pack"));
    EXPECT_TRUE(downloadAddressRefusal("market://details?id=com.x.y"));
    EXPECT_TRUE(downloadAddressRefusal("file:///tmp/pack"));
}

} // namespace
} // namespace hp
