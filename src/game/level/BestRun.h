#pragma once
// Keeps each level's best run: records every level from its load (the input it got, each
// frame's length, the ship's pose), and when the ship parks with more medals, or as many in a
// shorter time, than the run kept so far, writes it to DATA-DIR/runs/LevelN.run (see
// app/RunLog.h) and its record to the store in one commit. While a level with a kept run is
// sailed, a ghost of that ship (its meshes, translucent, no body and no collider) follows the
// run's poses, unless the Ghosts setting is off.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/app/RunLog.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Subsystem.h"

namespace hp {

class InputSystem;

class BestRunKeeper : public Subsystem {
  public:
    /// Joins `engine` (and taps its input) until destroyed.
    explicit BestRunKeeper(Engine& engine);
    ~BestRunKeeper() override;
    BestRunKeeper(const BestRunKeeper&) = delete;
    BestRunKeeper& operator=(const BestRunKeeper&) = delete;

    /// The keeper of the running engine, if one joined it.
    static BestRunKeeper* current() { return current_; }

    /// The kept runs' folder, beside the store; empty for a store that is not on disk.
    static std::filesystem::path folder();
    /// Where the run of a scene ("Level2") is kept; empty without a folder.
    static std::filesystem::path fileFor(const std::string& scene);
    /// The level number of a scene named LevelN, else 0.
    static int levelOf(const std::string& scene);

    /// The run just sailed to the complete panel (for its replay), null before one.
    const RunLog* lastRun() const { return last_ ? &*last_ : nullptr; }
    /// The ghost following the kept run in this level, null when there is none.
    GameObject* ghost() const { return ghost_.get(); }

    /// An object of translucent copies of `ship`'s meshes, and nothing else (no body, no
    /// collider, no behaviour): what the ghost and the replay draw.
    static GameObject& copyLooks(Engine& engine, GameObject& ship, const std::string& name, float alpha);

    void sceneLoaded() override;
    void sceneUnloading() override;
    void afterUpdate(float dt) override;
    void endFrame() override;

  private:
    void finish();
    void keep(RunLog& run);

    static inline BestRunKeeper* current_ = nullptr;
    Engine& engine_;
    InputSystem* input_ = nullptr;
    bool recording_ = false;
    bool ghosts_ = false; // the player's switch, as the level started
    double startTime_ = 0.0;
    float parkedAt_ = -1.0f;
    bool offerReplay_ = false;
    RunLog run_;
    std::optional<RunLog> last_;
    std::optional<RunLog> best_; // the kept run of the level being sailed
    Ref<GameObject> ghost_;
};

/// The keeper for RunExtras (set when the level module registers).
std::shared_ptr<void> makeBestRunKeeper(Engine& engine);

} // namespace hp
