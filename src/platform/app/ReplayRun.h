#pragma once
// Sails a saved run again (--replay): the store holds the values it had as the level loaded, the
// level loads in the run's second frame with the engine's clock as it was then, and each frame
// takes its recorded length and events, so the run ends in the state it ended in.
#include "platform/app/RunLog.h"
#include "platform/runtime/Subsystem.h"

namespace hp {

class GameHost;

class ReplayRun : public Subsystem {
  public:
    /// Seeds the installed store and sizes the headless screen; joins the engine until destroyed.
    ReplayRun(GameHost& host, RunLog run);
    ~ReplayRun() override;
    ReplayRun(const ReplayRun&) = delete;
    ReplayRun& operator=(const ReplayRun&) = delete;

    const RunLog& run() const { return run_; }
    /// Frames of the whole replay: the first scene's frame, then the level's.
    long frames() const { return 1 + static_cast<long>(run_.frames.size()); }
    /// The real seconds of frame `f` of the replay.
    float frameSeconds(long f, float otherwise) const;
    /// False (logged) when the level did not load where the run's second frame expects it.
    bool onTime() const { return onTime_; }

    void pollInput() override;
    void sceneLoaded() override;
    int order() const override { return -200; } // its events reach the input facility this frame

  private:
    void seed();

    GameHost& host_;
    RunLog run_;
    bool started_ = false;
    bool onTime_ = true;
    std::size_t next_ = 0; // the next event to play
};

} // namespace hp
