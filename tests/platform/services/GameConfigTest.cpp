/*
 * Checks how GameConfig::load() turns a JSON file into settings: the shipped file must load
 * without a log line, and bad files must still give a usable config. A faulty field costs only
 * itself, is reported in one line naming file and field, and falls back to a built-in value or
 * stays empty. The link checks from LinkCheck decide which addresses survive, so a change to their
 * rules or wording can show up here too.
 */
#include "platform/services/GameConfig.h"

#include "LogCapture.h"
#include "TempDir.h"
#include "platform/services/LinkCheck.h"

#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>

namespace hp {
namespace {

using ::testing::HasSubstr;
using ::testing::SizeIs;

// HARBOR_ASSET_DIR comes from the build and points at the real assets, so editing the shipped file
// can fail this test.
TEST(GameConfig, TheShippedFileLoadsCleanlyAndEveryLinkOpens) {
    test::LogCapture log;
    const GameConfig config = GameConfig::load(std::filesystem::path(HARBOR_ASSET_DIR) / GameConfig::kPath);
    EXPECT_EQ(log.text(), "");
    EXPECT_EQ(config.productName, "Harbor Pilot");
    EXPECT_EQ(config.packageId, "com.harborpilot.game");
    EXPECT_EQ(config.storeAppLink(), "market://details?id=com.harborpilot.game");
    for (const std::string& link :
         {config.storeWebLink(), config.storeAppLink(), config.videoChannelLink, config.socialPageLink,
          config.crossPromoLink, config.downloadNowLink, config.otherGameLinks[0], config.otherGameLinks[1],
          config.otherGameLinks[2]}) {
        // linkRefusal() returns a reason or nothing. It also refuses an empty link, so this loop
        // proves that each of these settings is filled in, not merely well formed.
        EXPECT_FALSE(linkRefusal(link)) << link;
    }
    EXPECT_FALSE(downloadAddressRefusal(config.watercraftPackageUrl));
}

// The expected fragments start at the file name because the temporary folder differs from run to
// run. In the last case the misspelt videoChanel is reported before socialPage although it comes
// later in the JSON, and the valid storeWebPrefix gives no line.
TEST(GameConfig, BadFilesAreReportedFieldByFieldAndFallBackToDefaults) {
    const struct {
        const char* name;
        std::optional<std::string> text; // nothing: no file at all
        std::vector<std::string> lines;  // one expected fragment per logged line, in order
    } cases[] = {
        {"missing file",
         std::nullopt,
         {"game.json: (file): -: cannot read: No such file or directory; using the built-in"}},
        {"not JSON",
         "{ \"productName\": \"Harbor Pilot\",\n  packageId }",
         {"game.json: (file): -: not valid JSON: parse error at line 2, column"}},
        {"a number too large for a double", "{\"productName\": 1e400}",
         {"game.json: (file): -: not valid JSON: number overflow parsing '1e400'; using the built-in settings"}},
        {"not an object", "[\"Harbor Pilot\"]",
         {"game.json: (file): -: expected an object at the top, found array"}},
        {"required names missing",
         "{\"links\": {}}",
         {"game.json: (file): productName: missing; using \"Harbor Pilot\"",
          "game.json: (file): packageId: missing; using \"com.harborpilot.game\""}},
        // In the file's order of settings, each group's unknown keys first.
        {"every kind of bad field at once",
         R"json({"productName": 7, "packageId": "com..game",
             "links": {"socialPage": "file:///etc/passwd", "videoChanel": "https://video.example.com/x",
                       "storeWebPrefix": "https://store.example.com/details?id="},
             "promotion": "none",
             "content": {"watercraftPackageUrl": "market://details?id=x"}})json",
         {"game.json: (file): productName: expected text, found number; using \"Harbor Pilot\"",
          "game.json: (file): packageId: is not a dotted name",
          "game.json: (file): links.videoChanel: unknown key",
          "game.json: (file): links.socialPage: is not a link the game may open: not an http, https or market "
          "link; left unset",
          "game.json: (file): promotion: expected an object, found string; its settings are left unset",
          "game.json: (file): content.watercraftPackageUrl: is not an address the game may download from"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const auto file = dir.path() / "game.json";
        if (c.text) {
            // With no text the file is never created, which is the missing file case.
            std::ofstream(file) << *c.text;
        }
        test::LogCapture log;
        const GameConfig config = GameConfig::load(file);

        const auto lines = log.lines();
        // Must stop the test on a mismatch, since the loop below indexes c.lines by the number of
        // logged lines.
        ASSERT_THAT(lines, SizeIs(c.lines.size())) << log.text();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_THAT(lines[i], HasSubstr(file.string() + ": "));
            EXPECT_THAT(lines[i], HasSubstr(c.lines[i]));
        }
        // These hold for all cases: the two required names fall back to built-in values, while
        // optional addresses have no default and end up empty.
        EXPECT_EQ(config.productName, "Harbor Pilot");
        EXPECT_EQ(config.packageId, "com.harborpilot.game");
        EXPECT_EQ(config.socialPageLink, "");
        EXPECT_EQ(config.watercraftPackageUrl, "");
    }
}

TEST(GameConfig, GoodFieldsBesideBadOnesAreKept) {
    test::TempDir dir;
    const auto file = dir.path() / "game.json";
    std::ofstream(file) << R"({"productName": "", "packageId": "org.example.boats",
        "links": {"storeWebPrefix": "https://store.example.com/details?id=", "socialPage": "file:///x"},
        "promotion": {"rateme_id": "0", "downloadOtherGameImage2_Link": "https://store.example.com/b"}})";
    test::LogCapture log;
    const GameConfig config = GameConfig::load(file);
    EXPECT_THAT(log.lines(), SizeIs(2)) << log.text();
    EXPECT_EQ(config.productName, "Harbor Pilot");
    EXPECT_EQ(config.storeWebLink(), "https://store.example.com/details?id=org.example.boats");
    EXPECT_EQ(config.storeAppLink(), "");
    EXPECT_EQ(config.ratemeId, "0");
    // The keys in the file count from 1 and the array from 0, so the key with Image2 lands at
    // index 1.
    EXPECT_EQ(config.otherGameLinks[1], "https://store.example.com/b");
    EXPECT_EQ(config.otherGameLinks[0], "");
}

} // namespace
} // namespace hp
