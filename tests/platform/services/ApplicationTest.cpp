/*
 * Checks how links, the keep-awake wish and shared text leave the program. Links are either
 * recorded in headless mode or handed to an xdg-open program found through PATH, which the tests
 * replace with a script or an empty folder. Log output is captured beside each call, because
 * refusals and failures must show up there as single lines.
 */
#include "platform/services/Application.h"

#include "LogCapture.h"
#include "TempDir.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <sys/stat.h>
#include <thread>

namespace hp {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::SizeIs;

// Points PATH at one folder for the life of the object.
class PathOverride {
  public:
    // The old value is copied before setenv runs, since the pointer from getenv may not survive
    // the change.
    explicit PathOverride(const fs::path& dir) {
        if (const char* old = std::getenv("PATH")) {
            old_ = old;
        }
        setenv("PATH", dir.c_str(), 1);
    }
    // An empty optional means PATH was not set at all, so it is removed again rather than set to
    // an empty text.
    ~PathOverride() { old_ ? setenv("PATH", old_->c_str(), 1) : unsetenv("PATH"); }
    // A copy would restore PATH a second time, possibly after another override had taken effect.
    PathOverride(const PathOverride&) = delete;
    PathOverride& operator=(const PathOverride&) = delete;

  private:
    std::optional<std::string> old_;
};

// Waits up to 500 times 10 ms, about 5 s. If the file never appears, the stream fails to open and
// the result is empty, so the caller's comparison fails instead of hanging.
std::string waitForFile(const fs::path& file) {
    // The opener runs on its own and moves its whole output into place at once.
    for (int i = 0; i < 500 && !fs::exists(file); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Application, HeadlessRecordsAcceptedLinksAndLogsEachRefusalOnce) {
    Application app;
    // In headless mode accepted links are only recorded, so no program is started.
    app.setHeadless(true);
    test::LogCapture log;
    EXPECT_TRUE(app.openURL("https://social.example.com/page?a=1&b=2"));
    EXPECT_TRUE(app.openURL("market://details?id=com.harborpilot.game"));
    EXPECT_FALSE(app.openURL("file:///etc/passwd"));
    EXPECT_FALSE(app.openURL("https://example.com/\n$(reboot)"));

    EXPECT_THAT(app.openedLinks(), ElementsAre("https://social.example.com/page?a=1&b=2",
                                               "market://details?id=com.harborpilot.game"));
    const auto lines = log.lines();
    ASSERT_THAT(lines, SizeIs(2)) << log.text();
    EXPECT_THAT(lines[0],
                HasSubstr("openURL: refused \"file:///etc/passwd\": not an http, https or market link"));
    // The line break in the link is logged as \x0a, which keeps the refusal on one line.
    EXPECT_THAT(lines[1], HasSubstr("refused \"https://example.com/\\x0a$(reboot)\""));
}

TEST(Application, TheOpenerGetsTheLinkAsOneArgumentWithoutAShell) {
    test::TempDir dir;
    const fs::path out = dir.path() / "args";
    // The script writes to a .tmp file and renames it, so the waiting test cannot read half an
    // output. It calls mv by its full path because PATH holds only this folder while it runs.
    const fs::path opener = dir.path() / "xdg-open";
    // One line per argument, so a link split by a shell would show as several lines.
    std::ofstream(opener) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > " << out.string()
                          << ".tmp\n/bin/mv " << out.string() << ".tmp " << out.string() << "\n";
    fs::permissions(opener, fs::perms::owner_all);

    Application app;
    test::LogCapture log;
    {
        // The override is needed only while the opener is started, since the new process takes its
        // own copy of the environment. The & in the link would end a command in a shell, so
        // receiving it whole shows that none was involved.
        PathOverride path(dir.path());
        ASSERT_TRUE(app.openURL("https://store.example.com/details?id=com.harborpilot.game&hl=en#top"));
    }
    EXPECT_EQ(waitForFile(out), "https://store.example.com/details?id=com.harborpilot.game&hl=en#top\n");
    EXPECT_TRUE(app.openedLinks().empty());
    EXPECT_EQ(log.text(), "");
}

TEST(Application, AMissingOpenerIsOneLogLine) {
    test::TempDir empty;
    Application app;
    test::LogCapture log;
    // PATH leads to an empty folder, so the search for the opener fails with the system's "No such
    // file" error.
    PathOverride path(empty.path());
    EXPECT_FALSE(app.openURL("https://example.com/"));
    EXPECT_THAT(log.lines(),
                ElementsAre(HasSubstr("openURL: cannot start xdg-open: No such file or directory")));
}

TEST(Application, HooksReceiveKeepAwakeAndSharedText) {
    Application app;
    app.setKeepScreenAwake(true);
    std::vector<bool> applied;
    // Connecting the hook calls it at once with the wish already set, here true. The change below
    // adds false.
    app.setKeepAwakeHook([&](bool awake) { applied.push_back(awake); });
    app.setKeepScreenAwake(false);
    // A hook connected late still learns the current wish.
    EXPECT_THAT(applied, ElementsAre(true, false));
    EXPECT_FALSE(app.keepScreenAwake());

    test::LogCapture log;
    // Without a clipboard hook the text still reaches the log and nothing fails.
    app.shareText("before the hook");
    std::string clipboard;
    app.setClipboardHook([&](std::string_view text) { clipboard = text; });
    app.shareText("Harbor Pilot https://store.example.com/details?id=com.harborpilot.game");
    EXPECT_EQ(clipboard, "Harbor Pilot https://store.example.com/details?id=com.harborpilot.game");
    EXPECT_THAT(log.lines(),
                ElementsAre("share: before the hook",
                            "share: Harbor Pilot https://store.example.com/details?id=com.harborpilot.game"));
}

} // namespace
} // namespace hp
