#pragma once
// When the player leaves the window (and the setting asks for it): a level pauses through its
// own pause button, as a tap would, and every screen goes quiet until the window is back. The
// pause pop-up stays open on return; the player resumes.
namespace hp {

class GameHost;

class AwayPause {
  public:
    explicit AwayPause(GameHost& host) : host_(host) {}

    /// The window lost the focus; `pause` is the player's setting.
    void windowLeft(bool pause);
    /// The window has the focus again.
    void windowBack();
    bool away() const { return away_; }

  private:
    GameHost& host_;
    bool away_ = false;
    float volume_ = 1.0f;
};

} // namespace hp
