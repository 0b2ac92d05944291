// Keys, tokens and unit identifiers come from the game's settings and never reach a log whole.
#include "LogCapture.h"
#include "TempDir.h"
#include "platform/adnet/SettingMask.h"
#include "platform/services/GameConfig.h"

#include <fstream>
#include <gtest/gtest.h>

namespace hp {
namespace {

// Checks how ad settings are masked for display, read from the shipped file and reported when they
// are unusable, so that a secret value stays out of the log. The masking is tested on its own; the
// loading tests run GameConfig::load under a log capture and look at both the config and the text
// logged.
TEST(SettingMask, ShowsWhetherAndHowLongNeverTheWhole) {
    // Only the length is shown for the placeholder, although it has 14 characters. The long values
    // add their last four: 86 + 4 characters give 90, ending in "tail".
    const struct {
        std::string value;
        std::string masked;
    } cases[] = {
        {"", "unset"},
        {"YOUR_APP_TOKEN", "set (14 characters)"},
        {"0f1e2d3c4b5a6978", "set (16 characters, ending \u20266978)"},
        {std::string(86, 'x') + "tail", "set (90 characters, ending \u2026tail)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(maskSetting(c.value), c.masked) << c.value;
}

TEST(AdSettings, TheShippedFileSetsTheInterstitialAndBannerUnitsAndLeavesTheOthersAsPlaceholders) {
    test::LogCapture log;
    const GameConfig c = GameConfig::load(std::filesystem::path(HARBOR_ASSET_DIR) / GameConfig::kPath);
    // An empty log means that the shipped file loads without a single complaint.
    EXPECT_EQ(log.text(), "");
    // Comparing lengths means that a failure prints two numbers and not the key.
    EXPECT_EQ(c.mediationSdkKey.size(), 86u);
    EXPECT_EQ(c.interstitialAdUnitId.size(), 16u);
    EXPECT_EQ(c.bannerAdUnitId.size(), 16u);
    EXPECT_EQ(c.rewardedAdUnitId, "YOUR_AD_UNIT_ID");
    EXPECT_EQ(c.attributionEnvironment, "sandbox");
}

TEST(AdSettings, ABadValueIsNamedButNeverEchoed) {
    const struct {
        const char* name;
        std::string json;
        std::string secret; // must not appear in the log
        std::string line;   // must appear
    } cases[] = {
        {"key with a space",
         R"({"productName":"P","packageId":"a.b","ads":{"mediationSdkKey":"sekrit key 42"}})", "sekrit",
         "(file): ads.mediationSdkKey: is not printable text without spaces; left unset"},
        {"token of the wrong type",
         R"({"productName":"P","packageId":"a.b","ads":{"attributionAppToken":12345}})", "12345",
         "(file): ads.attributionAppToken: expected text, found number; left unset"},
        {"unknown environment",
         R"({"productName":"P","packageId":"a.b","ads":{"attributionEnvironment":"live"}})", "\"live\"",
         "(file): ads.attributionEnvironment: is neither \"sandbox\" nor \"production\"; using \"sandbox\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const auto file = dir.path() / "game.json";
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before load reads it.
        std::ofstream(file) << c.json;
        test::LogCapture log;
        const GameConfig config = GameConfig::load(file);
        EXPECT_NE(log.text().find(c.line), std::string::npos) << log.text();
        // The quotes belong to the third secret: the rejected value must not be quoted back,
        // though the allowed ones are.
        EXPECT_EQ(log.text().find(c.secret), std::string::npos) << log.text();
        // True of all three cases, as the key is either rejected or absent; the environment
        // likewise falls back to sandbox.
        EXPECT_EQ(config.mediationSdkKey, "");
        EXPECT_EQ(config.attributionEnvironment, "sandbox");
    }
}

} // namespace
} // namespace hp
