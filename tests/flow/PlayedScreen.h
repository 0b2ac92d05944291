#pragma once
// A screen of the shipped game reached the way the program reaches it (the first scene's game
// state and advertising manager, then the screen), played by fingers on the real input path:
// a control is tapped by its name, as an --input script's "button NAME" line does, at the centre
// of where it shows, so whatever covers it takes the tap instead. Content packages come from a
// download cache of its own, never from the network.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "game/GameClasses.h"
#include "TempDir.h"
#include "TestWorld.h"
#include "platform/adnet/AdServices.h"
#include "platform/app/InputScript.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "game/core/SoundManager.h"
#include "game/hud/IngameUiManager.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"
#include "platform/services/DownloadCache.h"
#include "platform/services/Application.h"
#include "platform/ui/RectTransform.h"

namespace hp::test {

class PlayedScreen {
  public:
    TestWorld world;
    hp::LogCapture log;

    PlayedScreen() { registerGameClasses(); }

    /// Puts `bytes` in the cache as the configured content package, so no download is made.
    void cachePackage(const std::string& bytes) {
        const auto file = downloads_.pathFor(world.host().application().config().watercraftPackageUrl, 0);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }

    /// The first scene, these store values, then `scene` (unless it is the first scene itself).
    void launch(const std::string& scene, std::initializer_list<std::pair<const char*, int>> keys = {}) {
        world.prefs().setInt("Music", 1);
        world.load("Splash");
        // A player reaches a level through the menu, whose first run shows the gauges.
        if (scene.rfind("Level", 0) == 0 && scene != "LevelSelection") world.prefs().setInt("FirstRun", 1);
        for (auto [k, v] : keys) world.prefs().setInt(k, v);
        if (scene != "Splash") world.load(scene);
        world.frame();
        ASSERT_EQ(world.loader().lastErrors(), std::vector<std::string>{});
    }

    std::string scene() { return world.engine().scenes().activeName(); }
    int store(const char* key) { return world.prefs().getInt(key); }
    const std::vector<std::string>& links() { return world.host().application().openedLinks(); }
    SoundManager& sound() { return *SoundManager::instance; }
    IngameUiManager& hud() { return *IngameUiManager::instance; }
    /// Log lines that contain `text`.
    int linesWith(std::string_view text) {
        int n = 0;
        for (const std::string& l : log.lines()) n += l.find(text) != std::string::npos;
        return n;
    }
    int oneShots() { return world.host().audio().device().oneShotsPlaying(); }

    /// Active and drawn with some size: a finger can land on it.
    bool showing(const std::string& path) {
        GameObject* go = world.find(path);
        const RectTransform* rect = go ? go->getComponent<RectTransform>() : nullptr;
        return rect && go->activeInHierarchy() && rect->screenRect().width > 1.0f && rect->screenRect().height > 1.0f;
    }

    /// Frames until the control shows (its pop-in done), at most `limit` real seconds.
    void waitFor(const std::string& path, double limit = 10.0) {
        for (double t = 0.0; t < limit && !showing(path); t += TestWorld::kFrame) world.frame();
        ASSERT_TRUE(showing(path)) << path << " never came up";
        world.advance(0.6); // springs settle
    }

    /// A finger on the control, as "button NAME" plays it; then the frames of the tap.
    void tap(const std::string& path) {
        waitFor(path);
        if (::testing::Test::HasFatalFailure()) return;
        hands_.perform({0.0, InputCommand::Kind::Button, 0.0f, {}, path});
        world.frames(3);
    }

  private:
    TempDir cacheDir_;
    DownloadCache downloads_{cacheDir_.path()};
    AdServices::Install cache_{nullptr, nullptr, &downloads_};
    InputScriptPlayer hands_{world.engine(), world.input(), world.host().ui(), {}};
};

} // namespace hp::test
