#pragma once
// The complete panel's "Watch replay": once the panel's buttons are in, a button under them
// plays the run just sailed again from the top camera (a copy of the ship on the poses the
// keeper recorded, the real ship hidden where it parked), with a scrubber to move through it and
// DONE to go back; at the end it goes back to the panel by itself. Lives in the ReplayView
// template, which the keeper puts in the level when a run is complete.
#include <vector>

#include "platform/runtime/Engine.h"

namespace hp {

class MeshRenderer;
class Slider;
class Text;

class BestRunReplay : public Behaviour {
    HP_CLASS(BestRunReplay)
  public:
    Ref<GameObject> watchButton; ///< shown with the panel's own buttons
    Ref<GameObject> player;      ///< the scrubber bar and title, shown while watching
    Ref<Slider> scrubber;        ///< 0 .. 1 of the run
    Ref<Text> clock;             ///< the run's time at the scrubber

    void update() override;
    void lateUpdate() override;

    void watch();
    void scrub(float fraction);
    /// Back to the panel.
    void back();

    bool watching() const { return watching_; }
    /// The run's game seconds shown now.
    float at() const { return t_; }

  private:
    void showPose();

    bool watching_ = false;
    bool offered_ = false;
    float t_ = 0.0f;
    Ref<GameObject> copy_;
    std::vector<Ref<MeshRenderer>> hidden_;
    std::vector<Ref<GameObject>> controls_; // the HUD's controls and readouts put away while watching
    bool views_[3] = {}; // orbit, cabin and top camera as they were
};

} // namespace hp
