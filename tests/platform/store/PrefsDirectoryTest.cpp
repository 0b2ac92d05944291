/*
 * Checks where Prefs keeps its data for different values of XDG_DATA_HOME and HOME. The
 * environment belongs to the whole process, so EnvOverride puts the earlier values back after each
 * case.
 */
#include "platform/store/Prefs.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <pwd.h>
#include <string>
#include <unistd.h>

namespace hp {
namespace {

// Sets or clears an environment variable for one scope.
class EnvOverride {
  public:
    EnvOverride(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            // Copies the text, because the pointer from getenv() may not survive the setenv() that
            // follows.
            old_ = old;
        }
        set(value);
    }
    // A variable that was not set before is removed again, not left empty.
    ~EnvOverride() { set(old_); }
    EnvOverride(const EnvOverride&) = delete;
    EnvOverride& operator=(const EnvOverride&) = delete;

  private:
    void set(const std::optional<std::string>& value) {
        if (value) {
            setenv(name_, value->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    // Kept as a bare pointer, so the name must outlive the object; string literals do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(PrefsDirectory, FollowsXdgDataHomeThenHome) {
    const std::string accountHome = getpwuid(getuid())->pw_dir;
    // An empty or relative XDG_DATA_HOME counts as unset. An unset or empty HOME falls back to the
    // account's home directory from the user database.
    const struct {
        std::optional<std::string> xdg, home;
        std::string expected;
    } cases[] = {
        {"/srv/data", "/home/pat", "/srv/data/harbor-pilot"},
        {"/srv/data/", "/home/pat", "/srv/data/harbor-pilot"},
        {"", "/home/pat", "/home/pat/.local/share/harbor-pilot"},
        {std::nullopt, "/home/pat", "/home/pat/.local/share/harbor-pilot"},
        {"relative/data", "/home/pat", "/home/pat/.local/share/harbor-pilot"},
        {std::nullopt, std::nullopt, accountHome + "/.local/share/harbor-pilot"},
        {std::nullopt, "", accountHome + "/.local/share/harbor-pilot"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("XDG_DATA_HOME=" + c.xdg.value_or("(unset)") + " HOME=" + c.home.value_or("(unset)"));
        EnvOverride xdg("XDG_DATA_HOME", c.xdg);
        EnvOverride home("HOME", c.home);
        EXPECT_EQ(Prefs::defaultDirectory().lexically_normal(), std::filesystem::path(c.expected));
    }
}

} // namespace
} // namespace hp
