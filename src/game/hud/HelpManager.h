#pragma once
// The tutorial level's controller: holds the hint objects, shows a hint by name under a dim
// overlay (often slowing the game to a tenth until the player uses the control) and dismisses
// the overlay. Once "TutorialComplete" is 1 it shows the whole HUD and removes itself, and the
// level plays like any other.
#include <string>

#include "game/core/TutorialHints.h"
#include "platform/runtime/Engine.h"

namespace hp {

class Image;

class HelpManager : public Behaviour, public TutorialHints {
    HP_CLASS(HelpManager)
public:
    // Authored objects, in the order the scene lists them.
    Ref<Image> faded;              ///< the dim overlay, enabled while a hint is up
    Ref<GameObject> TopDamageBar;  ///< the gauge strip at the top of the screen
    Ref<GameObject> Throttle;      ///< the throttle lever (carries the lever's input handler)
    Ref<GameObject> Break;         ///< the stop button
    Ref<GameObject> Steer;         ///< the steering control and its hint
    Ref<GameObject> Camera;        ///< the camera button and its hint
    Ref<GameObject> Horn;          ///< the horn button: an image, and its pointer as first child
    Ref<GameObject> MinMap;        ///< the radar's hint
    Ref<GameObject> ParkingHelp;
    Ref<GameObject> PauseBtn;
    Ref<GameObject> fuelHelp;
    Ref<GameObject> PauseHelp;
    /// The live tutorial controller; empty outside the tutorial level and once it removed itself.
    static inline Ref<HelpManager> instance;
    bool isTutorial = false; ///< authored, read by nothing
    Ref<GameObject> collectStarText;
    Ref<GameObject> starBlankTray;
    Ref<GameObject> hornHelp;
    bool isStop = false; ///< the stop hint has shown: dismissals no longer drive the throttle (state)
    /// Steering has dismissed its hint once; kept for as long as the game runs (state).
    static inline bool onlyOnce = false;
    Ref<GameObject> introCam;
    Ref<GameObject> DamageHelp;
    Ref<GameObject> destinationHelp;
    Ref<GameObject> helpColliders; ///< the group of hint trigger volumes
    // State, false with every scene load.
    bool isthrottleAlreadyPressed = false;
    bool isStopAlreadyPressed = false;
    bool isHornAlreadyPressed = false; ///< the throttle hint (after the horn) has shown

    static constexpr float kSlowMotion = 0.1f;

    /// Decides whether the tutorial runs at all, before any component starts.
    void awake() override;

    /// Chime and the hint of that name ("fuel", "steer", "throttle", "camera", "radar", "horn",
    /// "parking", "stop", "star"); any other name does nothing.
    void showTutorial(std::string name) override;
    /// Dismisses the overlay for a button ("throttle" and "stop" once each, "" always).
    void HideFaded(std::string name) override;
    /// The steering control's dismissal: once per launch of the game.
    void HideFadedForSteering();
    void fadeOut();
    /// The steering hint's slow motion, 1.5 s after it came up, unless the wheel has answered it.
    void delayTime();
    /// The tutorial is done: radar on, and this controller goes.
    void delay();

    /// The destination volume: the overlay and the destination hint.
    void showDestinationHelp() override;
    /// The HUD reveal volume's second step: the overlay, star tray, camera button, pause button,
    /// horn and the pause and damage hints, then the radar.
    void revealControls() override;
    /// Its first step: the throttle lever.
    void showThrottle();

private:
    void overlay(bool on);
    bool overlayOn() const;
    /// The steering hint is up and the wheel has not answered it yet.
    bool steeringAsked() const;
    void wireControls();

    std::string shown_; ///< the last hint shown
};

} // namespace hp
