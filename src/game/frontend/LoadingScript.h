#pragma once
// The loading screen between level selection and a level: a bar fills with a percentage while
// an icon travels along it; at 91 % of the icon's run the chosen level is loaded, once.
#include "platform/runtime/Engine.h"

namespace hp {

class Image;
class Text;

class LoadingScript : public Behaviour {
    HP_CLASS(LoadingScript)
public:
    // Authored.
    Ref<GameObject> fillBar;  ///< carries the filled Image
    Ref<GameObject> truck;    ///< the travelling icon; its local x follows the travel tween
    Ref<Text> loadingPercentage;
    bool loadingFromInternet = false; ///< held; nothing reads it
    float tempTruckPos = 0.0f;        ///< the icon's local x at 0 %, canvas units

    // State.
    int temp = 0;  ///< last percentage shown
    int temp1 = 0; ///< last travel step, 0..100
    bool onlyOnce = false; ///< the level load has been requested

    /// The travel tween (7 s) and the fill tween (8 s), both out-quadratic, on this object.
    void start() override;

    /// newValue 0..1: moves the icon 3.7 units a percent; at 91 starts loading "Level" + n.
    void truckRunning(float newValue);
    /// newValue 0..1: the bar's fill and "57%".
    void loaderFilling(float newValue);
};

} // namespace hp
