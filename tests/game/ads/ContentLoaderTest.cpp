// The content loader: a package is fetched once through the download cache, checked, and its
// object named after the scene placed at the spawn point; anything wrong gives one line, places
// nothing, keeps no bad copy and leaves the saved game alone.
#include "AdsWorld.h"
#include "platform/adnet/AdServices.h"
#include "game/ads/AssetDownloader.h"
#include "game/ads/ContentPackage.h"
#include "platform/runtime/LoadContext.h"
#include "platform/services/DownloadCache.h"

#include <chrono>
#include <fstream>
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

namespace hp::test {
namespace {

// Nothing listens on the discard port: a package there can only come from the cache, so every
// case below also shows that a cached version 0 is not fetched again.
const std::string kUrl = "http://127.0.0.1:9/watercraft.pack";

// Splices the objects text in unescaped and unparsed, so it has to be a complete JSON object with
// its own braces; the closing brace added here ends only the envelope. Because the envelope is
// well formed and of version 1, a refusal in a case below comes from what the case put in the
// objects or from its size.
std::string package(const std::string& objects) {
    return R"({"format": "harbor-pilot-content", "version": 1, "objects": )" + objects + "}";
}
// Two objects in one package: "Dock" is the one the loader picks in the scene of that name, and
// "Dock2" is there for a later Load by name. The child Mast lets a test see that a whole subtree
// is placed and not just its root.
const std::string kFerry =
    package(R"({"Dock": {"name": "Ferry"}, "Dock2": {"name": "Tug", "children": [{"name": "Mast"}]}})");

// Runs the loader against a download cache in a temporary folder. A test puts bytes in the cache,
// starts the loader with run() and then looks at the scene, the log, the cache file and the saved
// game.
class Content : public AdsWorld {
  protected:
    // The base set-up comes first, since it registers the game classes and reads the settings. The
    // coin count is a known saved value that a refused package must leave at 1234.
    void SetUp() override {
        AdsWorld::SetUp();
        world.prefs().setInt("TotalCoins", 1234);
    }

    // Asks the cache itself for the path, so the file lies exactly where the loader's lookup for
    // version 0 of this address will find it. The stream is a temporary that is flushed and closed
    // at the end of its statement, so the whole file is on disk before the loader can run.
    void cache(const std::string& bytes) {
        const auto file = downloads.pathFor(kUrl, 0);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }
    bool cached() { return std::filesystem::exists(downloads.pathFor(kUrl, 0)); }

    /// Starts the loader (it loads the object named after the scene, "Dock") and runs frames
    /// until it has finished, giving the cache's worker a moment between frames.
    AssetDownloader& run() {
        // The scene is loaded afresh on each call, and activating the Loader object is what starts
        // the download, so the cache file and a LogCapture have to be in place before run() is
        // called. The object is looked up with findAny because it is not active yet.
        world.load("Dock");
        world.engine().findAny("Loader")->setActive(true);
        AssetDownloader& loader = *world.find("Loader")->getComponent<AssetDownloader>();
        settle();
        return loader;
    }
    void settle() {
        // One frame goes by before the first check of LoadingBg, so a loader that has not run yet
        // is not taken for one that has finished.
        world.frame();
        // Waits at most 400 rounds of 5 ms, so at least 2 s of real time, then gives up without
        // failing; a test that needs a finished load checks LoadingBg itself. The sleep matters
        // because frames alone could use up the rounds before the worker thread has done its part.
        for (int i = 0; i < 400 && world.engine().findAny("LoadingBg")->activeSelf(); ++i) {
            world.frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        world.frames(2);
    }
    // Counts lines, not occurrences: a line that holds the text twice still adds one. The text is
    // matched literally anywhere in the line.
    int linesNaming(const LogCapture& log, std::string_view what) {
        int n = 0;
        for (const auto& l : log.lines())
            n += l.find(what) != std::string::npos;
        return n;
    }

    // Declaration order matters: the cache is built on the folder's path and the installation
    // holds a pointer to the cache. Destruction runs backwards, so the installation ends first,
    // then the cache goes, then the folder. All three go before the world, which belongs to the
    // base class.
    TempDir folder;
    DownloadCache downloads{folder.path()};
    AdServices::Install use{nullptr, nullptr, &downloads};
};

TEST_F(Content, ACachedPackagePlacesTheScenesObjectAtTheSpawnPoint) {
    cache(kFerry);
    LogCapture log;
    AssetDownloader& loader = run();
    ASSERT_TRUE(loader.waterCraftGO);
    EXPECT_EQ(loader.waterCraftGO->name(), "Ferry");
    EXPECT_EQ(loader.waterCraftGO->transform().position(), glm::vec3(4, 0, 12));
    EXPECT_FALSE(world.engine().findAny("LoadingBg")->activeSelf());
    EXPECT_EQ(log.count("start to download"), 1);
    // Lines about a bad package name its address, so a count of zero means the loader had no
    // complaint.
    EXPECT_EQ(linesNaming(log, kUrl), 0);
    EXPECT_TRUE(cached());
}

TEST_F(Content, AShippedTemplateWithNothingForbiddenIsPlaced) {
    cache(package(R"({"Dock": {"template": "Marker", "name": "Beacon"}})"));
    AssetDownloader& loader = run();
    ASSERT_TRUE(loader.waterCraftGO);
    EXPECT_EQ(loader.waterCraftGO->name(), "Beacon");
    // The package gives no children of its own, so Light can only have come from the Marker
    // template, while the name Beacon comes from the package.
    EXPECT_TRUE(world.find("Beacon/Light"));
}

// Needs no world, only ContentPackage::open with an asset folder. One link points at a file
// outside the folder and the other at the folder above it. Neither clip name contains ".." or a
// leading slash, so the text alone looks harmless and only following the links shows where it
// leads.
TEST(ContentPackageNames, ANameThatLeadsOutOfTheAssetFolderThroughALinkIsRefused) {
    TempDir dir;
    const auto assets = dir.path() / "assets";
    std::filesystem::create_directories(assets / "audio");
    std::ofstream(dir.path() / "private.txt") << "not the game's";
    std::ofstream(assets / "audio" / "horn.wav") << "RIFF";
    std::filesystem::create_symlink(dir.path() / "private.txt", assets / "audio" / "leak.wav");
    std::filesystem::create_symlink(dir.path(), assets / "up");
    const struct {
        const char* clip;
        std::string error;
    } cases[] = {
        {"horn.wav", ""},
        {"leak.wav", "package.json: objects/Dock: components[0].clip: leads out of the game's folder through a link"},
        {"up/private.txt", "package.json: objects/Dock: components[0].clip: leads out of the game's folder through a link"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clip);
        const auto file = dir.path() / "package.json";
        std::ofstream(file) << package(std::string(R"({"Dock": {"name": "Boat", "components": [{"type": "AudioSource", "clip": ")") +
                                       c.clip + R"("}]}})");
        std::string error;
        // No template lookup is passed, as these packages use none; the asset folder is what the
        // clip names are resolved against. The error string is new for each case, so a message
        // from the case before cannot satisfy the check, and a null result has to come with a
        // message.
        const auto opened = ContentPackage::open(file, error, {nullptr, assets});
        EXPECT_EQ(opened != nullptr, c.error.empty());
        EXPECT_EQ(error, c.error);
    }
}

TEST(ContentPackageProblems, AFileWithSeveralFaultsReportsEveryOneInOrder) {
    const std::filesystem::path fixtures = HARBOR_FIXTURE_DIR;
    // Looks a template up by its bare name and answers null when there is no such file. It holds
    // the fixture path by reference, so it may only be used while this test is running.
    const auto templates = [&](std::string_view name) -> std::shared_ptr<const nlohmann::json> {
        std::ifstream in(fixtures / "templates" / (std::string(name) + ".json"));
        if (!in) return nullptr;
        return std::make_shared<const nlohmann::json>(nlohmann::json::parse(in));
    };
    // The name given here becomes the prefix of every reported line.
    LoadContext ctx("SeveralFaults.json");
    EXPECT_EQ(ContentPackage::open(fixtures / "packages" / "SeveralFaults.json", ctx, {templates, fixtures}), nullptr);
    const std::string file = "SeveralFaults.json: ";
    // ElementsAre checks the order as well as the text: faults of the file itself come first, then
    // those of each object. The objects appear in byte order of their names, which puts the
    // capitals of Dock, Pier and Quay before the small b of "bad name".
    EXPECT_THAT(ctx.errors(),
                ::testing::ElementsAre(
                    file + "(file): extra: unknown key", file + "(file): version: expected 1",
                    file + "objects/Dock: children[0].name: climbs out of its folder with ..",
                    file + "objects/Dock: components[0].clip: is an absolute path",
                    file + "objects/Dock: components[1].type: component ReadXML may not come from a download",
                    file + "objects/Pier: template(Panel).children[0].components[0].type: component "
                           "IngameUiManager may not come from a download",
                    file + "objects/Quay: name: holds an address", file + "objects/bad name: -: not a plain name"));

    // The one-string form keeps a line per problem.
    std::string error;
    EXPECT_EQ(ContentPackage::open(fixtures / "packages" / "SeveralFaults.json", error, {templates, fixtures}), nullptr);
    std::string joined;
    for (const std::string& line : ctx.errors())
        joined += (joined.empty() ? "" : "\n") + line;
    // The lines are joined by a newline between them and none after the last, so a package with
    // one problem gives a string without a line break.
    EXPECT_EQ(error, joined);
}

TEST(ContentPackageProblems, AFloodOfFaultsStopsAtAHundredAndSaysSo) {
    TempDir dir;
    std::string objects;
    // Makes 150 objects, O0 to O149, with one fault each, which is well past the limit of 100.
    for (int i = 0; i < 150; ++i)
        objects += (objects.empty() ? "" : ", ") + std::string("\"O") + std::to_string(i) +
                   R"(": {"name": "http://example.com/x"})";
    const auto file = dir.path() / "package.json";
    std::ofstream(file) << package("{" + objects + "}");
    LoadContext ctx("package.json");
    EXPECT_EQ(ContentPackage::open(file, ctx), nullptr);
    // 100 problems plus the closing line make 101. This is an ASSERT because front() and back()
    // below must not be called on an empty list.
    ASSERT_EQ(ctx.errors().size(), 101u);
    EXPECT_EQ(ctx.errors().front(), "package.json: objects/O0: name: holds an address");
    EXPECT_EQ(ctx.errors().back(), "package.json: objects: -: stopped after 100 problems");
}

TEST_F(Content, ASecondLoadRemovesThePlacedObjectBeforePlacingTheNext) {
    cache(kFerry);
    AssetDownloader& loader = run();
    ASSERT_TRUE(world.find("Ferry"));
    // Dock2 is in the package already cached, so this load needs no network either; the scene
    // stays the same and only the object asked for changes.
    loader.Load("Dock2");
    // Checked before any frame runs: Load raises the loading screen at once, which is what
    // settle() relies on to know there is something to wait for.
    EXPECT_TRUE(world.engine().findAny("LoadingBg")->activeSelf());
    // No frame shows both: the first is gone by the end of the frame the second may appear in.
    for (int i = 0; i < 400 && !world.find("Tug"); ++i) {
        world.frame();
        EXPECT_EQ(world.find("Ferry"), nullptr) << "frame " << i;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Tug may appear before the loading screen is down, so the load is still given time to finish.
    settle();
    ASSERT_TRUE(loader.waterCraftGO);
    EXPECT_EQ(loader.waterCraftGO->name(), "Tug");
    EXPECT_TRUE(world.find("Tug/Mast"));
    EXPECT_EQ(world.find("Ferry"), nullptr);
}

TEST_F(Content, AFailedOrRefusedDownloadLogsOneLineAndChangesNothingSaved) {
    // Each line is a fragment that one log line must contain; those starting with a colon follow
    // the address in that line. The oversized case pads with 5u << 20 = 5242880 characters, more
    // than the 4194304 bytes allowed. Only the last case keeps its cached copy: that package is
    // sound and merely lacks the object asked for, while the refused ones are deleted.
    const struct {
        const char* name;
        std::optional<std::string> bytes; // nothing: not in the cache, so fetched (and failing)
        const char* line;
        bool keptInCache;
    } cases[] = {
        {"the server cannot be reached", std::nullopt, "download failed", false},
        {"not JSON", "<html>maintenance</html>", ": (file): -: not a content package (not JSON)",
         false},
        {"another kind of file", R"({"format": "zip", "version": 1, "objects": {}})",
         ": (file): -: not a content package", false},
        {"too large", package(R"({"Dock": {"name": "Big", "tag": ")" + std::string(5u << 20, 'x') + "\"}}"),
         ": (file): -: larger than 4194304 bytes", false},
        {"a template outside the templates", package(R"({"Dock": {"template": "../../secrets"}})"),
         ": objects/Dock: template: not a plain template name", false},
        {"a path climbing out", package(R"({"Dock": {"name": "Boat", "children": [{"name": "../../x"}]}})"),
         ": objects/Dock: children[0].name: climbs out of its folder with ..", false},
        {"a component that changes scenes",
         package(R"({"Dock": {"name": "Boat", "components": [{"type": "ReadXML"}]}})"),
         ": objects/Dock: components[0].type: component ReadXML may not come from a "
         "download",
         false},
        {"a component not on the list of harmless ones",
         package(R"({"Dock": {"name": "Boat", "components": [{"type": "MeshRenderer"}, {"type": "LevelSelectionScript"}]}})"),
         ": objects/Dock: components[1].type: component LevelSelectionScript may not come "
         "from a download",
         false},
        {"a template that brings a component a download may not",
         package(R"({"Dock": {"template": "Panel", "name": "Boat"}})"),
         ": objects/Dock: template(Panel).children[0].components[0].type: "
         "component IngameUiManager may not come from a download",
         false},
        {"an absolute path",
         package(R"({"Dock": {"name": "Boat", "components": [{"type": "AudioSource", "clip": "/etc/hostname"}]}})"),
         ": objects/Dock: components[0].clip: is an absolute path", false},
        {"an address inside", package(R"({"Dock": {"name": "http://example.com/x"}})"),
         ": objects/Dock: name: holds an address", false},
        {"no object for the scene", package(R"({"Elsewhere": {"name": "Boat"}})"),
         "content package has no object named 'Dock'; nothing placed", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one cache folder, so a copy left by an earlier one must not answer for
        // the next. Removing a file that is not there does no harm.
        std::filesystem::remove(downloads.pathFor(kUrl, 0));
        if (c.bytes) cache(*c.bytes);
        // Taken before the load and compared after it, so a key added to the saved game shows up
        // even if the coins are untouched.
        const std::size_t keys = world.prefs().size();
        LogCapture log;
        AssetDownloader& loader = run();
        EXPECT_FALSE(loader.waterCraftGO);
        EXPECT_FALSE(world.engine().findAny("LoadingBg")->activeSelf());
        // Exactly one, so both silence and a repeated message fail; the captured lines are printed
        // to show which it was.
        EXPECT_EQ(linesNaming(log, kUrl), 1) << ::testing::PrintToString(log.lines());
        EXPECT_EQ(linesNaming(log, c.line), 1) << ::testing::PrintToString(log.lines());
        EXPECT_EQ(cached(), c.keptInCache);
        EXPECT_EQ(world.prefs().size(), keys);
        EXPECT_EQ(world.prefs().getInt("TotalCoins"), 1234);
    }
}

} // namespace
} // namespace hp::test

namespace hp::test {
namespace {

TEST_F(Content, OnlyAWebAddressIsFetchedAndAnUnsetOneFetchesNothing) {
    const struct {
        const char* name;
        std::string url;
        const char* line;
    } cases[] = {
        {"a local file", "file:///etc/hosts", "file:///etc/hosts: not an address the game downloads from"},
        {"unset here and in the settings", "",
         "AssetDownloader: no content package address is set; nothing placed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        world.load("Dock");
        GameObject& go = *world.engine().findAny("Loader");
        AssetDownloader& loader = *go.getComponent<AssetDownloader>();
        // The address has to be set while the Loader is still inactive, because activating it
        // starts the load. That is why run(), which does both in one go, is not used here.
        loader.url = c.url;
        go.setActive(true);
        settle();
        EXPECT_FALSE(loader.waterCraftGO);
        EXPECT_FALSE(world.engine().findAny("LoadingBg")->activeSelf());
        EXPECT_EQ(linesNaming(log, c.line), 1) << ::testing::PrintToString(log.lines());
    }
}

} // namespace
} // namespace hp::test

namespace hp::test {
namespace {

// Every problem of a refused package reaches the log on its own line, each naming the address
// it came from (the file is only the cache's copy).
TEST_F(Content, ARefusedPackageLogsEachOfItsProblemsWithTheAddress) {
    // Two separate faults in one object, the name and the clip, so a check that stopped at the
    // first would log only one of them.
    cache(package(R"({"Dock": {"name": "http://example.com/x",
                      "components": [{"type": "AudioSource", "clip": "/etc/hostname"}]}})"));
    LogCapture log;
    AssetDownloader& loader = run();
    EXPECT_FALSE(loader.waterCraftGO);
    EXPECT_EQ(linesNaming(log, kUrl), 2) << ::testing::PrintToString(log.lines());
    EXPECT_EQ(linesNaming(log, "name: holds an address"), 1);
    EXPECT_EQ(linesNaming(log, "is an absolute path"), 1);
    // The closing remark is made once for the package and not once per problem.
    EXPECT_EQ(linesNaming(log, "; nothing placed"), 1);
}

} // namespace
} // namespace hp::test
