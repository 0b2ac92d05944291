#pragma once
// The frame loop, the object world and the scene manager.
#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Sequence.h"
#include "platform/runtime/Subsystem.h"
#include "platform/runtime/Time.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace hp {

struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};
template <class V> using StringMap = std::unordered_map<std::string, V, StringHash, std::equal_to<>>;

class Engine;

/// Loads scenes by name or build position; a load takes effect at the start of the next frame.
class SceneManager {
  public:
    explicit SceneManager(Engine& engine) : engine_(engine) {}

    /// The build's scene list, in build order (position 0 opens at launch).
    void setBuildList(std::vector<std::string> names) { build_ = std::move(names); }
    const std::vector<std::string>& buildList() const { return build_; }
    int buildIndexOf(std::string_view name) const;

    /// Creates a scene's objects; returns false (after logging) when the scene cannot be built.
    using Source = std::function<bool(Engine&, const std::string& name)>;
    void setSource(Source source) { source_ = std::move(source); }

    void load(std::string_view name);
    void load(int buildIndex);
    void reload() { load(active_); }

    const std::string& activeName() const { return active_; }
    int activeBuildIndex() const { return buildIndexOf(active_); }
    bool loadPending() const { return !pending_.empty(); }

  private:
    friend class Engine;
    bool applyPending(); // step 2 of the frame

    Engine& engine_;
    std::vector<std::string> build_;
    Source source_;
    std::string active_;
    std::string pending_;
};

class Engine {
  public:
    Engine();
    ~Engine(); ///< shuts down when that has not been done
    /// Destroys every object, kept ones too, with their callbacks, while the subsystems still
    /// exist; then forgets the subsystems. Owners of subsystems call it before freeing them.
    void shutdown();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The running engine (one per process at a time).
    static Engine& current();
    static Engine* currentOrNull();

    /// Runs one frame of `realDt` real seconds, in this order:
    ///  1. input: subsystems poll their events; per-frame edges hold for this frame only;
    ///  2. a scene load requested earlier takes effect: the old scene's objects (all but those kept
    ///     across loads) are destroyed, the new scene's objects are created and `awake`/`onEnable`
    ///     run for every active one before any `start`;
    ///  3. `start` for every enabled component that has not started, including those created
    ///     during this step;
    ///  4. game time advances by min(realDt, maximumDeltaTime) * timeScale, then zero or more fixed
    ///     steps of fixedDeltaTime until the fixed clock catches up: each runs every `fixedUpdate`,
    ///     then the subsystems' fixed step (physics step, trigger then collision notifications,
    ///     tweens of bodies), then sequences waiting for a fixed step;
    ///  5. `update`;
    ///  6. due delayed calls, then sequences waiting for seconds or a frame, then the subsystems'
    ///     after-update hook (tweens, animators);
    ///  7. `lateUpdate` (camera rigs), then destruction requested during the frame (`onDisable`,
    ///     `onDestroy`);
    ///  8. rendering, then the immediate-mode pass (`onGUI`);
    ///  9. sequences waiting for the end of the frame, then destruction requested since step 7.
    /// Objects created during a frame get `awake`/`onEnable` inside the call that creates them and
    /// `start` in step 3 of the next frame (or of this one, when created during step 2 or 3).
    void frame(float realDt);

    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    SceneManager& scenes() { return scenes_; }

    void addSubsystem(Subsystem& s);
    void removeSubsystem(Subsystem& s);
    template <class T> T* subsystem() const {
        for (Subsystem* s : subsystems_)
            if (auto* t = typeCast<T>(s)) return t;
        return nullptr;
    }

    // Objects ----------------------------------------------------------------------------------

    /// Creates an empty active object. Inside a batch it activates when the batch ends.
    GameObject& createObject(std::string name, Transform* parent = nullptr);

    /// Objects created between begin and end are activated together, after their fields and
    /// references are set (scene and template loading).
    void beginBatch();
    void endBatch();

    /// Destroys at the end of this frame's updates (or `delay` seconds of game time later).
    void destroy(GameObject& object, float delay = 0.0f);
    void destroy(Component& component);
    /// Destroys now: `onDisable`/`onDestroy` run inside the call.
    void destroyImmediate(GameObject& object);
    void dontDestroyOnLoad(GameObject& object);

    /// First active object with this name, or with this path of names ("HUD/Canvas/FuelBar").
    GameObject* find(std::string_view nameOrPath) const;
    /// First object with this name, active or not (for authored references).
    GameObject* findAny(std::string_view name) const;
    GameObject* findWithTag(std::string_view tag) const;
    /// Every active object with the tag, in creation order; `out` is cleared first.
    void findAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    /// Root objects (no parent), kept ones included.
    std::vector<GameObject*> roots() const;
    /// The same into `out` (cleared first), for per-frame callers that keep their buffer.
    void roots(std::vector<GameObject*>& out) const;
    std::size_t objectCount() const { return objects_.size(); }

    // Delayed calls and sequences (game code uses the Component wrappers) -----------------------

    void invoke(Component& target, std::string_view method, float delay, float rate, bool repeating);
    void cancelInvoke(const Component& target, std::string_view method); // empty name: all
    bool isInvoking(const Component& target, std::string_view method) const;

    SequenceId startSequence(Component& host, Sequence sequence);
    void stopSequence(SequenceId id);
    void stopSequences(const Component& host);
    std::size_t runningSequences() const;

    /// Logs a line the first time this key is seen (per-frame failures would otherwise flood).
    void logOnce(const std::string& line);

  private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;

    struct Invocation {
        Ref<Component> target;
        const MethodInfo* method = nullptr;
        double due = 0.0;
        double requested = 0.0; // game time of the request: nothing fires until time moves on
        std::int64_t frame = 0;
        float rate = 0.0f;
        bool repeating = false;
        bool cancelled = false;
    };
    struct SequenceEntry {
        static void* operator new(std::size_t size) { return detail::sequenceAllocate(size); }
        static void operator delete(void* p, std::size_t size) noexcept { detail::sequenceFree(p, size); }
        SequenceId id = 0;
        Sequence root;
        Ref<Component> host;
        bool cancelled = false;
    };

    void registerObject(GameObject& go);
    void attachComponent(GameObject& go, Component& c);
    void refreshActive(GameObject& go);
    void activateTree(GameObject& go, bool parentActive);
    void deliverActivation(GameObject& go);
    void deliverDeactivation(GameObject& go);
    void enableComponent(Component& c);
    void disableComponent(Component& c);
    void destroyNow(GameObject& go);
    void destroyComponentNow(Component& c);
    void sweepDestroyed();
    void compact();
    void runStarts();
    void tick(std::vector<Component*>& list, void (Component::*fn)());
    void runInvocations();
    void resumeSequences(WaitKind slot);
    void resume(SequenceEntry& e);
    void stopSequencesOf(const GameObject& go);
    void cancelInvokesOf(const GameObject& go);
    void indexName(GameObject& go, bool add);
    void indexTag(GameObject& go, bool add);
    void unloadScene();

    TimeState time_;
    SceneManager scenes_{*this};
    std::vector<Subsystem*> subsystems_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    std::vector<std::unique_ptr<Component>> componentGraveyard_;
    StringMap<std::vector<GameObject*>> byName_;
    StringMap<std::vector<GameObject*>> byTag_;
    std::vector<GameObject*> kept_;

    std::vector<Component*> fixedUpdaters_, updaters_, lateUpdaters_, guiers_, toStart_;
    std::vector<GameObject*> pendingDestroy_, sweepingObjects_;
    std::vector<Component*> pendingComponentDestroy_, sweepingComponents_;
    std::vector<GameObject*> scratch_;
    struct ActivationScratch {
        std::vector<GameObject*> changed;
        std::vector<std::pair<GameObject*, bool>> stack;
    };
    std::vector<std::unique_ptr<ActivationScratch>> activationScratch_; // by nesting level
    std::size_t activationDepth_ = 0;
    std::vector<GameObject*> batch_;
    int batchDepth_ = 0;
    bool needsCompaction_ = false;
    bool startsPending_ = true; // a component may have come to be active and enabled since runStarts

    struct DelayedDestroy {
        Ref<GameObject> object;
        double due = 0.0;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<Invocation> invocations_;
    std::vector<Invocation> newInvocations_;
    bool runningInvocations_ = false;
    std::vector<std::unique_ptr<SequenceEntry>> sequences_;
    SequenceId nextSequenceId_ = 1;
    SequenceId runningSequence_ = 0;
    bool iteratingSequences_ = false;

    std::vector<std::string> loggedOnce_;
    static Engine* current_;
};

} // namespace hp
