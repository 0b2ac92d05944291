#pragma once
// A headless game for tests: the engine, the scene loader over the shipped assets (or a fixture
// folder), a real store in a fresh folder, and frames of a fixed length.
#include <filesystem>
#include <memory>
#include <string>

#include "TempDir.h"
#include "runtime/Engine.h"
#include "runtime/SceneLoader.h"
#include "store/PlayerPrefs.h"
#include "store/Prefs.h"

namespace hp::test {

class TestWorld {
public:
    static constexpr float kFrame = 1.0f / 50.0f;

    explicit TestWorld(std::filesystem::path assets = HARBOR_ASSET_DIR, const std::filesystem::path* dataDir = nullptr)
        : prefs_(Prefs::open(dataDir ? *dataDir : data_.path())), loader_(engine_, std::move(assets)) {
        PlayerPrefs::install(&prefs_);
        engine_.addSubsystem(loader_);
        loader_.install();
    }
    ~TestWorld() { PlayerPrefs::install(nullptr); }
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    Engine& engine() { return engine_; }
    SceneLoader& loader() { return loader_; }
    Prefs& prefs() { return prefs_; }
    const std::filesystem::path& dataDir() const { return data_.path(); }

    /// Requests the scene and runs the frame in which it loads.
    void load(const std::string& scene) {
        engine_.scenes().load(scene);
        frame();
    }
    void frame(float dt = kFrame) { engine_.frame(dt); }
    void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) engine_.frame(dt);
    }
    /// Runs frames until `seconds` of real time have passed.
    void advance(double seconds, float dt = kFrame) {
        for (double t = 0.0; t + 1e-9 < seconds; t += dt) engine_.frame(dt);
    }
    GameObject* find(std::string_view nameOrPath) const { return engine_.find(nameOrPath); }

private:
    TempDir data_;
    Prefs prefs_;
    Engine engine_;
    SceneLoader loader_;
};

} // namespace hp::test
