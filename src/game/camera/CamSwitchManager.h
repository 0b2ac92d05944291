#pragma once
// Applies the camera view the HUD has chosen (camCount 0 follow, 1 cabin, 2 side, 3 top): which
// cameras and the cabin canvas are on, where the steering wheel sits, where the radar is drawn
// and whether the HUD's outside-view controls show.
#include "game/core/ViewSwitch.h"
#include "platform/runtime/Engine.h"

namespace hp {

class Camera;

class CamSwitchManager : public Behaviour, public ViewSwitch {
    HP_CLASS(CamSwitchManager)
public:
    /// The live switcher of the scene; set when it starts.
    static inline Ref<CamSwitchManager> instance;

    Ref<GameObject> CabinCanvas; ///< "CabinCanvas", found and switched off at creation
    Ref<Camera> RadarCam;        ///< authored
    Ref<GameObject> cabin_camera; ///< authored
    Ref<GameObject> top_camera;   ///< authored
    Ref<GameObject> OrbitCamera;  ///< "OrbitCamera", found at creation

    void awake() override;
    void start() override;

    /// Applies the view of the HUD's current camCount; plays the button sound whatever it is.
    void SwitchCamera() override;
    /// The radar camera's object on or off.
    void showRadar(bool on) override;
    /// Shows (true) or hides (false) every object of the HUD's UI_To_Hide.
    void HideMainUI(bool flag);
};

} // namespace hp
