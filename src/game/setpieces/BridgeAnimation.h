#pragma once
// A bridge section that rises (is_negative) or sinks, three times as fast, along its own up
// axis for as long as the class-wide flag is_animating holds. The ship's "StartAnimation" volume
// raises the flag and lowers it again 5 seconds later.
#include "game/core/LevelEvents.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Reflect.h"

namespace hp {

class BridgeAnimation : public Behaviour, public BridgeEvents {
    HP_CLASS(BridgeAnimation)
  public:
    BridgeAnimation();
    ~BridgeAnimation() override;

    int upward_factor = 10;   ///< metres per second upward; sinking goes kSinkFactor times faster
    bool is_negative = false; ///< true: rise; false: sink

    /// Shared by every section: all move while it is true.
    static inline bool is_animating = false;

    static constexpr int kSinkFactor = 3;

    /// Raises the shared flag.
    void StartAnimation() override;
    /// Lowers it (the ship's delayed StopAnimation reaches the bridge through this).
    void StopAnimation() override;

    void awake() override;
    void update() override;

  private:
    static inline int live_ = 0; // sections alive; the flag clears with the last of them
};

} // namespace hp
