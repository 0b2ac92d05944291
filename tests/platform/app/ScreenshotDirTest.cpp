/*
 * Checks where screenshots are put and what they are called. Each test builds a throwaway home
 * folder and a small map of environment variables, and the directory lookup is given a function
 * that reads this map instead of the real environment. A pictures folder named in the desktop's
 * user-dirs file comes first if it is usable, then a data folder. File names are checked
 * separately, with a fixed time.
 */
#include "platform/app/ScreenshotDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace hp {
namespace {

namespace fs = std::filesystem;

class ScreenshotDirTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The running test's name is part of the path, so tests of this fixture do not share a
        // folder. Whatever an earlier run left there is removed before the folder is made.
        home_ =
            fs::temp_directory_path() /
            ("hp-shotdir-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(home_);
        fs::create_directories(home_ / ".config");
        env_["HOME"] = home_.string();
    }
    void TearDown() override { fs::remove_all(home_); }
    // Opening the stream truncates the file, so each call replaces the entry of the call before.
    void userDirs(const std::string& line) {
        std::ofstream(home_ / ".config" / "user-dirs.dirs") << "# made by a desktop\n" << line << "\n";
    }
    fs::path dir() const {
        // Returns null for a variable that is not in the map, as getenv does. The returned pointer
        // belongs to the string in env_ and is valid while that entry is unchanged.
        return screenshotDirectory([this](const char* name) -> const char* {
            auto it = env_.find(name);
            return it == env_.end() ? nullptr : it->second.c_str();
        });
    }
    fs::path home_;
    std::map<std::string, std::string> env_;
};

TEST_F(ScreenshotDirTest, PicturesFolderWhenTheDesktopHasOne) {
    fs::create_directories(home_ / "Bilder");
    userDirs("XDG_PICTURES_DIR=\"$HOME/Bilder\"");
    EXPECT_EQ(dir(), home_ / "Bilder");
}

TEST_F(ScreenshotDirTest, DataFolderOtherwise) {
    struct Case {
        const char* what;
        std::string line;
        std::string dataHome;
        fs::path expected;
    };
    const Case cases[] = {
        {"no user-dirs entry", "", "", home_ / ".local/share/harbor-pilot/screenshots"},
        {"a pictures folder that does not exist", "XDG_PICTURES_DIR=\"$HOME/Missing\"", "",
         home_ / ".local/share/harbor-pilot/screenshots"},
        {"pictures set to home itself", "XDG_PICTURES_DIR=\"$HOME/\"", "",
         home_ / ".local/share/harbor-pilot/screenshots"},
        {"XDG_DATA_HOME moves it", "", "/data/me", fs::path("/data/me/harbor-pilot/screenshots")},
        {"a relative XDG_DATA_HOME is ignored", "", "rel", home_ / ".local/share/harbor-pilot/screenshots"},
    };
    // The cases share one home folder, so the variable is erased when a case has none. Otherwise
    // '/data/me' would carry over into the next case.
    for (const Case& c : cases) {
        userDirs(c.line);
        if (c.dataHome.empty())
            env_.erase("XDG_DATA_HOME");
        else
            env_["XDG_DATA_HOME"] = c.dataHome;
        EXPECT_EQ(dir(), c.expected) << c.what;
    }
}

TEST_F(ScreenshotDirTest, NamesCarryTheTimeAndNeverOverwrite) {
    std::tm tm{};
    tm.tm_year = 2026 - 1900;
    // Months count from 0 in std::tm, so 11 is December, and years count from 1900.
    tm.tm_mon = 11;
    tm.tm_mday = 24;
    tm.tm_hour = 21;
    tm.tm_min = 5;
    tm.tm_sec = 9;
    const std::time_t when = std::mktime(&tm);
    const fs::path first = screenshotPath(home_, when);
    EXPECT_EQ(first.filename(), "harbor-pilot-20261224-210509.png");
    // With the first name now taken on disk, the same second has to give a name ending in '-2'.
    std::ofstream(first) << "x";
    EXPECT_EQ(screenshotPath(home_, when).filename(), "harbor-pilot-20261224-210509-2.png");
}

} // namespace
} // namespace hp
