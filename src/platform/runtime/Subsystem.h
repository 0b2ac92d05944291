#pragma once
// An engine facility (input, physics, tweens, animators, audio, rendering) that hooks into the
// frame at fixed points. See Engine::frame() for where each hook runs.

namespace hp {

class Engine;

class Subsystem {
  public:
    virtual ~Subsystem() = default;

    virtual void pollInput() {}               ///< step 1: events of this frame
    virtual void fixedStep(float /*dt*/) {}   ///< step 4, after every fixedUpdate of the step
    virtual void afterUpdate(float /*dt*/) {} ///< step 6, after delayed calls and sequences
    virtual void render() {}                  ///< step 8
    virtual void endFrame() {}                ///< step 9, after end-of-frame sequences
    virtual void sceneUnloading() {}          ///< before the old scene's objects are destroyed
    virtual void sceneLoaded() {}             ///< after the new scene's objects are awake

    /// Subsystems with a lower order run first within a step.
    virtual int order() const { return 0; }
};

} // namespace hp
