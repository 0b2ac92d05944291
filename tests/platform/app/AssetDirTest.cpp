/*
 * Checks where the program looks for its assets: first an override, then a share folder next to
 * the executable's own folder, then a configured directory. The fixture builds small trees in the
 * system's temporary folder, and the search has to return the right one of them or an empty path.
 * The other tests check the candidate list, which needs no files, and the search settings read
 * from the running process.
 */
#include "platform/app/AssetDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace hp {
namespace {

namespace fs = std::filesystem;

// Three candidate trees, each with or without a build list, and where the search lands.
class AssetDirTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test's name is part of the path, so tests of this fixture running at the same time
        // do not delete each other's trees.
        root_ =
            fs::temp_directory_path() /
            ("hp-assetdir-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what a run that died before TearDown left behind; remove_all accepts a path that
        // does not exist.
        fs::remove_all(root_);
        fs::create_directories(root_ / "prefix" / "bin");
    }
    void TearDown() override { fs::remove_all(root_); }
    // Makes dir pass for an asset folder by giving it a scenes/build.json, and returns it so that
    // a tree is built and named in one expression.
    fs::path assets(const fs::path& dir) {
        fs::create_directories(dir / "scenes");
        std::ofstream(dir / "scenes" / "build.json") << "{}";
        return dir;
    }
    fs::path root_;
};

TEST_F(AssetDirTest, OverrideThenBesideTheExecutableThenConfigured) {
    const fs::path installed = assets(root_ / "prefix" / "share" / "harbor-pilot");
    const fs::path configured = assets(root_ / "configured");
    const fs::path exe = root_ / "prefix" / "bin";
    struct Case {
        const char* what;
        AssetSearch search;
        fs::path expected;
    };
    const Case cases[] = {
        {"the override wins, even where it holds nothing", {"/nowhere", exe, configured}, "/nowhere"},
        {"beside the executable before the configured dir", {"", exe, configured}, installed},
        {"the configured dir when the executable has none",
         {"", root_ / "elsewhere" / "bin", configured},
         configured},
        {"nothing anywhere", {"", root_ / "elsewhere" / "bin", root_ / "missing"}, fs::path()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(findAssetDir(c.search), c.expected) << c.what;
}

TEST_F(AssetDirTest, CandidatesAreListedInSearchOrder) {
    // The middle entry is derived from the executable's folder: /opt/hp/bin goes up to /opt/hp,
    // then down to share/harbor-pilot.
    const auto list = assetCandidates({"/env", "/opt/hp/bin", "/usr/share/harbor-pilot"});
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0], "/env");
    EXPECT_EQ(list[1], "/opt/hp/share/harbor-pilot");
    EXPECT_EQ(list[2], "/usr/share/harbor-pilot");
}

TEST(ProcessAssetSearch, ReadsTheEnvironmentAndKnowsItsOwnFolder) {
    ::setenv("HARBOR_ASSETS", "/somewhere/assets", 1);
    const AssetSearch s = processAssetSearch();
    ::unsetenv("HARBOR_ASSETS");
    EXPECT_EQ(s.environment, "/somewhere/assets");
    // The executable field is the folder and not the program, so the test binary's own name must
    // exist inside it.
    EXPECT_TRUE(fs::exists(s.executable / "hp_app_tests")) << s.executable;
}

} // namespace
} // namespace hp
