/*
 * Records a level while it is sailed and keeps the run on disk if it beats the stored one.
 * sceneLoaded() snapshots the clock, store values and screen size and reads the kept run; after
 * that the input tap adds events, afterUpdate() adds the ship's pose and moves the ghost, and
 * endFrame() adds the frame's length. The run ends in two steps: game over fixes its time and
 * coins, then the complete panel showing triggers finish(), which hashes the state, passes the run
 * to keep() and holds it in last_ for the replay. recording_ gates the capture, and parkedAt_
 * stays negative until game over.
 */
#include "game/level/BestRun.h"

#include <charconv>

#include "game/core/BestRunKeys.h"
#include "game/hud/IngameUiManager.h"
#include "game/hud/levelCompleteScript.h"
#include "platform/app/StateHash.h"
#include "platform/input/InputSystem.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/SceneLoader.h"
#include "platform/store/GameStore.h"
#include "platform/store/PlayerSettings.h"
#include "platform/ui/UiSystem.h"

namespace hp {

namespace {
constexpr float kGhostAlpha = 0.35f;
constexpr const char* kGhostName = "BestRunGhost";

// What a replay needs of the store as the level loaded: the chosen ship and level, the purse
// and unlocks the state hash takes in, and the settings that change the handling.
std::vector<std::string> keysToKeep() {
    std::vector<std::string> keys{"TruckID", "FirstRun", "Control"};
    for (std::string_view k : StateHash::kStoreKeys) keys.emplace_back(k);
    for (const char* k : PlayerSettings::kKept) keys.emplace_back(k);
    return keys;
}

bool shown(const Ref<GameObject>& go) { return go && go->activeInHierarchy(); }

// Recreates the active children of `from` under `parent`, depth first. An inactive child is
// skipped with its whole subtree, while an active one without a visible mesh still gets an empty
// object, so that the meshes below it keep their place in the transform chain.
void copyInto(Engine& engine, GameObject& from, Transform& parent, float alpha) {
    for (Transform* child : from.transform().children()) {
        GameObject& src = child->gameObject();
        if (!src.activeSelf()) continue;
        GameObject& dst = engine.createObject(src.name(), &parent);
        dst.setLayer(src.layer());
        dst.transform().setLocalPosition(child->localPosition());
        dst.transform().setLocalRotation(child->localRotation());
        dst.transform().setLocalScale(child->localScale());
        if (const auto* look = src.getComponent<MeshRenderer>(); look && look->enabled() && look->sharedMesh()) {
            auto& r = dst.addComponent<MeshRenderer>();
            r.setMesh(look->sharedMesh());
            r.material() = look->material();
            if (alpha < 1.0f) {
            Material m = look->material();
            glm::vec4 c = m.color("_Color");
            m.setKind(ShaderKind::Transparent);
            // Half the material's own colour, half pale blue: white (1, 1, 1) becomes (0.875,
            // 0.975, 1.0). The colour's own alpha is replaced by `alpha`.
            m.setColor("_Color", {glm::mix(glm::vec3(c), glm::vec3(0.75f, 0.95f, 1.0f), 0.5f), alpha});
            r.material() = m;
            }
        }
        copyInto(engine, src, dst.transform(), alpha);
    }
}
} // namespace

BestRunKeeper::BestRunKeeper(Engine& engine) : engine_(engine) {
    input_ = engine_.subsystem<InputSystem>();
    if (input_)
        input_->setEventTap([this](const InputEvent& e) {
            // Events are stamped with the number of frames since the level loaded: with the load
            // at frame 500, a key at frame 503 is stored under 3. Input of the load frame itself
            // gives 0 and is dropped.
            const std::int64_t k = engine_.time().frameCount - run_.clock.frameCount;
            if (recording_ && k > 0) run_.events.push_back({static_cast<std::size_t>(k), e});
        });
    engine_.addSubsystem(*this);
    current_ = this;
}

BestRunKeeper::~BestRunKeeper() {
    // The tap's lambda holds `this`, so it has to be taken off before the keeper goes.
    if (input_) input_->setEventTap({});
    engine_.removeSubsystem(*this);
    // Cleared only if it still points here, so that a keeper made later stays current.
    if (current_ == this) current_ = nullptr;
}

std::filesystem::path BestRunKeeper::folder() {
    const Prefs& store = GameStore::store();
    // The empty path means "do not keep": sceneLoaded() then reads no run and keep() writes none.
    if (!store.isPersistent() || store.file().empty()) return {};
    return store.file().parent_path() / "runs";
}

std::filesystem::path BestRunKeeper::fileFor(const std::string& scene) {
    const std::filesystem::path dir = folder();
    return dir.empty() ? dir : dir / (scene + ".run");
}

int BestRunKeeper::levelOf(const std::string& scene) {
    constexpr std::string_view prefix = "Level";
    if (scene.size() <= prefix.size() || scene.compare(0, prefix.size(), prefix) != 0) return 0;
    int n = 0;
    const char* first = scene.data() + prefix.size();
    const char* last = scene.data() + scene.size();
    auto [p, ec] = std::from_chars(first, last, n);
    // The whole rest of the name has to be a number of at least 1: "Level12" gives 12, while
    // "Level", "Level0" and "Level2b" give 0, which sceneLoaded() takes as a scene not to record.
    return ec == std::errc() && p == last && n >= 1 ? n : 0;
}

GameObject& BestRunKeeper::copyLooks(Engine& engine, GameObject& ship, const std::string& name, float alpha) {
    GameObject& root = engine.createObject(name);
    root.setLayer(ship.layer());
    // Only layer and scale come from the ship; the callers set position and rotation from the
    // recorded poses.
    root.transform().setLocalScale(ship.transform().localScale());
    copyInto(engine, ship, root.transform(), alpha);
    return root;
}

void BestRunKeeper::sceneUnloading() {
    recording_ = false;
    ghost_ = nullptr; // goes with the scene
}

void BestRunKeeper::sceneLoaded() {
    const std::string scene(engine_.scenes().activeName());
    recording_ = levelOf(scene) > 0 && IngameUiManager::instance;
    last_.reset();
    offerReplay_ = false;
    best_.reset();
    if (!recording_) return;
    run_ = RunLog{};
    run_.scene = scene;
    run_.clock = engine_.time();
    // Room for a long run up front, so that recording takes no heap from frame to frame.
    constexpr std::size_t kFramesKept = 60 * 60 * 5;
    // That is 18000 entries, five minutes at 60 frames a second; a longer run is still recorded,
    // but the vectors then have to grow.
    run_.poses.reserve(kFramesKept);
    run_.frames.reserve(kFramesKept);
    ghosts_ = PlayerSettings::read().ghosts; // the switch lives in the menu's settings
    // An absent key is stored as nullopt, which keeps it distinct from a key whose value is 0.
    for (const std::string& key : keysToKeep())
        run_.store.emplace_back(key, GameStore::hasKey(key) ? std::optional<std::int32_t>(GameStore::getInt(key))
                                                            : std::nullopt);
    if (const auto* ui = engine_.subsystem<UiSystem>(); ui && ui->screenWidth() > 0)
        run_.screen = {ui->screenWidth(), ui->screenHeight()};
    startTime_ = engine_.time().time;
    parkedAt_ = -1.0f;

    const std::filesystem::path file = fileFor(scene);
    std::error_code ec;
    if (file.empty() || !std::filesystem::exists(file, ec)) return;
    std::string error;
    // A file that cannot be read leaves best_ empty, so keep() accepts the next completed run
    // whatever its result.
    best_ = RunLog::read(file, error);
    if (!best_) log().warn("best run: {} (a better run will replace it)", error);
}

void BestRunKeeper::afterUpdate(float) {
    // The panel's "Watch replay" (it shows itself once the panel's buttons are in), a frame after
    // the run ends: the run's state, and so its replay's, are without it.
    if (offerReplay_) {
        // Cleared before the template is created, so one finished run brings up one replay view.
        offerReplay_ = false;
        if (auto* loader = engine_.subsystem<SceneLoader>()) loader->instantiate("ReplayView");
    }
    if (!recording_) return;
    IngameUiManager* hud = IngameUiManager::instance.get();
    if (!hud) return;
    const float t = static_cast<float>(engine_.time().time - startTime_);
    if (GameObject* ship = hud->playerObj.get()) {
        run_.poses.push_back({t, ship->transform().position(), ship->transform().rotation()});
        // The ghost is copied from the ship, so it has to wait for the first frame in which the
        // HUD has one. Once the ship has parked no ghost is started any more.
        if (!ghost_ && ghosts_ && best_ && !best_->poses.empty() && parkedAt_ < 0.0f) {
            ghost_ = &copyLooks(engine_, *ship, kGhostName, kGhostAlpha);
            log().debug("best run: a ghost sails the kept run of {}", run_.scene);
        }
    }
    if (GameObject* ghost = ghost_.get()) {
        // best_ needs no check here, because a ghost is made only when a kept run with poses was
        // loaded. Both runs count time from their level's start, so the same t compares them.
        const RunPose p = best_->poseAt(t);
        ghost->transform().setPosition(p.position);
        ghost->transform().setRotation(p.rotation);
    }
    // Taken once, on the first frame that sees game over; the negative parkedAt_ is the latch. 250
    // coins give 2 medals, as the division drops the rest. Poses and frames go on being added
    // until a panel shows.
    if (hud->isGameOver && parkedAt_ < 0.0f) {
        parkedAt_ = t;
        run_.coins = hud->coins;
        run_.medals = hud->coins / 100; // each medal is worth a hundred
    }
}

void BestRunKeeper::endFrame() {
    if (!recording_) return;
    // Added before the panels are checked, so the run finish() takes includes the frame that ended
    // it.
    run_.frames.push_back(engine_.time().unscaledDeltaTime);
    IngameUiManager* hud = IngameUiManager::instance.get();
    if (!hud || parkedAt_ < 0.0f) return;
    // A failed level just stops the recording: nothing is written, and last_ stays empty, so no
    // replay is offered.
    if (shown(hud->levelFailedScreen)) recording_ = false;
    if (shown(hud->levelCompleteScreen)) finish();
}

void BestRunKeeper::finish() {
    recording_ = false;
    // The ghost was never part of the run: the hash, and so its replay, leave it out.
    if (GameObject* ghost = ghost_.get()) engine_.destroyImmediate(*ghost);
    ghost_ = nullptr;
    run_.seconds = parkedAt_;
    run_.stars = levelCompleteScript::starsFor(run_.coins);
    // Hashed only after the ghost has been destroyed at once; a destruction put off to later could
    // still leave it in the state.
    run_.hash = StateHash::of(engine_);
    keep(run_);
    // keep() has to come first, since it may copy the run into best_ and the move empties run_.
    last_ = std::move(run_);
    run_ = RunLog{};
    offerReplay_ = !last_->poses.empty();
}

void BestRunKeeper::keep(RunLog& run) {
    const std::filesystem::path file = fileFor(run.scene);
    if (file.empty()) return;
    if (best_ && !run.beats(*best_)) return;
    std::string error;
    // The file goes first: a crash before the store's commit leaves the record one run behind,
    // never pointing at a run that is not there.
    if (!run.write(file, error)) {
        log().error("best run: {}", error);
        return;
    }
    const int level = levelOf(run.scene);
    // Rounded to the nearest millisecond: 72.3456 s becomes 72346.
    const auto ms = static_cast<std::int32_t>(run.seconds * 1000.0 + 0.5);
    // All four values go in one transaction, so the store's record describes a single run and not
    // a mix of two.
    GameStore::transact([&](Prefs::Change& c) {
        c.setInt(BestRunKeys::medals(level), run.medals);
        c.setInt(BestRunKeys::stars(level), run.stars);
        c.setInt(BestRunKeys::coins(level), run.coins);
        c.setInt(BestRunKeys::millis(level), ms);
        return true;
    });
    log().info("best run: {} kept ({} medals, {:.2f} s)", run.scene, run.medals, run.seconds);
    best_ = run;
}

// make_shared remembers the real type, so the keeper's destructor still runs although the holder
// sees only void.
std::shared_ptr<void> makeBestRunKeeper(Engine& engine) { return std::make_shared<BestRunKeeper>(engine); }

} // namespace hp
