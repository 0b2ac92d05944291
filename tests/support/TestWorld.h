#pragma once
// A headless game for tests: the program's own composition of engine and facilities over the
// shipped assets (or a fixture folder), a real store in a fresh folder, and fixed-length frames.
#include "TempDir.h"
#include "platform/app/GameHost.h"
#include "platform/store/GameStore.h"
#include "platform/store/Prefs.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace hp::test {

class TestWorld {
  public:
    static constexpr float kFrame = 1.0f / 50.0f;

    explicit TestWorld(std::filesystem::path assets = HARBOR_ASSET_DIR,
                       const std::filesystem::path* dataDir = nullptr)
        : prefs_(Prefs::open(dataDir ? *dataDir : data_.path())),
          host_(HostSettings{std::move(assets), true}) {
        GameStore::install(&prefs_);
        host_.installScenes();
    }
    ~TestWorld() { GameStore::install(nullptr); }
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    Engine& engine() { return host_.engine(); }
    SceneLoader& loader() { return host_.loader(); }
    ScriptedInput& input() { return host_.script(); }
    Prefs& prefs() { return prefs_; }
    GameHost& host() { return host_; }
    /// A folder of this world's own, removed with it (the store lives there unless given one).
    const std::filesystem::path& dataDir() const { return data_.path(); }

    /// Requests the scene and runs the frame in which it loads.
    void load(const std::string& scene) {
        engine().scenes().load(scene);
        frame();
    }
    void frame(float dt = kFrame) { engine().frame(dt); }
    void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i)
            engine().frame(dt);
    }
    /// Runs frames until `seconds` of real time have passed.
    void advance(double seconds, float dt = kFrame) {
        for (double t = 0.0; t + 1e-9 < seconds; t += dt)
            engine().frame(dt);
    }
    GameObject* find(std::string_view nameOrPath) { return engine().find(nameOrPath); }

    /// Loads a scene given as text from a file named case.json; returns its problems (none when
    /// it loaded).
    std::vector<std::string> loadText(const std::string& json) {
        const auto file = data_.path() / "case.json";
        std::ofstream(file) << json;
        if (loader().loadSceneFile(file)) return {};
        return loader().lastErrors();
    }

  private:
    TempDir data_;
    Prefs prefs_;
    GameHost host_;
};

} // namespace hp::test
