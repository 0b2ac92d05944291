#pragma once
// The game's clocks. Game time is scaled by timeScale; fixed steps run in game time.
#include <cstdint>

namespace hp {

struct TimeState {
    float deltaTime = 0.0f;         ///< seconds of game time this frame (fixedDeltaTime inside a fixed step)
    float unscaledDeltaTime = 0.0f; ///< real seconds this frame
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    float timeScale = 1.0f;
    double time = 0.0; ///< game time at the start of this frame (fixed time inside a fixed step)
    double fixedTime = 0.0;
    double sceneStart = 0.0; ///< game time when the active scene loaded
    double unscaledTime = 0.0;
    double realtimeSinceStartup = 0.0;
    std::int64_t frameCount = 0;
    int targetFrameRate = -1; ///< -1: as fast as the display allows
    int vSyncCount = 1;       ///< 0 = off, 1 = every refresh
    bool inFixedStep = false;
    double frameTime = 0.0; // game time of this frame, outside fixed steps
    float frameDelta = 0.0f;

    /// Game time since the active scene loaded: what a level's own clock (its sea) runs on, so
    /// a level plays the same however long the game ran before it.
    double sinceSceneLoad() const { return time - sceneStart; }
};

/// Read access for game code, on the running engine.
struct Time {
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float time();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static std::int64_t frameCount();
    static float timeScale();
    static void setTimeScale(float scale);
    static int targetFrameRate();
    static void setTargetFrameRate(int fps);
    static int vSyncCount();
    static void setVSyncCount(int count);
};

} // namespace hp
